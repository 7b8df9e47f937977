#include "classic/editions/tk3.2_special_chars.h"

#include "classic/src/tk5.0_globals.h"
#include "sdk/calls/host6_calls.h"
#include "sdk/calls/story_text.h"
#include "sdk/glue/LegacyTextWrappers.h"
#include "sdk/glue/xtglue.h"

namespace {

constexpr int32_t kFirstSpecialChar = 128, kSpecialChars = 127;

}  // namespace

void HandleInsertSpecialChar(int32_t row) {
  if (row < 0 || row >= kSpecialChars) return;
  const boxid box = G_DOCSTATUS.box;
  XTCall<host6::xtbox::PrepareBoxText>(box);
  XTTextHandle story = nullptr;
  int32_t s = 0, e = 0, length = 0;
  // Without the box's text and selection there is no place to put the character.
  if (XTCall<xtgetsettext::GetSelection>(box, &story, &s, &e, &length) != 0) return;
  // The replaced text must come back with one undo.
  XTCall<xtundo::BeginUndoRecord>(xtundo::kUndoText, int32_t{0});
  if (e > s) XTCall<xtgetsettext::DeleteTextClassic>(s, e, int32_t{0}, int32_t{0}, uint8_t{0});
  const char16_t c = static_cast<char16_t>(kFirstSpecialChar + row);
  XTCall<xttext::InsertTextClassic>(s, int32_t{1}, &c, int32_t{0});
  xesetsel(0, 0, int16_t{0});
  XTCall<xttext::RedrawText>(int16_t{1});
  xesetsel(s + 1, s + 1, int16_t{1});
  XTCall<xtundo::EndUndoRecord>();
}
