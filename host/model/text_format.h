// The formatting of one story: character runs and paragraph runs over its code units. Paragraph runs always break
// at paragraph ends (after a return), so every paragraph has one set of paragraph attributes. Every range read of
// an attribute goes through RangeValue, which answers the attribute's mixed value where it varies.
#pragma once

#include <cstdint>
#include <string>

#include "host/model/text_attributes.h"
#include "host/model/text_runs.h"

namespace host::model {

class TextFormat {
 public:
  Runs<CharAttrs> chars;
  Runs<ParaAttrs> paras;

  // `text` is always the story's text as it is at the time of the call (before an erase, after an insert).
  void Reset(int32_t length);
  // Deletes [start, end); the first deleted unit's character attributes wait for an insertion at `start`.
  void Erase(const std::u16string& text, int32_t start, int32_t end);
  // After `n` units were inserted at `at`: they take the attributes of the unit just deleted there, else of the unit
  // before them (the first unit's at 0); their paragraph attributes are those of the paragraph they join.
  void Inserted(const std::u16string& text, int32_t at, int32_t n);

  // The character attributes an insertion at `at` takes: what a caret there reads.
  const CharAttrs& InsertionAttrs(int32_t at) const;

  // Attribute n over [start, end), or at the caret when start == end; the attribute's mixed value where it varies.
  int32_t CharValue(int n, int32_t start, int32_t end) const;
  int32_t ParaValue(const std::u16string& text, int n, int32_t start, int32_t end) const;
  // Every attribute of the range at once, each field its own value or mixed: the 112-byte block and the
  // paragraph-format record.
  void CharBlock(int32_t start, int32_t end, uint8_t* block) const;
  void ParaRecord(const std::u16string& text, int32_t start, int32_t end, uint8_t* record) const;

  // Writes attribute n over [start, end); paragraph writes cover the whole paragraphs the range touches.
  // False when the value is refused; nothing changes then.
  bool SetChar(int n, int32_t value, int32_t start, int32_t end);
  bool SetPara(const std::u16string& text, int n, int32_t value, int32_t start, int32_t end);

  // The paragraphs that [start, end) touches, as [*from, *to).
  static void ParagraphSpan(const std::u16string& text, int32_t start, int32_t end, int32_t* from, int32_t* to);

  friend bool operator==(const TextFormat& a, const TextFormat& b) { return a.chars == b.chars && a.paras == b.paras; }

 private:
  struct Pending {
    int32_t at = 0;
    CharAttrs attrs;
    bool valid = false;
  } pending_;
};

}  // namespace host::model
