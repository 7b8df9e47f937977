// One change of a text box's selection, bracketed as the text tools do it: the box is prepared, its selection read
// and a text undo record opened; when the edit ends the text is redrawn, the selection set and the record closed.
#pragma once

#include <cstdint>

#include "sdk/calls/story_text.h"
#include "sdk/xtypes.h"

class SelectionEdit {
 public:
  explicit SelectionEdit(boxid box);
  ~SelectionEdit();
  SelectionEdit(const SelectionEdit&) = delete;
  SelectionEdit& operator=(const SelectionEdit&) = delete;

  // The story and the selection as they were when the edit began; null when the box has no text.
  XTTextHandle story = nullptr;
  int32_t start = 0;
  int32_t end = 0;

  // The selection to leave when the edit ends (by default the one it began with).
  void selectAtEnd(int32_t s, int32_t e) {
    selStart_ = s;
    selEnd_ = e;
  }

 private:
  int32_t selStart_ = 0;
  int32_t selEnd_ = 0;
};
