#include "classic/src/tk5.0_textplus_commands.h"

#include <algorithm>
#include <string>

#include "classic/MyLibrariesQ8/Q8_LayoutWrappers.h"
#include "classic/src/tk5.0_build.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "common/BoxFitting.h"
#include "common/LineRecords.h"
#include "platform/carbon/Sound.h"
#include "sdk/box_record.h"
#include "sdk/byte_record.h"
#include "sdk/calls/box_facts.h"
#include "sdk/calls/box_fitting.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/guides.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/host_commands.h"
#include "sdk/calls/items.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/text.h"
#include "sdk/glue/LegacyTextWrappers.h"
#include "sdk/glue/xtglue.h"
#include "sdk/host_version.h"

namespace {

constexpr int16_t kCaseMenu = 220;
// Host 7 numbers its case commands a hundred above the later hosts.
constexpr int16_t kCaseItemBase = build::kHost7 ? 5750 : 5650;
constexpr int16_t kTitleCaseItem = kCaseItemBase + 3, kLowerCaseItem = kCaseItemBase + 2,
                  kUpperCaseItem = kCaseItemBase + 1;
constexpr int16_t kTextToBoxMenu = build::kOlderHost ? 4 : 223;
constexpr int16_t kTextToBoxItem = build::kHost7 ? 313 : build::kHost6 ? 311 : 16826;
constexpr int32_t kShowGuidesCommand = 0x80328;
constexpr int16_t kUndoText = 6, kUndoGeometry = 8;
constexpr int kGuideHostBytes = 20;  // of the box record, from its bounds

// The character before `a` that is shown, or -1 when there is none: a walk back that finds nothing is at the
// story's start.
int32_t PreviousVisible(XTTextHandle story, int32_t a) {
  int32_t out = -1;
  XTCall<xthidden::GetVisibleOffset>(story, a, int16_t{0}, int32_t{0}, &out);
  return out < a ? out : -1;
}

uint16_t CharAt(XTTextHandle story, int32_t a) { return XTCall<xttext::GetTextChar>(story, a, int32_t{1}); }

// Raised at the story's start, after a tab, line or column break or a return, or after spaces that follow a full
// stop or a return at an offset above 0.
bool StartsSentence(XTTextHandle story, int32_t a) {
  if (a == 0) return true;
  int32_t p = PreviousVisible(story, a);
  if (p < 0) return true;
  const uint16_t before = CharAt(story, p);
  if (before == 9 || before == 11 || before == 12 || before == 13) return true;
  if (before != 32) return false;
  while (p >= 0 && CharAt(story, p) == 32) p = PreviousVisible(story, p);
  if (p <= 0) return false;
  const uint16_t c = CharAt(story, p);
  return c == 46 || c == 13;
}

enum class CaseRule : uint8_t { kSentence, kTitle, kLower, kUpper };

// Title case raises the first character and each one after a word break.
bool StartsWord(XTTextHandle story, int32_t a) {
  if (a == 0) return true;
  const int32_t p = PreviousVisible(story, a);
  if (p < 0) return true;
  switch (CharAt(story, p)) {
    case 7: case 9: case 11: case 12: case 13: case 32: case 34: case 39: case 40: case 45: case 47:
      return true;
    default:
      return false;
  }
}

bool Raises(CaseRule rule, XTTextHandle story, int32_t a) {
  switch (rule) {
    case CaseRule::kSentence: return StartsSentence(story, a);
    case CaseRule::kTitle: return StartsWord(story, a);
    case CaseRule::kLower: return false;
    case CaseRule::kUpper: return true;
  }
  return false;
}

// One text undo step over the selection's visible characters, each raised or lowered by the rule.
void ChangeCaseHere(CaseRule rule) {
  const boxid box = G_DOCSTATUS.box;
  XTCall<xtbox::PrepareBox>(box);
  XTTextHandle story = nullptr;
  int32_t s = 0, e = 0, length = 0;
  XTCall<xtgetsettext::GetSelection>(box, &story, &s, &e, &length);
  XTCall<xtundo::BeginUndoRecord>(kUndoText, int32_t{0});
  for (int32_t a = s; a < e;) {
    const uint16_t was = CharAt(story, a);
    uint16_t c = was;
    const bool mapped = Raises(rule, story, a) ? ConvertCharToUpperCase(&c) : ConvertCharToLowerCase(&c);
    // A character written back loses nothing, yet one that did not change is left alone.
    if (mapped && c != was) {
      XTCall<xtgetsettext::DeleteTextClassic>(a, a + 1, int32_t{0}, int32_t{0}, uint8_t{0});
      const char16_t unit = c;
      XTCall<xttext::InsertTextClassic>(a, int32_t{1}, &unit, int32_t{0});
    }
    int32_t next = -1;
    XTCall<xthidden::GetVisibleOffset>(story, a, int16_t{1}, int32_t{0}, &next);
    // The walk ends where the host gives no offset further on.
    if (next <= a) break;
    a = next;
  }
  XTCall<xttext::RedrawText>(int16_t{1});
  xesetsel(s, e, int16_t{1});
  XTCall<xtundo::EndUndoRecord>();
}

void FitBoxHeight() {
  const boxid box = G_DOCSTATUS.box;
  XTCall<xtundo::BeginUndoRecord>(kUndoGeometry, int32_t{0});
  if (FitBoxToText(box, kFitStepCoarse, 0) == 0) FitBoxToText(box, kFitStepFine, 1);
  XTCall<xtundo::EndUndoRecord>();
}

void AddCountRow(XDListID list, int32_t count, int16_t label) {
  Str255 text, word;
  pstr::Assign(text, std::to_string(count) + " ");
  GETSTRING(word, label, 255);
  pstr::Append(text, pstr::View(word));
  AddRowWithStringToList(list, text, metastyle::kValueRow);
}

}  // namespace

