/*
 * Declares the items of a dialog pane, fills them from the selected text and writes the user's
 * changes back to it. Wap_Paragraph receives the dialog messages: clicks and popup rows end in
 * ApplyParagraphChange, which records the change for undo (grid changes take their own path),
 * re-reads the document status and refreshes the palette. UpdateParagraphTab goes the other way,
 * reading the selection once and handing it to the Show helpers. Both find the text through
 * G_DOCSTATUS.box. ShowTabs leaves the tab set index in G_CURSTATE, and LoadTabListToPopUp depends
 * on it, so the pane must have been filled before that popup opens.
 */
#include "classic/src/tk5.0_pane_paragraph.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "classic/MyLibrariesQ8/Q8_DocWrappers.h"
#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/editions/tk3.2_shell.h"
#include "classic/editions/tk4.01_shell.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_fields.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_tabs.h"
#include "sdk/box_record.h"
#include "sdk/byte_record.h"
#include "sdk/calls/box_facts.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/metalists.h"
#include "sdk/calls/paragraph_format.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/strings.h"
#include "sdk/calls/text_formatting.h"
#include "sdk/glue/LegacyDocWrappers.h"
#include "sdk/glue/LegacyTextWrappers.h"
#include "sdk/glue/xtglue.h"

// Both ids stay -1 until Declare has the lists created; Wap_Paragraph compares them with the item
// of a chosen row.
XDListID g_itemid_paragraphhandjlist = -1;
XDListID g_itemid_paragraphtablist = -1;

namespace {

using namespace paragraphitem;

constexpr int16_t kUnitWhole = 100, kUnitHorizontal = 115, kUnitVertical = 116;
constexpr int16_t kUndoParagraph = 7;
constexpr int32_t kIconItem = 324, kDividerItem = 68;
constexpr int16_t kStringMixedTabs = 69, kStringNoTabs = 70;
// Any index below -1 is folded into this one value, which keeps "mixed" apart from -1, "no tab
// set".
constexpr int16_t kMixedTabSet = -2;
// The older builds show the keep-lines choice and the two options as icon items.
constexpr bool kIconChoices = build::kOlderHost;
constexpr int32_t kIconChosen = 26811, kIconNotChosen = 26812;
constexpr int32_t kKeepLinesLabel = 11;
// Row 0 is the edit command, so the delete command, where a build adds one, is row 1.
constexpr int16_t kDeleteTabsRow = 1;
constexpr int16_t kStringDeleteTabs = 101;
// Host words of the older builds: the list and index of "Mixed H&Js", of the tabs label and of "Tabs".
constexpr int16_t kHostWords = 500, kWordMixedHJs = 336;
constexpr int16_t kHostPaneWords = 504, kWordTabsLabel = 40;
constexpr int16_t kHostTabWords = 513, kWordTabs = 94;

void SetStates(std::initializer_list<int32_t> items, int16_t state) {
  for (int32_t item : items) XTCall<xtxdcore::SetItemState>(item, state);
}

void Declare() {
  XTCall<xtxdctltxt::DeclareStaticText>(kHJ, int32_t{0x809});
  for (int32_t anchor : {kHJAnchor, kTabsAnchor}) {
    XTCall<xtxdctlpcb::DeclarePCB>(anchor, int32_t{0}, int32_t{138}, int32_t{0});
  }
  for (int32_t toggle : {kDropCaps, kKeepTogether}) {
    XTCall<xtxdctlpcb::DeclarePCB>(toggle, int32_t{0}, int32_t{10}, int32_t{0});
  }
  // The limits are Fixed values, and the counts shown while drop caps are off (1 character, 3
  // lines) lie inside them. The grid start may be 0, but the increment must be at least 1.
  const struct {
    int32_t item, places;
    int16_t unit;
    Fixed min, max;
  } fields[] = {
      {kDropChars, 1, kUnitWhole, IntToFixed(1), IntToFixed(127)},
      {kDropLines, 1, kUnitWhole, IntToFixed(2), IntToFixed(16)},
      {kKeepStart, 1, kUnitWhole, IntToFixed(1), IntToFixed(50)},
      {kKeepEnd, 1, kUnitWhole, IntToFixed(1), IntToFixed(50)},
      {kGridStart, 0, kUnitVertical, 0, IntToFixed(1000)},
      {kGridIncrement, 0, kUnitVertical, IntToFixed(1), IntToFixed(144)},
  };
  for (const auto& f : fields) {
    XTCall<xtxdctledt::DeclareEditField>(f.item, int32_t{16403}, f.places, int32_t{f.unit}, f.min, f.max,
                                         int32_t{26});
  }
  // The icon builds have no radio group, so nothing links the two keep-lines items there and
  // ShowKeepChoice has to mark both of them itself.
  if constexpr (kIconChoices) {
    for (int32_t item : {kAllLines, kStartEnd, kOption1, kOption2}) {
      XTCall<xtxdctlssi::DeclareSSI>(item, kIconItem, int32_t{0}, int32_t{0});
    }
  } else {
    XTCall<xtxdctlbtn::DeclareRadioGroup>(kAllLines, kStartEnd, int32_t{1});
    for (int32_t box : {kOption1, kOption2}) XTCall<xtxdctlbtn::DeclareCheckBox>(box, int32_t{2});
    for (int32_t item : {kOption1, kOption2, kAllLines, kStartEnd}) {
      XTCall<xtxdcore::SetItemAttribute>(item, int32_t{3});
    }
  }
  XTCall<xtxdctltxt::DeclareStaticText>(kTabs, int32_t{9});
  XTCall<xtxdctltxt::DeclareStaticText>(int32_t{21}, int32_t{1});
  for (int32_t icon : {17, 18, 22, 24, kArrowUp, kArrowDown}) {
    XTCall<xtxdctlssi::DeclareSSI>(icon, kIconItem, int32_t{0}, int32_t{0});
  }
  for (int32_t divider : {6, 7, 16}) XTCall<xtxdctlssi::DeclareSSI>(divider, kDividerItem, int32_t{0}, int32_t{0});
  const struct {
    int32_t item;
    const char* tip;
  } tips[] = {{kHJ, "Paragraph H&J"},
              {kDropCaps, "Drop Caps On/Off"},
              {kKeepTogether, "Keep Lines Together On/Off"},
              {17, "Drop Caps Character Count"},
              {18, "Drop Caps Line Count"},
              {22, "Baseline Grid Start"},
              {24, "Baseline Grid Increment"}};
  for (const auto& t : tips) SetControlToolTip(t.item, t.tip);
  // Cleared first so that an id from an earlier declaration cannot match a row event; the
  // declarations then receive the addresses of the globals.
  g_itemid_paragraphhandjlist = g_itemid_paragraphtablist = -1;
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_paragraphhandjlist, listflags::kPopup, int32_t{0});
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_paragraphtablist, listflags::kPopup, int32_t{0});
}

