/*
 * Runs the text commands and two layout commands directly through host calls. The two that edit
 * text take story and range from a SelectionEdit and finish by telling it the range to select, so
 * they must keep that range in step with what they delete and insert. InsertionText only produces
 * strings, from the clock, the shared G_DOCSTATUS, the project's file or the user's name. The
 * guide and inset commands work on copies of host records, and handles, strings and box copies
 * obtained along the way have to be given back before returning.
 */
#include "modern/TextTools.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/LineRecords.h"
#include "modern/DocStatus.h"
#include "modern/HostWrappers.h"
#include "modern/SelectionEdit.h"
#include "platform/Clock.h"
#include "platform/cocoa/DateFormatter.h"
#include "platform/cocoa/Sound.h"
#include "platform/cocoa/UserName.h"
#include "sdk/calls/files.h"
#include "sdk/box_record.h"
#include "sdk/byte_record.h"
#include "sdk/calls/box_facts.h"
#include "sdk/calls/box_fitting.h"
#include "sdk/calls/guides.h"
#include "sdk/calls/item_walk.h"
#include "sdk/calls/items.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/platform_strings.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"
#include "sdk/host_version.h"

namespace {


std::string Formatted(platform::cocoa::DateStyle date, platform::cocoa::DateStyle time) {
  platform::cocoa::DateFormatter formatter;
  formatter.dateStyle = date;
  formatter.timeStyle = time;
  // A failed format yields the visible word "Unknown", not an empty string that would insert
  // nothing.
  return formatter.stringFromDate(platform::Clock::now()).value_or("Unknown");
}

// The name of the folder holding the project's file; "" when the project has no file.
std::string ProjectFolderName(int32_t projectID) {
  XTFileRef file = nullptr;
  XTCall<xtfile::NewFileRef>(&file);
  if (file == nullptr) return {};
  std::string name;
  uint8_t a = 0, b = 0, c = 0;
  if (XTCall<xtproject::GetProjectFile>(projectID, file, file, &a, &b, &c) == 0) {
    QXStringRef path = nullptr;
    XTCall<xtfile::GetFilePath>(file, &path);
    if (path != nullptr) {
      uint8_t empty = 1;
      XTCall<qxstring::TestEmpty>(path, &empty);
      std::string text;
      if (empty == 0 && XTCall<qxstring::ToPlatformString>(path, &text) == 0) {
        // "/Jobs/Spring/Cover" gives "Spring"; a bare "Cover" has no parent folder and gives "".
        name = std::filesystem::path(text).parent_path().filename().string();
      }
      // Released whether or not it was empty.
      XTCall<qxstring::Release>(path);
    }
  }
  XTCall<xtfile::DisposeFileRef>(file);
  return name;
}

}  // namespace

void RemoveDoubles(boxid box, char16_t doubled) {
  SelectionEdit edit(box);
  XTTextHandle story = edit.story;
  int32_t e = edit.end;
  if (story != nullptr) {
    int32_t o = edit.start;
    while (o < e) {
      // The `o + 1 < e` test keeps the pair inside the selection: a match just past its end is
      // left alone.
      if (XTCall<xttext::GetTextChar>(story, o, int32_t{1}) == doubled && o + 1 < e &&
          XTCall<xttext::GetTextChar>(story, o + 1, int32_t{1}) == doubled) {
        XTCall<xtgetsettext::DeleteText>(o + 1, o + 2, int32_t{0}, int32_t{0});
        // The end moves back with each deletion, or the walk would run into text after the
        // selection and the final selection would be too long.
        e -= 1;
      }
      // Steps on even after a deletion, which makes this a single pass. A run of four at 0 to 3
      // loses one at offset 0 (three left), then one at offset 1 (two left), and the walk stops at
      // 2.
      const int32_t next = XEGetNextVisCharOffset(story, o);
      // An offset that does not advance would repeat this loop forever.
      if (next <= o) break;
      o = next;
    }
  }
  edit.selectAtEnd(edit.start, e);
}

void InsertAtSelection(boxid box, const std::string& text) {
  SelectionEdit edit(box);
  XTTextHandle story = edit.story;
  const int32_t s = edit.start;
  const int32_t e = edit.end;
  int32_t inserted = 0;
  QXStringRef host = nullptr;
  // The text is converted before anything is deleted, so a failed conversion leaves the selected
  // text in place.
  if (story != nullptr && !text.empty() && XTCall<qxstring::FromPlatformString>(text, &host) == 0 && host != nullptr) {
    const int32_t length = XTCall<qxstring::Length>(host);
    // Sized from the string itself: a long name is inserted whole.
    std::vector<char16_t> units(static_cast<std::size_t>(std::max(length, 0)));
    const int32_t copied = length > 0 ? XTCall<qxstring::CopyUnicode>(host, units.data(), length) : 0;
    if (copied > 0) {
      // Deleting first is sound for the insertion because removing `s` to `e` does not move `s`.
      XTCall<xtgetsettext::DeleteText>(s, e, int32_t{0}, int32_t{0});
      XTCall<xttext::InsertText>(story, s, copied, units.data(), int32_t{0});
      inserted = copied;
    }
  }
  if (host != nullptr) XTCall<qxstring::Release>(host);
  // With nothing inserted this is `s` to `s`, a caret.
  edit.selectAtEnd(s, s + inserted);
}

