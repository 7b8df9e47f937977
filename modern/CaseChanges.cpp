/*
 * Rewrites the selected characters one at a time in the case asked for. ChangeCaseOfSelection
 * walks the visible offsets, lets RaiseInTitle or RaiseInSentence judge a character by the visible
 * text before it, and replaces it when Mapped returns a different unit. The story and range come
 * from the SelectionEdit object, which has to live until the walk is over.
 */
#include "modern/CaseChanges.h"

#include "modern/HostWrappers.h"
#include "modern/SelectionEdit.h"
#include "sdk/calls/story_text.h"
#include "sdk/glue/xtglue.h"

namespace {


bool StartsWord(char16_t p) { return p == 9 || p == 11 || p == 12 || p == 13 || p == 32; }

char16_t CharAt(XTTextHandle story, int32_t offset) {
  return XTCall<xttext::GetTextChar>(story, offset, int32_t{1});
}

// The previous visible offset; none (everything before is hidden, or the story's start) is -1.
int32_t PrevVisible(XTTextHandle story, int32_t offset) {
  const int32_t p = XEGetPrevVisCharOffset(story, offset);
  return p >= 0 && p < offset ? p : -1;
}

// Looks backwards past spaces for what ended the previous sentence. In "Hi. there" the t at 4
// finds the space at 3, then the full stop at 2, and is raised; in "a.b" the b directly follows
// the full stop and is not.
bool RaiseInSentence(XTTextHandle story, int32_t o) {
  if (o == 0) return true;
  int32_t q = PrevVisible(story, o);
  if (q < 0) return true;  // nothing visible before: the story's start
  const char16_t p = CharAt(story, q);
  if (p == 9 || p == 11 || p == 12 || p == 13) return true;
  if (p != 32) return false;
  for (;;) {
    q = PrevVisible(story, q);
    if (q <= 0) return false;
    const char16_t b = CharAt(story, q);
    if (b == 46 || b == 13) return true;
    if (b != 32) return false;
  }
}

bool RaiseInTitle(XTTextHandle story, int32_t o) {
  if (o == 0) return true;
  const int32_t q = PrevVisible(story, o);
  return q < 0 || StartsWord(CharAt(story, q));
}

// The new unit for c, or c itself when it has no form in that direction.
uint32_t Mapped(char16_t c, bool raise) {
  // Starts as c, so a host call that writes nothing leaves the character unchanged.
  uint32_t value = c;
  if (raise) {
    if (XTCall<xunicodeprop::MayRaise>(uint32_t{c}) == 0) return c;
    XTCall<xttext::UpperCaseOf>(uint32_t{c}, &value);
    XTCall<xttext::NoteUpperCase>(uint32_t{c}, value);
  } else {
    if (XTCall<xunicodeprop::MayLower>(uint32_t{c}) == 0) return c;
    XTCall<xttext::LowerCaseOf>(uint32_t{c}, &value);
    XTCall<xttext::NoteLowerCase>(uint32_t{c}, value);
  }
  return value;
}

}  // namespace

void ChangeCaseOfSelection(boxid box, int64_t type) {
  SelectionEdit edit(box);
  XTTextHandle story = edit.story;
  const int32_t s = edit.start;
  const int32_t e = edit.end;
  if (story != nullptr && type >= 0 && type <= 3) {
    const auto kind = static_cast<CaseType>(type);
    int32_t o = s;
    while (o < e) {
      const char16_t c = CharAt(story, o);
      bool raise = false;
      switch (kind) {
        case CaseType::kUpper: raise = true; break;
        case CaseType::kLower: raise = false; break;
        case CaseType::kTitle: raise = RaiseInTitle(story, o); break;
        case CaseType::kSentence: raise = RaiseInSentence(story, o); break;
      }
      const uint32_t value = Mapped(c, raise);
      // Rewriting an unchanged character would only cost it its formatting.
      if (value != c && value <= 0xFFFF) {
        const auto unit = static_cast<char16_t>(value);
        // Deleting comes first: after an insertion at o, this same range would hold the new
        // character. One unit replaces one unit, so e and the later offsets stay valid.
        XTCall<xtgetsettext::DeleteText>(o, o + 1, int32_t{0}, int32_t{0});
        XTCall<xttext::InsertText>(story, o, int32_t{1}, &unit, int32_t{0});
      }
      const int32_t next = XEGetNextVisCharOffset(story, o);
      // The host answers -1 when no visible offset follows; without this test the walk would go
      // backwards or never end.
      if (next <= o) break;
      o = next;
    }
  }
}