void ShowOption(int32_t item, bool on) {
  // The host 6 form of the call takes no pane argument, hence the compile-time choice.
  if constexpr (build::kHost6) {
    CheckButtonSetStateExtended(item, on ? 1 : 0);
  } else {
    CheckButtonSetStateExtended(pane::kParagraph, item, on ? 1 : 0);
  }
}

// All lines (item 9) or the start and end counts (item 10).
void ShowKeepChoice(bool all) {
  // Both items are written each time, one on and one off, so the earlier choice never stays marked
  // beside the new one.
  if constexpr (kIconChoices) {
    SetOneSSIItemIconMetalist(kAllLines, all ? kIconChosen : kIconNotChosen);
    SetOneSSIItemIconMetalist(kStartEnd, all ? kIconNotChosen : kIconChosen);
  } else {
    XTCall<xtxdctlbtn::SetButtonValue>(kAllLines, static_cast<int16_t>(all ? 1 : 0));
    XTCall<xtxdctlbtn::SetButtonValue>(kStartEnd, static_cast<int16_t>(all ? 0 : 1));
  }
}

// In the icon builds the label is an item of its own and has to be enabled and disabled along with
// the two choices.
void SetKeepChoiceStates(int16_t state) {
  SetStates({kAllLines, kStartEnd}, state);
  if constexpr (kIconChoices) SetStates({kKeepLinesLabel}, state);
}

struct Selection {
  XTTextHandle text = nullptr;
  int32_t start = 0, end = 0;
};

