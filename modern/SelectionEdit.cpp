/*
 * Ties the edit to a scope: the destructor sets the final selection after the redraw but inside
 * the undo record the constructor opened.
 */
#include "modern/SelectionEdit.h"

#include "sdk/glue/xtglue.h"

SelectionEdit::SelectionEdit(boxid box) {
  XTCall<xtbox::PrepareBox>(box);
  XTCall<xtgetsettext::GetSelection>(box, &story, &start, &end, nullptr);
  XTCall<xtundo::BeginUndoRecord>(xtundo::kUndoText, int32_t{0});
  selStart_ = start;
  selEnd_ = end;
}

SelectionEdit::~SelectionEdit() {
  XTCall<xttext::RedrawText>(int16_t{1});
  XTCall<xtgetsettext::SetSelection>(selStart_, selEnd_, int16_t{1});
  XTCall<xtundo::EndUndoRecord>();
}