// The names come from G_DOCSTATUS as it stands; nothing here refreshes it. Rows without a case,
// such as 2, give "", for which InsertAtSelection deletes nothing.
std::string InsertionText(int row) {
  using platform::cocoa::DateStyle;
  switch (row) {
    case 0: return Formatted(DateStyle::Long, DateStyle::None);
    case 1: return Formatted(DateStyle::None, DateStyle::Medium);
    case 3: return G_DOCSTATUS.layoutName;
    case 4: return G_DOCSTATUS.projectName;
    case 5: return ProjectFolderName(G_DOCSTATUS.projectID);
    case 6: return platform::cocoa::FullUserName();
    default: return {};
  }
}

void AddGuideAtBaseline() {
  boxid box = 0;
  XTCall<xtbox::GetCurrentBox>(&box);
  XTTextHandle story = nullptr;
  int32_t s = 0;
  XTCall<xtgetsettext::GetSelection>(box, &story, &s, nullptr, nullptr);
  pagenumdata page{};
  XTCall<xtxtbox::GetBoxPage>(box, int32_t{0}, &page);
  const int16_t docID = XTCall<xtdoc::GetCurDocID>();
  int16_t current = 0;
  XTCall<xtdoc::GetCurrentDocument>(&current);
  const int32_t docValue = XTCall<xtdoc::GetDocValue>(docID);
  uint8_t mastersShown = 0;
  XTGetShowMaster(docValue, &mastersShown);
  DocRef ref = nullptr;
  XTCall<xtdoc::GetDocRef>(docValue, &ref);

  XTHandle lines = XTCall<xtmemory::NewHandle>(int32_t{0});
  if (lines == nullptr) return;
  const LineList list = ReadLineList(box, lines);
  const int32_t used = LineRecordOfOffset(list, s);
  // A negative index means no usable line; the handle has to be disposed on this exit too.
  if (used < 0) {
    XTCall<xtmemory::DisposeHandle>(lines);
    platform::cocoa::Sound::beep();
    return;
  }
  const Fixed baseline = list.BaselineOf(used);
  const fixedpoint origin = list.origin;

  guidelinerec record;
  // The guide sits one unit above the baseline, counted from the list's origin: baseline 100 with
  // origin 36 gives 135.
  record.position = FixSub(FixAdd(baseline, origin.v), fixed::kOne);
  record.masters = mastersShown != 0 ? 4 : 0;
  record.flags = 1;
  if (BOX* copy = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0})) {
    std::copy_n(copy->bytes.data() + kBoxLayout.bounds, sizeof record.host, record.host);
    disposextbox(copy, 1);
  }
  constexpr int16_t kHorizontal = 2;
  // From 2001 up the page value is not passed on; the spread takes its place and the next argument
  // changes from 0 to 1. Page 12 passes 12 and 0, while page 2001 on spread 3 passes 3 and 1.
  if (page.page >= 2001) {
    XTCall<xtguide::AddGuide>(docValue, page.spread, kHorizontal, int16_t{1}, &record);
  } else {
    XTCall<xtguide::AddGuide>(docValue, page.page, kHorizontal, int16_t{0}, &record);
  }
  // Starts as shown, so if the call writes nothing the preference is left as it is.
  uint8_t shown = 1;
  XTCall<xtprefs::GetShowGuides>(ref, &shown);
  if (shown == 0) XTCall<xtprefs::SetShowGuides>(ref, uint8_t{1});
  XTCall<xtmemory::DisposeHandle>(lines);
}

void SetInsetsOfAllTextBoxes(int16_t docID, int64_t points) {
  const int32_t docValue = XTCall<xtdoc::GetDocValue>(docID);
  XTCall<xtundo::UndoBatch>(uint8_t{1});
  // Clamped while still 64 bits wide, so a huge value cannot wrap when narrowed: 1200 gives 999
  // and -5 gives 0.
  const Fixed inset = IntToFixed(static_cast<int32_t>(std::clamp<int64_t>(points, 0, 999)));
  int16_t spreads = 0;
  XTCall<xtspread::CountSpreads>(docValue, &spreads);
  for (int16_t spread = 1; spread <= spreads; ++spread) {
    boxid item = 0;
    XTCall<xtbox::FirstBoxOfSpread>(docValue, spread, int32_t{0}, &item);
    for (; item > 0; item = XTCall<xtbox::NextBoxInSpread>(item, int32_t{0})) {
      // The `continue` still runs the loop's step, so other kinds of item are passed over without
      // ending the walk.
      if (XTCall<xtinfo::IsTextBox>(item) == 0) continue;
      BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, item, int32_t{0});
      if (record == nullptr) continue;
      // The insets are four adjacent 32-bit values, at 0, 4, 8 and 12 bytes from the layout's
      // inset offset.
      for (int side = 0; side < 4; ++side) {
        byterec::Store<int32_t>(record->bytes.data(), static_cast<std::size_t>(kBoxLayout.insets + 4 * side), inset);
      }
      XTCall<xtxtbox::StoreBox>(record, item, int32_t{0}, int16_t{1});
      // The copy belongs to this loop and is disposed whether or not the host stored it.
      disposextbox(record, 1);
    }
  }
  // Closes the batch opened above; a return added between the two would leave it open.
  XTCall<xtundo::UndoBatch>(uint8_t{0});
}