// Reads the text handle and range of the current box. If the call fills in nothing, the result is
// a null handle with the range 0 to 0, and no error is reported to the caller.
Selection CurrentSelection() {
  Selection s;
  int32_t length = 0;
  XTCall<xtgetsettext::GetSelection>(boxid{G_DOCSTATUS.box}, &s.text, &s.start, &s.end, &length);
  return s;
}

XTAssetSet ProjectSet() {
  int32_t project = 0;
  XTCall<xtproject::GetCurProjectID>(&project);
  return XTCall<xtxas::GetProjectAssetSet>(project);
}

// The preference and document tab set calls take this document value, not the document id it is
// looked up from.
int32_t CurrentDocValue() { return XTCall<xtdoc::GetDocValue>(XTCall<xtdoc::GetCurDocID>()); }

// The name of the H&J set with that id; empty when its record cannot be read.
void HJName(XTAssetSet set, int32_t id, Str255& name) {
  pstr::Clear(name);
  xthjrec r{-1, nullptr};
  if (XTCall<xtxas::GetHJRecord>(set, id, &r) == 0) GetLocalStringFromQXStringRef(r.name, name);
  // The name has been copied into the caller's string by now. The reference is released whenever
  // there is one, even if the read reported an error.
  if (r.name != nullptr) XTCall<qxstring::Release>(r.name);
}

// A row whose display list holds only the text.
void AddTextOnlyRow(XDListID list, const Str255& text, int32_t style) {
  // The display list is made before the row, so a failure here leaves the popup without a blank
  // row.
  XDMetaList display = nullptr;
  if (XTCall<xtxmetalist::NewMetaList>(&display) != 0 || display == nullptr) return;
  xml_inserttext(display, kMetaListGroup, int32_t{0}, style, int32_t{0}, text);
  int32_t row = -1;
  XTCall<xtxdctllst::AddRow>(list, listrow::kAtEnd, &row);
  XTCall<xtxdctllst::SetRowDisplayList>(list, row, display);
}

// The icon numbers do not follow the order of the kinds: kind 1 gives 26802 and kind 2 gives
// 26801. Kinds outside 0 to 2 share 26803.
int32_t TabIcon(int16_t kind) {
  switch (kind) {
    case 0: return 26800;
    case 1: return 26802;
    case 2: return 26801;
    default: return 26803;
  }
}

// Byte fields of the paragraph format and its flag word.
struct Format {
  uint16_t flags = 0;
  uint8_t dropChars = 0, dropLines = 0, keepStart = 0, keepEnd = 0;
};

// Copies the needed fields out of the raw format record by offset. The call takes the text handle
// but no range, so unlike the H&J and tab set queries it has no "mixed" result to show.
Format ReadFormat(XTTextHandle text) {
  xtparaformat p{};
  getparafmt(text, &p);
  Format f;
  f.flags = byterec::Load<uint16_t>(p.bytes, paraformat::kFlags);
  f.dropChars = p.bytes[paraformat::kDropCapChars];
  f.dropLines = p.bytes[paraformat::kDropCapLines];
  f.keepStart = p.bytes[paraformat::kKeepStart];
  f.keepEnd = p.bytes[paraformat::kKeepEnd];
  return f;
}

// The character count alone decides whether drop caps are shown as on. When it is 0 the fields are
// set to 1 and 3, the same values ApplyParagraphChange writes when drop caps are switched on, and
// are then hidden.
void ShowDropCaps(const Format& f) {
  if (f.dropChars != 0) {
    XTCall<xtxdctlpcb::SetPCBValue>(kDropCaps, int16_t{1});
    SetOneByteField(kDropChars, f.dropChars);
    SetOneByteField(kDropLines, f.dropLines);
    SetStates({kDropChars, kDropLines, 17, 18}, itemstate::kEnabled);
    return;
  }
  XTCall<xtxdctlpcb::SetPCBValue>(kDropCaps, int16_t{0});
  SetOneByteField(kDropChars, 1);
  SetOneByteField(kDropLines, 3);
  SetStates({kDropChars, kDropLines}, itemstate::kHidden);
  SetStates({17, 18}, itemstate::kDisabled);
}