// The older builds convert with their own tables (classic/editions/tk4.01_case_tables.cpp).
#if TALLISK_HOST_VERSION != 7 && TALLISK_HOST_VERSION != 6
bool ConvertCharToUpperCase(uint16_t* c) {
  uint32_t out = *c;
  if (XTCall<xttext::UpperCaseOf>(uint32_t{*c}, &out) != 0) return false;
  *c = static_cast<uint16_t>(out);
  return true;
}

bool ConvertCharToLowerCase(uint16_t* c) {
  uint32_t out = *c;
  if (XTCall<xttext::LowerCaseOf>(uint32_t{*c}, &out) != 0) return false;
  *c = static_cast<uint16_t>(out);
  return true;
}
#endif

void HandleChangeCase(int32_t row) {
  if constexpr (build::kHost6) {
    if (row >= 0 && row <= 3) ChangeCaseHere(static_cast<CaseRule>(row));
    return;
  }
  switch (row) {
    case 0:
      ChangeCaseHere(CaseRule::kSentence);
      return;
    case 1:
      PerformMenuAction(kCaseMenu, kTitleCaseItem);
      return;
    case 2:
      PerformMenuAction(kCaseMenu, kLowerCaseItem);
      return;
    case 3:
      PerformMenuAction(kCaseMenu, kUpperCaseItem);
      return;
    default:
      return;
  }
}

void HandleTextToolsPopUpSelection(int32_t row) {
  switch (row) {
    case 0:
      FitBoxHeight();
      return;
    case 1:
      AddGuideAtBaseline();
      return;
    case 2:
      PerformMenuAction(kTextToBoxMenu, kTextToBoxItem);
      return;
    default:
      return;
  }
}

// The host-6 build inserts its own characters (classic/editions/tk3.2_special_chars.cpp).
#if TALLISK_HOST_VERSION != 6
void HandleInsertSpecialChar(int32_t row) {
  constexpr int16_t kSpecialMenu = 95, kMoreSpecialMenu = 137;
  constexpr int32_t kSpecialRows = 26;
  if (row >= 0 && row < kSpecialRows) {
    PerformMenuAction(kSpecialMenu, static_cast<int16_t>(row + 1));
  } else if (row > kSpecialRows) {
    PerformMenuAction(kMoreSpecialMenu, static_cast<int16_t>(row - kSpecialRows));
  }
}
#endif

void AddGuideAtBaseline() {
  boxid box = 0;
  XTCall<xtbox::GetCurrentBox>(&box);
  XTTextHandle story = nullptr;
  int32_t s = 0;
  XTCall<xtgetsettext::GetSelection>(box, &story, &s, nullptr, nullptr);
  pagenumdata page{};
  XTCall<xtxtbox::GetBoxPage>(box, int32_t{0}, &page);
  int16_t window = 0;
  XTCall<xtdoc::GetCurrentDocument>(&window);
  setdoc(window);
  const bool mastersShown = xtget_showmaster();

  XTHandle lines = XTCall<xtmemory::NewHandle>(int32_t{0});
  if (lines == nullptr) return;
  const LineList list = ReadLineList(box, lines);
  // A line record and the end record are needed: without a composed line there is no baseline.
  const int32_t used = LineRecordOfOffset(list, s);
  if (used < 0) {
    XTCall<xtmemory::DisposeHandle>(lines);
    platform::carbon::SysBeep(5);
    return;
  }
  const Fixed baseline = list.BaselineOf(used);
  const fixedpoint origin = list.origin;

  guidelinerec record;
  record.position = FixSub(FixAdd(baseline, origin.v), fixed::kOne);
  record.masters = mastersShown ? 4 : 0;
  record.flags = 1;
  if (BOX* copy = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0})) {
    std::copy_n(copy->bytes.data() + kBoxLayout.bounds, kGuideHostBytes, record.host);
    XTCall<xtxtbox::DisposeBox>(copy, int16_t{1});
  }
  // A box on the pasteboard puts its guide on the spread.
  if (page.page >= 2001) {
    xtAddGuide(0, 2, page.spread, &record, 1);
  } else {
    xtAddGuide(0, 2, page.page, &record, 0);
  }
  if (!xtget_docshowguides()) XTCall<xtapplication::RunMenuCommand>(kShowGuidesCommand);
  XTCall<xtmemory::DisposeHandle>(lines);
}

void GetSelectedWordCount(int32_t* characters, int32_t* words, int32_t* paragraphs) {
  *characters = *words = *paragraphs = 0;
  XTTextHandle story = nullptr;
  int32_t s = 0, e = 0, length = 0;
  XTCall<xtgetsettext::GetSelection>(boxid{G_DOCSTATUS.box}, &story, &s, &e, &length);
  if (s >= e) return;
  *characters = e - s;
  *paragraphs = 1;
  uint16_t previous = 32;
  for (int32_t o = s; o < e; ++o) {
    const uint16_t c = CharAt(story, o);
    if (c != 13 && c != 32 && (previous == 13 || previous == 32)) ++*words;
    if (previous == 13) ++*paragraphs;
    previous = c;
  }
}

void LoadWordCountToList(XDListID list) {
  int32_t characters = 0, words = 0, paragraphs = 0;
  GetSelectedWordCount(&characters, &words, &paragraphs);
  MyEmptyPopUp(list);
  AddCountRow(list, characters, 28);
  AddCountRow(list, words, 29);
  AddCountRow(list, paragraphs, 30);
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  Str255 text;
  pstr::Assign(text, "Check Spelling...");
  AddRowWithStringToList(list, text, metastyle::kCommandRow);
}
