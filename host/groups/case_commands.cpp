// Style menu case commands the host carries out for the XTensions (host_command_table.cpp): upper, lower and title
// case of the current text selection, under the later hosts' numbers and under host 7's.
#include <unicode/uchar.h>

#include "host/app/host_app.h"
#include "host/groups/current_story.h"
#include "host/groups/undo_records.h"

namespace host {

namespace {

enum class CaseChange : uint8_t { kUpper, kLower, kTitle };

bool InWord(char16_t c) { return u_isalnum(c) || c == u'\'' || c == 0x2019; }

char16_t Changed(char16_t c, bool raise) {
  const UChar32 m = raise ? u_toupper(c) : u_tolower(c);
  return m <= 0xFFFF ? static_cast<char16_t>(m) : c;
}

// The selection's characters in their new case, each changed unit replaced in place so that it keeps its
// attributes; one text undo step. False for a caret or no text.
bool ChangeCase(HostApp& app, CaseChange change) {
  model::Story* story = CurrentStory();
  if (story == nullptr || story->sel_start >= story->sel_end) return false;
  const int32_t s = story->sel_start, e = story->sel_end;
  BeginHostUndo("text");
  for (int32_t o = s; o < e; ++o) {
    const char16_t c = story->UnitAt(o);
    const bool raise = change == CaseChange::kTitle ? o == 0 || !InWord(story->UnitAt(o - 1)) : change == CaseChange::kUpper;
    const char16_t n = Changed(c, raise);
    if (n == c) continue;
    story->Erase(o, o + 1);
    story->Insert(o, std::u16string_view(&n, 1));
  }
  story->Select(s, e);
  app.model().NoteChanged(story->layout);
  EndHostUndo();
  return true;
}

}  // namespace

// (220, 5651), (220, 5652), (220, 5653).
bool UpperCaseSelection(HostApp& app) { return ChangeCase(app, CaseChange::kUpper); }
bool LowerCaseSelection(HostApp& app) { return ChangeCase(app, CaseChange::kLower); }
bool TitleCaseSelection(HostApp& app) { return ChangeCase(app, CaseChange::kTitle); }

// Host 7 numbers the same commands (220, 5751), (220, 5752), (220, 5753).
bool UpperCaseSelection7(HostApp& app) {
  return app.profile().version == HostVersion::k7 && ChangeCase(app, CaseChange::kUpper);
}
bool LowerCaseSelection7(HostApp& app) {
  return app.profile().version == HostVersion::k7 && ChangeCase(app, CaseChange::kLower);
}
bool TitleCaseSelection7(HostApp& app) {
  return app.profile().version == HostVersion::k7 && ChangeCase(app, CaseChange::kTitle);
}

}  // namespace host