// Three outcomes: with the keep bit clear the choice is disabled and the counts are hidden; with
// all lines kept the choice is enabled and the counts stay hidden; otherwise the counts are shown
// and filled.
void ShowKeepLines(const Format& f) {
  if ((f.flags & paraattr::kKeepTogetherBit) == 0) {
    XTCall<xtxdctlpcb::SetPCBValue>(kKeepTogether, int16_t{0});
    SetKeepChoiceStates(itemstate::kDisabled);
    SetStates({kKeepStart, kKeepEnd}, itemstate::kHidden);
    return;
  }
  XTCall<xtxdctlpcb::SetPCBValue>(kKeepTogether, int16_t{1});
  SetKeepChoiceStates(itemstate::kEnabled);
  const bool all = (f.flags & paraattr::kAllLinesBit) != 0;
  ShowKeepChoice(all);
  if (all) {
    SetStates({kKeepStart, kKeepEnd}, itemstate::kHidden);
    return;
  }
  SetStates({kKeepStart, kKeepEnd}, itemstate::kEnabled);
  SetOneByteField(kKeepStart, f.keepStart);
  SetOneByteField(kKeepEnd, f.keepEnd);
}

void ShowHJ(const Selection& s) {
  int16_t hj = 0;
  XTCall<xtgetsettext::GetParaAttribute>(s.text, s.start, s.end, textattr::kHJ, static_cast<void*>(&hj), nullptr);
  Str255 name;
  // -1 means the range holds more than one H&J set, so there is no single name to look up and a
  // host string is shown instead.
  if (hj == -1) {
    if constexpr (kIconChoices) {
      pstr::Clear(name);
      GetQuarkString(name, kWordMixedHJs, kHostWords);
    } else {
      GetQuarkString(name, 5);
    }
    SetOneMetalistTextField(kHJ, name, metastyle::kFieldSpecial);
    return;
  }
  HJName(ProjectSet(), hj, name);
  SetOneMetalistTextField(kHJ, name, metastyle::kFieldValue);
  // Remembered only when the whole selection shares one set; the mixed case returns before this.
  pstr::Assign(G_CURSTATE.hjName, pstr::View(name));
}

void ShowTabs() {
  const int16_t index = GetSelectionParaTabIndex();
  // Stored before the early return, so -1 and -2 reach LoadTabListToPopUp as well and keep it from
  // listing stops.
  G_CURSTATE.tabSetIndex = index;
  Str255 text;
  if (index == -1 || index == kMixedTabSet) {
    GETSTRING(text, index == -1 ? kStringNoTabs : kStringMixedTabs, 255);
    SetOneMetalistTextField(kTabs, text, metastyle::kNoneRow);
    return;
  }
  // An index of 0 or more is a real set. A set with four stops reads "Tabs: 4", and one that
  // cannot be read counts as 0.
  const std::string count = std::to_string(GetTabCountByTabIndex(index));
  if constexpr (kIconChoices) {
    pstr::Clear(text);
    GetQuarkString(text, kWordTabsLabel, kHostPaneWords);
    pstr::Append(text, " " + count);
  } else {
    pstr::Assign(text, "Tabs: " + count);
  }
  SetOneMetalistTextField(kTabs, text, metastyle::kValueRow);
}

// The grid belongs to the document, so these two fields do not depend on which paragraphs are
// selected.
void ShowGrid() {
  const int32_t doc = CurrentDocValue();
  Fixed start = 0, increment = 0;
  XTCall<xtutility::PassDocResult>(static_cast<int16_t>(XTCall<xtprefs::GetBaselineGridStart>(doc, &start)));
  SetOneFixedField(kGridStart, start, kUnitVertical);
  XTCall<xtutility::PassDocResult>(static_cast<int16_t>(XTCall<xtprefs::GetBaselineGridIncrement>(doc, &increment)));
  SetOneFixedField(kGridIncrement, increment, kUnitVertical);
}

// The document's grid start or increment, then the page of the current box redrawn.
void ApplyGrid(int32_t item, Fixed value) {
  // The value is passed on as Fixed without rounding, unlike the paragraph counts, so fractions of
  // a unit are kept.
  const int32_t doc = CurrentDocValue();
  const XTResult r = item == kGridStart ? XTCall<xtprefs::SetBaselineGridStart>(doc, value)
                                        : XTCall<xtprefs::SetBaselineGridIncrement>(doc, value);
  XTCall<xtutility::PassDocResult>(static_cast<int16_t>(r));
  pagenumdata page;
  // If the page of the box cannot be found, only this redraw is skipped; the grid value has
  // already been set.
  if (XTCall<xtxtbox::GetBoxPage>(boxid{G_DOCSTATUS.box}, int32_t{0}, &page) == 0) {
    // Page values from 2001 up are redrawn through pageAlt: 2000 redraws page 2000, while 2001
    // redraws whatever pageAlt holds.
    redrawpage(page.page >= 2001 ? page.pageAlt : page.page);
  }
  XTCall<xtwap::UpdateWindowsClassic>();
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
  // The status has to be read again before the palette is refreshed, because the pane fills itself
  // from G_DOCSTATUS.
  GetDocStatus();
  UpdatePalette();
}

// A Fixed field value as the nearest whole number, in 64 bits so that no value overflows.
int32_t WholeNumber(Fixed value) { return static_cast<int32_t>((static_cast<int64_t>(value) + 0x8000) >> 16); }

// Lists the items whose value is typed in a field and can therefore be the "mixed" marker. Other
// items pass 0 or an H&J id, which must not be compared with that marker.
bool IsFieldItem(int32_t item) {
  return item == kDropChars || item == kDropLines || item == kKeepStart || item == kKeepEnd || item == kGridStart ||
         item == kGridIncrement;
}

}  // namespace

// The return value is 0 on every path; the answer to the host goes into p->result. Messages not
// handled here are offered to the shared field handler first and then to the pane handler, and
// result is set to 0 only if both decline. A null record is ignored.
int32_t Wap_Paragraph(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kDeclare:
      Declare();
      p->result = 1;
      return 0;
    case wapmsg::kInit:
      SetControlStyleWithOSCalls();
      // Both options start cleared and take their real state when UpdateParagraphTab reads the
      // flag word.
      ShowOption(kOption1, false);
      ShowOption(kOption2, false);
      InitPaneFieldTable(pane::kParagraph,
                         {{kDropChars, fixed::kOne}, {kDropLines, fixed::kOne}, {kGridStart, fixed::kOne},
                          {kGridIncrement, fixed::kOne}},
                         kArrowUp, kArrowDown);
      if constexpr (build::kHost6) ContractTextEditFields(pane::kParagraph);
      p->result = 1;
      return 0;
    case wapmsg::kItemHit: {
      Str255 empty;
      pstr::Clear(empty);
      // For a chosen row, p->item holds the id of a list, not a dialog item number, so this case
      // must be split off before the switch on item numbers.
      if (p->eventKind == wapevent::kListRowChosen) {
        if (p->item == g_itemid_paragraphhandjlist) HandleHandJPopUpSelection(p->item, p->row);
        if (p->item == g_itemid_paragraphtablist) HandleTabsPopUpSelection(p->item, p->row);
      } else {
        switch (p->item) {
          case kHJAnchor:
          case kTabsAnchor:
            // The popup opens on the mouse-down event alone, so other events on the same anchor do
            // not open it again.
            if (p->eventKind != wapevent::kMouseDown) break;
            RemoveAnyFieldFocus();
            if (p->item == kHJAnchor) {
              // Refilled at each opening, so the rows match the H&J sets the project has at that
              // moment.
              LoadHandJListToPopUp(g_itemid_paragraphhandjlist);
              DisplayDynamicPopUp(g_itemid_paragraphhandjlist, kHJAnchor);
            } else {
              LoadTabListToPopUp(g_itemid_paragraphtablist);
              DisplayDynamicPopUp(g_itemid_paragraphtablist, kTabsAnchor);
            }
            break;
          case kDropCaps:
          case kKeepTogether:
          case kAllLines:
          case kStartEnd:
          case kOption1:
          case kOption2:
            RemoveAnyFieldFocus();
            // These clicks carry no value: ApplyParagraphChange works out the new state from the
            // item and the paragraph's current format.
            ApplyParagraphChange(p->item, empty, 0);
            XTCall<xtxddev::DrawItem>(p->item);
            break;
          case kDropChars:
          case kDropLines:
          case kKeepStart:
          case kKeepEnd:
          case kGridStart:
          case kGridIncrement:
            // Keys in a field go to the shared key handler; nothing is applied to the text from
            // this case.
            HandleRawKeyInTextField(p);
            break;
          case kArrowUp:
          case kArrowDown:
            HandleClickOnArrow(p->item == kArrowUp ? 1 : 0);
            break;
          default:
            break;
        }
      }
      // Reached after every item hit, including those the switch ignores.
      G_CURSTATE.suppressCount = 2;
      return 0;
    }
    default:
      if (HandleFieldMessage(p)) return 0;
      if (!HandlePaneMessage(p, pane::kParagraph)) p->result = 0;
      return 0;
  }
}

// Without a text selection the value fields are hidden, the controls are disabled and no text is
// read. Otherwise everything is enabled first and the later steps take back what does not apply.
// Both ways out call RedrawDialog to follow the HoldDrawing at the top.
void UpdateParagraphTab() {
  XTCall<xtxdcore::HoldDrawing>();
  if (!SelectionIsText()) {
    SetStates({kHJ, kDropChars, kDropLines, kKeepStart, kKeepEnd, kTabs, kGridStart, kGridIncrement},
              itemstate::kHidden);
    SetStates({kHJAnchor, kDropCaps, kKeepTogether, kAllLines, kStartEnd, kOption1, kOption2, 17, 18, kTabsAnchor, 21,
               22, 24},
              itemstate::kDisabled);
    XTCall<xtxdcore::RedrawDialog>();
    return;
  }
  // Items 17 and 18 are left out because ShowDropCaps sets them in either of its cases.
  SetStates({1, 2, 3, 4, 5, 8, 9, 10, 12, 13, 14, 15, 19, 20, 21, 22, 23, 24, 25}, itemstate::kEnabled);
  // Must come after the general enabling above, which would otherwise bring back the H&J, tab and
  // second option items in a document that is not a print document.
  if (!IsPrintDoc()) {
    SetStates({kHJ, kTabs}, itemstate::kHidden);
    SetStates({kHJAnchor, kOption2, kTabsAnchor}, itemstate::kDisabled);
  }
  XTCall<xtbox::PrepareBox>(boxid{G_DOCSTATUS.box});
  // One reading of the selection and format serves the H&J, drop cap, keep-lines and option
  // helpers, so they all describe the same moment; ShowTabs queries the selection again for
  // itself.
  const Selection s = CurrentSelection();
  const Format f = ReadFormat(s.text);
  ShowHJ(s);
  ShowDropCaps(f);
  ShowKeepLines(f);
  ShowOption(kOption1, (f.flags & paraattr::kOption1Bit) != 0);
  ShowOption(kOption2, (f.flags & paraattr::kOption2Bit) != 0);
  ShowTabs();
  ShowGrid();
  XTCall<xtxdcore::RedrawDialog>();
}

void ApplyParagraphChange(int32_t item, const Str255&, Fixed value) {
  if (!SelectionIsText()) return;
  // A field that showed mixed and was left as it was changes nothing.
  if (IsFieldItem(item) && value == kMixedFieldValue) return;
  XTCall<xtbox::PrepareBox>(boxid{G_DOCSTATUS.box});
  // Grid changes leave before the undo record is opened and are not rounded to whole numbers.
  if (item == kGridStart || item == kGridIncrement) {
    ApplyGrid(item, value);
    return;
  }
  const Selection s = CurrentSelection();
  // Read before anything is written: the toggles below, and the drop cap defaults, are decided
  // from this earlier state.
  const Format f = ReadFormat(s.text);
  // The switch must not return early, since EndUndoRecord below has to close this record.
  XTCall<xtundo::BeginUndoRecord>(kUndoParagraph, int32_t{0});
  // Used by the count fields: 3.0 arrives as 0x30000 and becomes 3, and 2.5 (0x28000) rounds up to
  // 3. It has no meaning for an H&J id, which arrives unscaled.
  const int32_t n = WholeNumber(value);
  auto set = [&](int16_t attribute, int32_t v) { setparafmt(s.text, attribute, v); };
  switch (item) {
    case kHJ:
      // The id in value is written as it is, over the selected range; the other cases go through
      // setparafmt, which is given no range.
      XTCall<xtgetsettext::SetParaAttribute>(s.text, s.start, s.end, textattr::kHJ, value, int32_t{0});
      break;
    case kDropCaps:
      // Drop caps count as on only if both numbers are set. With 0 characters and 3 lines, a click
      // therefore switches them on, giving 1 and 3.
      if (f.dropChars != 0 && f.dropLines != 0) {
        set(paraattr::kDropCapChars, 0);
        set(paraattr::kDropCapLines, 0);
      } else {
        set(paraattr::kDropCapChars, 1);
        set(paraattr::kDropCapLines, 3);
      }
      break;
    case kDropChars:
      set(paraattr::kDropCapChars, n);
      // A drop cap needs both numbers. Entering 5 characters where there was none gives 5
      // characters over 3 lines.
      if (f.dropLines == 0) set(paraattr::kDropCapLines, 3);
      break;
    case kDropLines:
      set(paraattr::kDropCapLines, n);
      // The reverse case: entering 4 lines where there was no drop cap gives 1 character over 4
      // lines.
      if (f.dropChars == 0) set(paraattr::kDropCapChars, 1);
      break;
    case kKeepTogether:
      set(paraattr::kKeepTogether, (f.flags & paraattr::kKeepTogetherBit) != 0 ? 0 : 1);
      break;
    // This and the next case set a fixed value instead of toggling, so clicking the choice that is
    // already marked leaves it as it is.
    case kAllLines:
      set(paraattr::kAllLines, 1);
      break;
    case kStartEnd:
      set(paraattr::kAllLines, 0);
      break;
    case kKeepStart:
      set(paraattr::kKeepStart, n);
      break;
    case kKeepEnd:
      set(paraattr::kKeepEnd, n);
      break;
    case kOption1:
      set(paraattr::kOption1, (f.flags & paraattr::kOption1Bit) != 0 ? 0 : 1);
      break;
    case kOption2:
      set(paraattr::kOption2, (f.flags & paraattr::kOption2Bit) != 0 ? 0 : 1);
      break;
    case kRemoveTabs:
      // Tab set 0 is the layout's first set of stops: no tab set is -1.
      set(textattr::kTabSet, -1);
      break;
    default:
      break;
  }
  RedrawTextKeepingSelection(s.start, s.end);
  XTCall<xtundo::EndUndoRecord>();
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
  GetDocStatus();
  UpdatePalette();
}

// Row 0 is the command, row 1 the separator and the sets follow from row 2.
// HandleHandJPopUpSelection relies on this layout.
void LoadHandJListToPopUp(XDListID list) {
  MyEmptyPopUp(list);
  Str255 text;
  GetQuarkString(text, 6);
  pstr::Append(text, "...");
  AddTextOnlyRow(list, text, metastyle::kCommandRow);
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  XTAssetSet set = ProjectSet();
  for (int32_t i = 0; i < XTCall<xthandj::CountHJs>(); ++i) {
    int32_t id = -1;
    Str255 name;
    pstr::Clear(name);
    if (XTCall<xtxas::GetAssetId>(set, assetkind::kHJs, i, &id) == 0 && id != -1) HJName(set, id, name);
    // A row is added even when the set's id or name cannot be read, so that the rows after it keep
    // matching their set index.
    AddTextOnlyRow(list, name, metastyle::kValueRow);
  }
}

// Turns a row back into a set: row 5 is the set at index 3. Row 1, the separator, and negative
// rows are ignored, and so is a set whose id cannot be read.
void HandleHandJPopUpSelection(XDListID, int32_t row) {
  if (row == 0) {
    PerformMenuAction(3, 216);
    return;
  }
  if (row < 2) return;
  int32_t id = -1;
  if (XTCall<xtxas::GetAssetId>(ProjectSet(), assetkind::kHJs, row - 2, &id) != 0 || id == -1) return;
  Str255 empty;
  pstr::Clear(empty);
  // The id travels in the Fixed parameter as a plain integer; scaling it by 65536 would select a
  // different set.
  ApplyParagraphChange(kHJ, empty, id);
}

void LoadTabListToPopUp(XDListID list) {
  MyEmptyPopUp(list);
  const Selection s = CurrentSelection();
  Str255 text;
  // The wording and number of the commands depend on the build: hosts 6 and 7 get a second, delete
  // row, the others only the edit row.
  if constexpr (build::kHost6) {
    pstr::Clear(text);
    GetQuarkString(text, kWordTabs, kHostTabWords);
    pstr::Append(text, "...");
  } else if constexpr (build::kHost7) {
    pstr::Assign(text, "Edit Tabs\xC9");  // the single ellipsis character
  } else {
    pstr::Assign(text, "Edit Tabs...");
  }
  AddRowWithStringToList(list, text, metastyle::kCommandRow);
  if constexpr (build::kHost6) {
    GETSTRING(text, kStringDeleteTabs, 255);
    AddRowWithStringToList(list, text, metastyle::kCommandRow);
  } else if constexpr (build::kHost7) {
    pstr::Assign(text, "Delete All Tabs");
    AddRowWithStringToList(list, text, metastyle::kCommandRow);
  }
  const int16_t index = G_CURSTATE.tabSetIndex;
  // With no tab set or a mixed one there are no stops to list, and the popup ends after the
  // commands, without a separator.
  if (index < 0) return;
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  xttabsetrec set{0, nullptr};
  if constexpr (build::kHost6) {
    // The host-6 build reads the set through the legacy tab-spec call.
    if (gettabspec(s.text, index, &set) != 0 || set.tabs == nullptr) return;
  } else {
    XTTabSets sets = nullptr;
    XTCall<xtgetsettext::GetStoryTabSets>(s.text, &sets);
    if (XTCall<xtgetsettext::GetTabSet>(sets, index, &set) != 0 || set.tabs == nullptr) return;
  }
  const int32_t bytes = XTCall<xtmemory::GetHandleSize>(set.tabs);
  // The stored count is limited to the entries the handle can hold: a count of 5 with room for 3
  // lists 3, so the loop does not read past the data.
  const int32_t count = std::min<int32_t>(set.count, bytes / kTabEntrySize);
  const uint8_t* data = XTCall<xtmemory::HandleData>(set.tabs);
  for (int32_t i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i) * kTabEntrySize;
    Str255 position;
    // Within an entry the 32-bit position is at offset 12 and the 16-bit kind, read below for the
    // icon, at offset 0.
    val2strbufEX(byterec::Load<int32_t>(data, at + 12), kUnitHorizontal, position);
    XDMetaList display = nullptr;
    // A stop whose display list cannot be made is left out, and the loop goes on with the next
    // one.
    if (XTCall<xtxmetalist::NewMetaList>(&display) != 0 || display == nullptr) continue;
    XTCall<xtxmetalist::AddIconElement>(display, kMetaListGroup, int32_t{0}, TabIcon(byterec::Load<int16_t>(data, at)));
    xml_inserttext(display, kMetaListGroup, int32_t{0}, metastyle::kValueRow, int32_t{0}, position);
    int32_t row = -1;
    XTCall<xtxdctllst::AddRow>(list, listrow::kAtEnd, &row);
    XTCall<xtxdctllst::SetRowDisplayList>(list, row, display);
  }
  // Disposed only after the loop, because data points into this handle.
  XTCall<xtmemory::DisposeHandle>(set.tabs);
}

void HandleTabsPopUpSelection(XDListID, int32_t row) {
  if (row == 0) PerformMenuAction(4, 318);
  // Row 1 means delete only in the icon builds. Rows that list the stops are for information:
  // choosing one does nothing.
  if (kIconChoices && row == kDeleteTabsRow) {
    Str255 empty;
    pstr::Clear(empty);
    ApplyParagraphChange(kRemoveTabs, empty, 0);
  }
}

int16_t GetSelectionParaTabIndex() {
  const Selection s = CurrentSelection();
  // Starts as "none", so a query that writes nothing reads as no tab set rather than as set 0.
  int16_t index = -1;
  XTCall<xtgetsettext::GetParaAttribute>(s.text, s.start, s.end, textattr::kTabSet, static_cast<void*>(&index),
                                         nullptr);
  return index < -1 ? kMixedTabSet : index;
}

int16_t GetTabCountByTabIndex(int16_t index) {
  XTTabSets sets = nullptr;
  XTCall<xtgetsettext::GetDocumentTabSets>(CurrentDocValue(), &sets);
  xttabsetrec set{0, nullptr};
  if (XTCall<xtgetsettext::GetTabSet>(sets, index, &set) != 0) return 0;
  int16_t count = set.count;
  // Applies the same limit as the popup, so the label and the list count alike. The size has to be
  // taken before the handle is disposed; without a handle the stored count is returned unchanged.
  if (set.tabs != nullptr) {
    count = static_cast<int16_t>(
        std::min<int32_t>(count, XTCall<xtmemory::GetHandleSize>(set.tabs) / kTabEntrySize));
    XTCall<xtmemory::DisposeHandle>(set.tabs);
  }
  return count;
}
