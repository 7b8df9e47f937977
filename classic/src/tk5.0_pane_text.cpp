/*
 * Shows and changes the character and paragraph formatting of the selected text. UpdateTextTab
 * reads the selection, or merges the values of the hilited cells, into the fields and keeps the
 * colour and style ids in G_CURSTATE, where the popups find their current entry. Wap_Text rebuilds
 * a popup each time it opens and passes the chosen row to a handler. Font and style choices go
 * through ApplyTextChange, which wraps the host calls in undo records and then reads the status
 * again. LoadStylesList and HandleStyleSheetPopUpSelection share a fixed row order and must be
 * changed together.
 */
#include "classic/src/tk5.0_pane_text.h"

#include <cstring>
#include <string>
#include <vector>

#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/editions/tk3.2_shell.h"
#include "classic/editions/tk4.01_shell.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_color.h"
#include "classic/src/tk5.0_fields.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_style_sheets.h"
#include "classic/src/tk5.0_tabs.h"
#include "platform/carbon/Fonts.h"
#include "platform/carbon/Sound.h"
#include "sdk/byte_record.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/other_xtensions.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/strings.h"
#include "sdk/calls/text_formatting.h"
#include "sdk/glue/LegacyDocWrappers.h"
#include "sdk/glue/LegacyTextWrappers.h"
#include "sdk/glue/xtglue.h"

XDListID g_itemid_typecolorlist = -1;
XDListID g_itemid_parastylelist = -1;
XDListID g_itemid_charstylelist = -1;
XDListID g_itemid_fontslist = -1;

namespace {

using namespace textitem;

constexpr int16_t kUnitPercent = 101, kUnitHorizontal = 115, kUnitVertical = 116, kUnitShift = 117;
constexpr int16_t kUndoFont = 5, kUndoText = 6, kUndoParagraph = 7;
constexpr int32_t kIconItem = 324, kDividerItem = 68;
// The older hosts' edit-field style and error code; host 7 makes the popup anchors icon items.
constexpr int32_t kFieldStyle = build::kHost7 ? 3 : build::kHost6 ? 2 : 16403;
constexpr int32_t kFieldError = build::kOlderHost ? 27 : 26;

void Declare() {
  // As fractions of one, the scale runs from 25% to 400% and the shade from 0 to 100%. Shift and
  // first-line indent may be negative; 0x80000001 is the lowest value whose negative still fits in
  // 32 bits, which matters because the shift's sign is reversed on its way to and from the text.
  const struct {
    int32_t item, places;
    int16_t unit;
    Fixed min, max;
  } fields[] = {
      {kScale, 11, kUnitPercent, fixed::kOne / 4, fixed::kOne * 4},
      {kShift, 0, kUnitShift, static_cast<Fixed>(0x80000001u), fixed::kMax},
      {kShade, 11, kUnitPercent, 0, fixed::kOne},
      {kLeftIndent, 0, kUnitHorizontal, 0, fixed::kMax},
      {kFirstIndent, 0, kUnitHorizontal, static_cast<Fixed>(0x80000001u), fixed::kMax},
      {kRightIndent, 0, kUnitHorizontal, 0, fixed::kMax},
      {kSpaceBefore, 0, kUnitVertical, 0, fixed::kMax},
      {kSpaceAfter, 0, kUnitVertical, 0, fixed::kMax},
  };
  for (const auto& f : fields) {
    XTCall<xtxdctledt::DeclareEditField>(f.item, kFieldStyle, f.places, int32_t{f.unit}, f.min, f.max, kFieldError);
  }
  XTCall<xtxdctltxt::DeclareStaticText>(kColour, int32_t{0x809});
  XTCall<xtxdctltxt::DeclareStaticText>(kParaStyle, int32_t{9});
  XTCall<xtxdctltxt::DeclareStaticText>(kCharStyle, int32_t{9});
  XTCall<xtxdctltxt::DeclareStaticText>(int32_t{27}, int32_t{1});
  // The four anchors are icon items on host 7 and buttons elsewhere, but their item numbers stay
  // the same, so the message code needs no such split.
  for (int32_t anchor : {kColourAnchor, kParaStyleAnchor, kCharStyleAnchor, kFontAnchor}) {
    if constexpr (build::kHost7) {
      XTCall<xtxdctlssi::DeclareSSI>(anchor, kIconItem, int32_t{0}, int32_t{0});
    } else {
      XTCall<xtxdctlpcb::DeclarePCB>(anchor, int32_t{0}, int32_t{138}, int32_t{0});
    }
  }
  for (int32_t icon : {11, 32, 15, 16, 17, 18, 19, 25, 26}) {
    XTCall<xtxdctlssi::DeclareSSI>(icon, kIconItem, int32_t{0}, int32_t{0});
  }
  for (int32_t arrow : {kArrowUp, kArrowDown}) {
    XTCall<xtxdctlssi::DeclareSSI>(arrow, build::kHost7 ? kDividerItem : kIconItem, int32_t{0}, int32_t{0});
  }
  for (int32_t divider : {12, 13, 14, 24, 29}) {
    XTCall<xtxdctlssi::DeclareSSI>(divider, kDividerItem, int32_t{0}, int32_t{0});
  }
  const struct {
    int32_t item;
    const char* tip;
  } tips[] = {{kColour, "Text Color"},
              {11, "Horizontal Scale"},
              {32, "Baseline Shift"},
              {15, "Paragraph Left Indent"},
              {16, "Paragraph First Line Indent"},
              {17, "Paragraph Right Indent"},
              {18, "Paragraph Space Before"},
              {19, "Paragraph Space After"},
              {25, "Paragraph Style Sheet"},
              {26, "Character Style Sheet"}};
  if constexpr (!build::kHost6) {
    for (const auto& t : tips) SetControlToolTip(t.item, t.tip);
  }
  // The ids are reset before the host is handed their addresses, so that no id from an earlier
  // declaration is left behind.
  g_itemid_typecolorlist = g_itemid_parastylelist = g_itemid_charstylelist = g_itemid_fontslist = -1;
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_typecolorlist, listflags::kPopup, int32_t{0});
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_parastylelist, listflags::kFlag4, int32_t{0});
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_charstylelist, listflags::kFlag4, int32_t{0});
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_fontslist, build::kHost7 ? listflags::kFlag4 : listflags::kFlag8,
                                         int32_t{0});
}

// "No Style": the older builds take the host's own word.
void NoStyleWord(Str255& text) {
  // The older hosts are asked for their word by two numbers and the others by one. The text is
  // cleared first on the older path, which leaves it empty should the lookup write nothing.
  if constexpr (build::kOlderHost) {
    pstr::Clear(text);
    GetQuarkString(text, 192, 500);
  } else {
    GetQuarkString(text, 1);
  }
}

bool IsPopupAnchor(int32_t item) {
  return item == kColourAnchor || item == kParaStyleAnchor || item == kCharStyleAnchor || item == kFontAnchor;
}

// Fills the pane's entry in the shared field tables, which ties each field to its arrow step and
// its rectangle. The two arrays run in parallel, so a new field needs an entry in both at the same
// place and a higher count.
void InitFieldTable() {
  FieldTable& t = G_CURSTATE.fieldTables[pane::kText];
  const int32_t items[] = {kScale, kShift, kShade, kLeftIndent, kFirstIndent, kRightIndent, kSpaceBefore,
                           kSpaceAfter};
  // Scale and shade are fractions, so their step of one hundredth is about one percent; the other
  // fields step by one whole unit.
  const Fixed steps[] = {fixed::kOne / 100, fixed::kOne, fixed::kOne / 100, fixed::kOne,
                         fixed::kOne,       fixed::kOne, fixed::kOne,       fixed::kOne};
  t.count = 8;
  for (int i = 0; i < 8; ++i) {
    t.items[i] = items[i];
    t.steps[i] = steps[i];
    XTCall<xtxdcore::GetItemRect>(items[i], &t.rects[i]);
  }
  t.upArrow = kArrowUp;
  t.downArrow = kArrowDown;
  // The arrows appear beside a field only while the mouse is over it.
  SetOneSSIItemPictureMetalist(kArrowUp, 26970);
  SetOneSSIItemPictureMetalist(kArrowDown, 26971);
  Hide1Control(kArrowUp);
  Hide1Control(kArrowDown);
}

// What the pane shows, merged over the hilited cells.
struct Shown {
  // Size has no field in this pane; it is carried along because the shift can be turned into
  // points only with it.
  Fixed scale = 0, size = 0, shift = 0, shade = 0;
  int16_t colour = 0;
  Fixed left = 0, first = 0, right = 0, before = 0, after = 0;
};

// Reads whatever is selected at the time of the call, so the caller has to prepare the box and set
// the selection first. Both host records are plain bytes, from which each value is loaded at its
// offset.
Shown Read(XTTextHandle text) {
  xtcharattribs c{};
  XTCall<xtgetsettext::GetSelectionCharAttribs>(text, int32_t{0}, &c, int32_t{0});
  xtparaformat p{};
  getparafmt(text, &p);
  Shown s;
  s.scale = byterec::Load<int32_t>(c.bytes, charblock::kScale);
  s.size = byterec::Load<int32_t>(c.bytes, charblock::kSize);
  s.shift = byterec::Load<int32_t>(c.bytes, charblock::kShift);
  s.shade = byterec::Load<int32_t>(c.bytes, charblock::kShade);
  s.colour = byterec::Load<int16_t>(c.bytes, charblock::kColour);
  s.left = byterec::Load<int32_t>(p.bytes, paraformat::kLeft);
  s.first = byterec::Load<int32_t>(p.bytes, paraformat::kFirst);
  s.right = byterec::Load<int32_t>(p.bytes, paraformat::kRight);
  s.before = byterec::Load<int32_t>(p.bytes, paraformat::kSpaceBefore);
  s.after = byterec::Load<int32_t>(p.bytes, paraformat::kSpaceAfter);
  return s;
}

// Once a value is mixed it stays mixed, since a later real value differs from the marker and sets
// the marker again: sizes 12, 14 and 12 give 12, then mixed, then mixed.
void Merge(Shown& into, const Shown& cell) {
  for (auto field : {&Shown::scale, &Shown::size, &Shown::shift, &Shown::shade, &Shown::left, &Shown::first,
                     &Shown::right, &Shown::before, &Shown::after}) {
    if (into.*field != cell.*field) into.*field = kMixedFieldValue;
  }
  // The colour is a 16-bit index and cannot hold the Fixed marker, so -2 stands for mixed here.
  if (into.colour != cell.colour) into.colour = -2;
}

// The hilited cells' values: each cell's whole text is read, and its selection put back.
Shown ReadHilitedCells() {
  Shown shown;
  bool first = true;
  const int32_t table = G_DOCSTATUS.tableBox;
  int16_t columns = 0, rows = 0;
  XTCall<tablext32::GetTableSize>(table, &columns, &rows);
  for (int16_t r = 0; r < rows; ++r) {
    for (int16_t c = 0; c < columns; ++c) {
      int32_t cell = 0;
      uint8_t hilited = 0;
      if (XTCall<tablext32::GetCell>(table, c, r, &cell) != 0) continue;
      // The flag was set to 0 beforehand, so a cell whose state cannot be read counts as not
      // hilited.
      XTCall<tablext32::IsCellHilited>(cell, &hilited);
      if (hilited == 0) continue;
      XTCall<xtbox::PrepareBox>(boxid{cell});
      XTTextHandle text = nullptr;
      int32_t start = 0, end = 0, length = 0;
      XTCall<xtgetsettext::GetSelection>(boxid{cell}, &text, &start, &end, &length);
      // The attributes are read from the selection, so the cell's whole text, from 0 to its
      // length, has to be selected for the reading.
      XTCall<xtgetsettext::SetSelection>(int32_t{0}, length, int16_t{0});
      const Shown s = Read(text);
      XTCall<xtgetsettext::SetSelection>(start, end, int16_t{0});
      // The first cell is copied rather than merged. Merged into the zeros of a fresh Shown, any
      // value other than 0 would come out as mixed.
      if (first) {
        shown = s;
        first = false;
      } else {
        Merge(shown, s);
      }
    }
  }
  // The box that was current before the walk, not the table, is current again.
  XTCall<xtbox::PrepareBox>(boxid{G_DOCSTATUS.box});
  return shown;
}

// The shift is kept as a fraction of the size with the sign reversed; shown in points, mixed when either is.
Fixed ShiftInPoints(Fixed shift, Fixed size) {
  if (shift == kMixedFieldValue || size == kMixedFieldValue) return kMixedFieldValue;
  // A stored shift of -0.25 at a size of 12 gives -3, shown as 3 points. ApplyTextChange does the
  // reverse when it writes the field.
  return FixNeg(FixMul(shift, size));
}

// The Option key (virtual key 58) is down now.
bool OptionKeyDown() { return IsKeyPressed(58); }

// Asks whether to redefine the style sheet; true on OK.
bool AskToRedefine(const Str255& name) {
  // The alert text is put together from strings: 103, the style's name and 104 form the message,
  // and 78 with 105 the explanation.
  Str255 message, part, explanation;
  GETSTRING(message, 103, 255);
  pstr::Append(message, pstr::View(name));
  GETSTRING(part, 104, 255);
  pstr::Append(message, pstr::View(part));
  GETSTRING(explanation, 78, 255);
  GETSTRING(part, 105, 255);
  pstr::Append(explanation, pstr::View(part));
  return DisplayOKCancelAlert(message, explanation) == 1;
}

void NameOfStyle(int32_t id, bool character, Str255& name) {
  pstr::Clear(name);
  if (character) {
    // The record starts zeroed, so a lookup that fills nothing leads to an empty name and not to
    // stray characters.
    xtcharstylerec r{};
    XTCall<xtxas::GetCharStyleRecord>(XTCall<xtxas::GetProjectAssetSet>(G_DOCSTATUS.projectID), id, &r);
    GetLocalStringFromUniCharString(r.name, static_cast<int32_t>(std::char_traits<char16_t>::length(r.name)), name);
    return;
  }
  xtparastylerec r{};
  XTCall<xtxas::GetParaStyleRecord>(XTCall<xtxas::GetProjectAssetSet>(G_DOCSTATUS.projectID), id, &r);
  // A paragraph style record comes with a handle to its tabs. It is not needed for the name, and
  // whoever fetched the record has to dispose of it, or each lookup would leak one.
  XTCall<xtmemory::DisposeHandle>(r.tabs);
  GetLocalStringFromUniCharString(r.name, static_cast<int32_t>(std::char_traits<char16_t>::length(r.name)), name);
}

// The caller owns the returned string and has to release it, as AddTextRow does right after
// setting the row's text.
QXStringRef HostString(const std::string& bytes) {
  Str255 s;
  pstr::Assign(s, bytes);
  return HostStringOf(s);
}

int32_t AddTextRow(XDListID list, const std::string& text) {
  int32_t row = -1;
  XTCall<xtxdctllst::AddRow>(list, listrow::kAtEnd, &row);
  QXStringRef s = HostString(text);
  XTCall<xtxdctllst::SetRowText>(list, row, s);
  XTCall<qxstring::Release>(s);
  return row;
}

// Asks the host for the current project instead of using the project id in G_DOCSTATUS.
XTAssetSet ProjectSet() {
  int32_t project = 0;
  XTCall<xtproject::GetCurProjectID>(&project);
  return XTCall<xtxas::GetProjectAssetSet>(project);
}

// The host builds the row's display list from the name and the style constant, with kindArgument 1
// for character styles and 0 for paragraph styles. The string is needed just for that call and is
// released before the row is added.
void AddStyleRow(XDListID list, int16_t kindArgument, int32_t style, const Str255& name) {
  QXStringRef s = HostStringOf(name);
  XDMetaList display = nullptr;
  XTCall<xtstyle::StyleSheetDisplayList>(kindArgument, int16_t(style), s, &display);
  XTCall<qxstring::Release>(s);
  int32_t row = -1;
  XTCall<xtxdctllst::AddRow>(list, listrow::kAtEnd, &row);
  XTCall<xtxdctllst::SetRowDisplayList>(list, row, display);
}

// The row order is a contract with HandleStyleSheetPopUpSelection: 0 edits the style sheets, 1
// redefines, 2 applies the style again after No Style, 3 is the separator, 4 is No Style, and the
// styles follow from 5 in the order of the host's index.
void LoadStylesList(XDListID list, bool character) {
  const int16_t kind = character ? assetkind::kCharStyles : assetkind::kParaStyles;
  const int16_t kindArgument = character ? 1 : 0;
  const int32_t shown = static_cast<int32_t>(character ? G_CURSTATE.charStyle : G_CURSTATE.paraStyle);
  const bool local = (character ? G_CURSTATE.charLocal : G_CURSTATE.paraLocal) != 0;
  MyEmptyPopUp(list);
  Str255 text;
  pstr::Assign(text, "Edit Style Sheets...");
  AddRowWithStringToList(list, text, metastyle::kCommandRow);
  GETSTRING(text, 34, 255);
  AddRowWithStringToList(list, text, metastyle::kCommandRow);
  GETSTRING(text, 68, 255);
  AddRowWithStringToList(list, text, metastyle::kCommandRow);
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});

  XTAssetSet set = nullptr;
  bool fromDefault = false;
  const int16_t doc = XTCall<xtdoc::GetCurDocID>();
  if (doc != 0) {
    DocRef ref = nullptr;
    XTCall<xtdoc::GetDocRef>(XTCall<xtdoc::GetDocValue>(doc), &ref);
    set = XTCall<xtxas::GetDocumentAssetSet>(ref);
  }
  // Without a document, or when the document has no set, the count comes from the default set. The
  // flag remembers this, because the default set is released at the end and a document's set is
  // not.
  if (set == nullptr) {
    set = XTCall<xtxas::GetDefaultAssetSet>();
    fromDefault = true;
  }
  const int32_t count = XTCall<xtxas::CountAssets>(set, kind);
  NoStyleWord(text);
  AddStyleRow(list, kindArgument, metastyle::kNoneRow, text);
  for (int32_t i = 0; i < count; ++i) {
    Str255 name;
    if (character) {
      xtcharstylerec r;
      // The record is filled by index, and index i ends up in row i + 5, the offset used again
      // below and in the selection handler.
      MyGetCharStyleByIndex(i, &r);
      GetLocalStringFromUniCharString(r.name, static_cast<int32_t>(std::char_traits<char16_t>::length(r.name)), name);
    } else {
      xtparastylerec r;
      MyGetParaStyleByIndex(i, &r);
      XTCall<xtmemory::DisposeHandle>(r.tabs);
      GetLocalStringFromUniCharString(r.name, static_cast<int32_t>(std::char_traits<char16_t>::length(r.name)), name);
    }
    AddStyleRow(list, kindArgument, metastyle::kValueRow, name);
  }
  // With No Style (0) or one of the two negative ids there is no single style to redefine or apply
  // again, so rows 1 and 2 are disabled. No Style is checked in row 4; for the negative ids no row
  // is checked.
  if (shown == -1 || shown == -2 || shown == 0) {
    XTCall<xtxdctllst::CheckRow>(list, shown == 0 ? int32_t{4} : listrow::kNone);
    XTCall<xtxdctllst::EnableRow>(list, int32_t{2}, int32_t{0});
    XTCall<xtxdctllst::EnableRow>(list, int32_t{1}, int32_t{0});
  } else {
    int32_t row = 5;
    XTAssetSet project = ProjectSet();
    for (int32_t i = 0; i < count; ++i) {
      int32_t id = -1;
      XTCall<xtxas::GetAssetId>(project, kind, i, &id);
      // The popup shows names while the pane remembers an id, so the index is found by comparing
      // ids. A match at index 3 checks row 8.
      if (id == shown) {
        row = i + 5;
        break;
      }
    }
    XTCall<xtxdctllst::CheckRow>(list, row);
    // Redefining the style or applying it afresh makes a difference just when the selection
    // carries formatting of its own, so both rows follow the flag that SetOneStyleSheetField
    // stored.
    XTCall<xtxdctllst::EnableRow>(list, int32_t{2}, int32_t{local ? 1 : 0});
    XTCall<xtxdctllst::EnableRow>(list, int32_t{1}, int32_t{local ? 1 : 0});
  }
  if (fromDefault) XTCall<xtxas::ReleaseAssetSet>(set);
}

// An id of 0 means No Style. The paragraph argument is 1 for a paragraph style and 0 for a
// character style.
void ApplyStyle(int32_t id, int16_t paragraph, XTTextHandle text) {
  XTCall<xtstyle::ApplyStyleSheet>(id, paragraph, int16_t{1}, text);
}

}  // namespace

// Handles one dialog message and reports through the result field: 1 after declaring and init, 0
// when neither the field code nor the pane code took the message.
int32_t Wap_Text(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kDeclare:
      Declare();
      p->result = 1;
      return 0;
    case wapmsg::kInit:
      SetControlStyleWithOSCalls();
      // The field table is filled before host 6 contracts the fields, so the rectangles read for
      // it are those from before the contraction.
      InitFieldTable();
      if constexpr (build::kHost6) ContractTextEditFields(pane::kText);
      p->result = 1;
      return 0;
    case wapmsg::kItemHit:
      // The test covers shade, indents and spacing as one range and relies on their item numbers
      // lying together from kShade to kSpaceAfter.
      if (p->item == kScale || p->item == kShift || (p->item >= kShade && p->item <= kSpaceAfter)) {
        HandleRawKeyInTextField(p);
      } else if (p->item == kArrowUp || p->item == kArrowDown) {
        HandleClickOnArrow(p->item == kArrowUp ? 1 : 0);
      } else if (p->eventKind == wapevent::kMouseDown || (build::kHost6 && IsPopupAnchor(p->item))) {
        // Host 6 opens a popup on any event on its anchor, once the field focus is gone.
        if constexpr (build::kHost6) RemoveWindowsFieldFocus();
        switch (p->item) {
          case kColourAnchor:
            // Each list is loaded just before it opens, so it shows the fonts, styles and colours
            // of that moment, with the check mark taken from G_CURSTATE.
            LoadColorListToPopUp(g_itemid_typecolorlist, 0, G_CURSTATE.textColor);
            DisplayDynamicPopUp(g_itemid_typecolorlist, kColourAnchor);
            break;
          case kParaStyleAnchor:
            LoadParaStylesList(g_itemid_parastylelist);
            DisplayDynamicPopUp(g_itemid_parastylelist, kParaStyleAnchor);
            break;
          case kCharStyleAnchor:
            LoadCharStylesList(g_itemid_charstylelist);
            DisplayDynamicPopUp(g_itemid_charstylelist, kCharStyleAnchor);
            break;
          case kFontAnchor:
            LoadFontsPopUp(g_itemid_fontslist);
            DisplayDynamicPopUp(g_itemid_fontslist, kFontAnchor);
            break;
          default:
            break;
        }
      } else if (p->eventKind == wapevent::kListRowChosen) {
        // List ids are given out when the pane is declared, so they cannot be case labels and are
        // compared one by one.
        if (p->item == g_itemid_typecolorlist) HandleColorPopUpSelection(p->item, p->row);
        if (p->item == g_itemid_parastylelist) HandleStyleSheetPopUpSelection(p->item, p->row, 0);
        if (p->item == g_itemid_charstylelist) HandleStyleSheetPopUpSelection(p->item, p->row, 1);
        if (p->item == g_itemid_fontslist) HandleFontsPopUpSelection(p->item, p->row);
      }
      G_CURSTATE.suppressCount = 2;
      return 0;
    default:
      if (HandleFieldMessage(p)) return 0;
      if (!HandlePaneMessage(p, pane::kText)) p->result = 0;
      return 0;
  }
}

// Sets the item states first and then the values. Selected text is read directly and hilited text
// cells are merged; any other selection hides the fields, disables the labels and returns before a
// text call is made.
void UpdateTextTab() {
  const int16_t code = G_DOCSTATUS.context;
  const bool text = SelectionIsText(code);
  const bool cells = code == context::kCellsAllText;
  if (!text && !cells) {
    SetItemsState({1, 2, 3, 5, 6, 7, 8, 9, 10, 20, 22}, itemstate::kHidden);
    SetItemsState({4, 21, 23, 28, 11, 15, 16, 17, 18, 19, 25, 26, 27, 32}, itemstate::kDisabled);
    return;
  }
  SetItemsState({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 19, 27, 28, 32}, itemstate::kEnabled);
  if (text) {
    SetItemsState({20, 21, 22, 23, 25, 26}, itemstate::kEnabled);
  } else {
    // The style fields are not filled for hilited cells, so they are hidden and their labels and
    // anchors disabled.
    SetItemsState({20, 22}, itemstate::kHidden);
    SetItemsState({21, 23, 25, 26}, itemstate::kDisabled);
  }
  // Scale and baseline shift are print-only.
  if (!IsPrintDoc()) {
    SetItemsState({kScale, kShift}, itemstate::kHidden);
    SetItemsState({11, 32}, itemstate::kDisabled);
  }
  Shown shown;
  if (text) {
    const boxid box = G_DOCSTATUS.box;
    XTCall<xtbox::PrepareBox>(box);
    XTTextHandle story = nullptr;
    int32_t start = 0, end = 0, length = 0;
    XTCall<xtgetsettext::GetSelection>(box, &story, &start, &end, &length);
    shown = Read(story);
  } else {
    shown = ReadHilitedCells();
  }
  SetOneFixedField(kScale, shown.scale, kUnitPercent);
  SetOneFixedField(kShift, ShiftInPoints(shown.shift, shown.size), kUnitShift);
  // Kept for the colour popup, which is given this value when it opens.
  G_CURSTATE.textColor = shown.colour;
  SetOneColorField(kColour, shown.colour);
  SetOneFixedField(kShade, shown.shade, kUnitPercent);
  SetOneFixedField(kLeftIndent, shown.left, kUnitHorizontal);
  SetOneFixedField(kFirstIndent, shown.first, kUnitHorizontal);
  SetOneFixedField(kRightIndent, shown.right, kUnitHorizontal);
  SetOneFixedField(kSpaceBefore, shown.before, kUnitVertical);
  SetOneFixedField(kSpaceAfter, shown.after, kUnitVertical);
  // Hilited cells stop here, and the style ids in G_CURSTATE keep their earlier values.
  if (!text) return;
  int32_t para = -1, chars = -1;
  GetSelectionParaStyle(&para);
  GetSelectionCharStyle(&chars);
  // The ids are stored unsigned and cast back when read, so -1 and -2 survive the round trip and
  // can still be told from real styles.
  G_CURSTATE.paraStyle = static_cast<uint32_t>(para);
  G_CURSTATE.charStyle = static_cast<uint32_t>(chars);
  SetOneStyleSheetField(kParaStyle, para, 0);
  SetOneStyleSheetField(kCharStyle, chars, 1);
}

// Makes one change to the selection and refreshes the palette. The item number chooses both the
// attribute and the kind of undo record, and the value is a Fixed for the number fields but a
// plain id for colour, font and styles.
void ApplyTextChange(int32_t item, const Str255&, Fixed value) {
  const int16_t code = G_DOCSTATUS.context;
  const bool cells = code == context::kCellsAllText;
  if (!SelectionIsText(code) && !cells) return;
  // A field that shows mixed and was left as it was changes nothing.
  if (item >= kScale && item <= kSpaceAfter && value == kMixedFieldValue) return;
  const boxid box = G_DOCSTATUS.box;
  XTTextHandle text = nullptr;
  int32_t start = 0, end = 0, length = 0;
  // Before the change the current cell's whole text is selected. The second GetSelection below
  // then reads this wider range, so start and end cover the entire text.
  if (cells) {
    XTCall<xtbox::PrepareBox>(box);
    XTCall<xtgetsettext::GetSelection>(box, &text, &start, &end, &length);
    XTCall<xtgetsettext::SetSelection>(int32_t{0}, length, int16_t{0});
  }
  XTCall<xtbox::PrepareBox>(box);
  XTCall<xtgetsettext::GetSelection>(box, &text, &start, &end, &length);
  xtcharattribs attrs{};
  XTCall<xtgetsettext::GetSelectionCharAttribs>(text, int32_t{0}, &attrs, int32_t{0});
  // The size is needed for the shift, which is stored relative to it. ApplyTextChange refuses a
  // mixed size or one of 0 or less, so the division below has one valid divisor.
  const Fixed size = byterec::Load<int32_t>(attrs.bytes, charblock::kSize);
  if (item == kShift && (size == kMixedFieldValue || size <= 0)) {
    platform::carbon::SysBeep(5);  // no one shift in points fits several sizes
    return;
  }
  auto begin = [](int16_t kind) { XTCall<xtundo::BeginUndoRecord>(kind, int32_t{0}); };
  // Has to equal the number of undo records begun in the switch, because the loop at the end
  // closes exactly this many.
  int records = 1;
  switch (item) {
    case kScale: {
      // The lowest bit of this flag word says that the text is scaled vertically. The value then
      // goes to attribute -113 instead of -104, so the field changes the direction already in use.
      const bool vertical = (byterec::Load<uint16_t>(attrs.bytes, charblock::kFlagsA) & 1) != 0;
      begin(kUndoText);
      xesetattrib(vertical ? -113 : -104, value);
      break;
    }
    case kShift:
      begin(kUndoText);
      // The reverse of ShiftInPoints: 3 points at a size of 12 are stored as -0.25.
      xesetattrib(-110, FixNeg(FixDiv(value, size)));
      break;
    case kColour:
      begin(kUndoText);
      // Colour values are plain 16-bit indexes passed in a Fixed parameter, not scaled numbers, so
      // a narrowing cast is enough.
      xesetattrib(-105, static_cast<int16_t>(value));
      break;
    case kShade:
      begin(kUndoText);
      xesetattrib(-107, value);
      break;
    case kLeftIndent:
    case kFirstIndent:
    case kRightIndent:
    case kSpaceBefore:
    case kSpaceAfter: {
      const int16_t number = item == kLeftIndent    ? textattr::kLeftIndent
                             : item == kFirstIndent ? textattr::kFirstIndent
                             : item == kRightIndent ? textattr::kRightIndent
                             : item == kSpaceBefore ? textattr::kSpaceBefore
                                                    : textattr::kSpaceAfter;
      begin(kUndoParagraph);
      setparafmt(text, number, value);
      break;
    }
    case kParaStyle:
    case kParaStyleAfterNoStyle:
      // A paragraph style affects paragraphs and characters alike, so two records are opened, and
      // the count is raised to close both.
      begin(kUndoParagraph);
      begin(kUndoText);
      records = 2;
      // Applying No Style first means the chosen style goes onto text that no longer has one. The
      // popup's row 2 asks for this through its own item number, and holding Option does the same
      // for any style.
      if (item == kParaStyleAfterNoStyle || OptionKeyDown()) ApplyStyle(0, 1, text);
      ApplyStyle(value, 1, text);
      break;
    case kCharStyle:
    case kCharStyleAfterNoStyle:
      begin(kUndoText);
      if (item == kCharStyleAfterNoStyle || OptionKeyDown()) ApplyStyle(0, 0, text);
      ApplyStyle(value, 0, text);
      break;
    case kFont:
      begin(kUndoFont);
      xesetattrib(-101, static_cast<int16_t>(value));
      break;
    default:
      // Leaves before a record has been begun, so no open undo record stays behind for an unknown
      // item.
      return;
  }
  if (item <= kSpaceAfter || item == kFont) {
    // The selection is collapsed to its start while the text is redrawn and then set to the full
    // range again, so the user's selection is still there afterwards.
    XTCall<xtgetsettext::SetSelection>(start, start, int16_t{0});
    XTCall<xttext::RedrawText>(int16_t{1});
    XTCall<xtgetsettext::SetSelection>(start, end, int16_t{1});
  }
  for (int i = 0; i < records; ++i) XTCall<xtundo::EndUndoRecord>();
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
  // The status has to be read before the palette is updated, since the pane takes its selection
  // data from G_DOCSTATUS.
  GetDocStatus();
  UpdatePalette();
}

// Builds two groups under disabled heading rows: the fonts the document uses, then the installed
// families that pass the tests below. The second group is not compared with the first, so a font
// in use can appear in both.
void LoadFontsPopUp(XDListID list) {
  MyEmptyPopUp(list);
  std::vector<std::string> listed;
  // The names are remembered as they are added, headings included, so that the loop over the used
  // fonts can drop duplicates.
  auto add = [&](const std::string& name, bool enabled) {
    const int32_t row = AddTextRow(list, name);
    if (!enabled) XTCall<xtxdctllst::EnableRow>(list, row, int32_t{0});
    listed.push_back(name);
  };
  add("Fonts Used in Document:", false);
  XTHandle used = XTCall<xtfont::GetUsedFonts>();
  const int32_t bytes = used != nullptr ? XTCall<xtmemory::GetHandleSize>(used) : 0;
  const uint8_t* data = used != nullptr ? XTCall<xtmemory::HandleData>(used) : nullptr;
  // Each entry takes 4 bytes, with the font id in the first two. The bound drops an incomplete
  // entry at the end: 10 bytes give two entries, at 0 and 4. A null handle gives null data and no
  // pass at all.
  for (int32_t at = 0; data != nullptr && at + 4 <= bytes; at += 4) {
    Str255 name;
    platform::carbon::GetFontName(byterec::Load<int16_t>(data, static_cast<std::size_t>(at)), name);
    const std::string text(pstr::View(name));
    // An empty name counts as known, which keeps ids without a font name out of the list.
    bool known = text.empty();
    for (const std::string& l : listed) known = known || l == text;
    if (!known) add(text, true);
  }
  // The data pointer leads into this handle, so the handle may be disposed of only after the loop
  // has finished reading.
  XTCall<xtmemory::DisposeHandle>(used);
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  add("All Fonts:", false);
  namespace fm = platform::carbon;
  fm::FMFontFamilyIterator families;
  fm::FMCreateFontFamilyIterator(nullptr, nullptr, 0, &families);
  fm::FMFontFamily family = 0;
  while (fm::FMGetNextFontFamily(&families, &family) == 0) {
    fm::FMFontFamilyInstanceIterator instances;
    // The instance iterator serves as a test: a family is listed only if one can be created and
    // reset for it. It is disposed of before the other checks, so skipping the family leaks
    // nothing.
    if (fm::FMCreateFontFamilyInstanceIterator(family, &instances) != 0) continue;
    const bool reset = fm::FMResetFontFamilyInstanceIterator(family, &instances) == 0;
    fm::FMDisposeFontFamilyInstanceIterator(&instances);
    fm::TextEncoding encoding = 0;
    Str255 name;
    // Keeps families in the Mac Roman encoding with a usable name. The first byte of the name is
    // its length, so name[1] is the first character; names that begin with a percent sign or a
    // period are left out.
    if (!reset || fm::FMGetFontFamilyTextEncoding(family, &encoding) != 0 ||
        fm::GetTextEncodingBase(encoding) != fm::kTextEncodingMacRoman || fm::FMGetFontFamilyName(family, name) != 0 ||
        name[0] == 0 || name[1] == '%' || name[1] == '.') {
      continue;
    }
    const int32_t row = AddTextRow(list, std::string(pstr::View(name)));
    (void)row;
  }
  fm::FMDisposeFontFamilyIterator(&families);
}

// The row's text leads back to the font, so the handler does not depend on how many rows each
// group has.
void HandleFontsPopUpSelection(XDListID list, int32_t row) {
  QXStringRef name = nullptr;
  XTCall<xtxdctllst::GetRowText>(list, row, &name);
  int16_t font = 0;
  uint8_t found = 0;
  XTCall<xtfont::FontIdByName>(&font, name, int16_t{3}, int32_t{0}, &found);
  // Released before the result is tested, so both ways out of the function free the name.
  if (name != nullptr) XTCall<qxstring::Release>(name);
  if (found == 0) {
    platform::carbon::SysBeep(5);
    return;
  }
  Str255 empty;
  pstr::Clear(empty);
  // The font id travels unscaled in the Fixed parameter, and ApplyTextChange casts it back to 16
  // bits.
  ApplyTextChange(kFont, empty, font);
}

void LoadParaStylesList(XDListID list) { LoadStylesList(list, false); }
void LoadCharStylesList(XDListID list) { LoadStylesList(list, true); }

// Acts on the rows that LoadStylesList built. The handler's last argument chooses the kind, 1 for
// character and 0 for paragraph styles, and with it the remembered id, the item number and the
// asset kind.
void HandleStyleSheetPopUpSelection(XDListID, int32_t row, int16_t character) {
  Str255 empty;
  pstr::Clear(empty);
  const int32_t shown = static_cast<int32_t>(character != 0 ? G_CURSTATE.charStyle : G_CURSTATE.paraStyle);
  switch (row) {
    case 0:
      PerformMenuAction(3, 214);
      return;
    case 1: {
      Str255 name;
      NameOfStyle(shown, character != 0, name);
      // Cancelling ends the action before the style sheet is touched.
      if (!AskToRedefine(name)) return;
      if (character != 0) {
        RedefineCharacterStyle(shown);
      } else {
        RedefineParagraphStyle();
      }
      return;
    }
    case 2:
      // Applies the style that is already shown, using the item number that makes ApplyTextChange
      // put No Style on first.
      ApplyTextChange(character != 0 ? kCharStyleAfterNoStyle : kParaStyleAfterNoStyle, empty, shown);
      return;
    case 4:
      ApplyTextChange(character != 0 ? kCharStyle : kParaStyle, empty, 0);
      return;
    default:
      break;
  }
  // Keeps the separator in row 3, and any negative row, from being turned into a negative index.
  if (row < 5) return;
  int32_t id = -1;
  // The styles begin in row 5, so row 7 asks for index 2.
  XTCall<xtxas::GetAssetId>(ProjectSet(), character != 0 ? assetkind::kCharStyles : assetkind::kParaStyles, row - 5,
                            &id);
  // The id started as -1 and still holds it if the lookup found nothing; applying it would not
  // name a real style.
  if (id == -1) return;
  ApplyTextChange(character != 0 ? kCharStyle : kParaStyle, empty, id);
}

// Shows a style's name in a field. An id of -2 leaves the field empty, -1 shows string 39, and 0
// shows the host's words for No Style; these three return before the local formatting flag is
// touched.
void SetOneStyleSheetField(int32_t item, int32_t id, int16_t character) {
  Str255 text;
  pstr::Clear(text);
  if (id == -2) {
    SetOneMetalistTextField(item, text, metastyle::kCell);
    return;
  }
  if (id == 0 || id == -1) {
    if (id == 0) {
      NoStyleWord(text);
    } else {
      GETSTRING(text, 39, 255);
    }
    SetOneMetalistTextField(item, text, metastyle::kFieldSpecial);
    return;
  }
  // The answer is stored in G_CURSTATE as well as used here, because LoadStylesList later enables
  // its redefine and reapply rows by it.
  const bool local = character != 0 ? SelectionHasCharacterLocalFormatting() : SelectionHasParagraphLocalFormatting();
  (character != 0 ? G_CURSTATE.charLocal : G_CURSTATE.paraLocal) = local ? 1 : 0;
  Str255 name;
  pstr::Clear(name);
  if (character != 0) {
    xtcharstylerec r{};
    XTCall<xtxas::GetCharStyleRecord>(ProjectSet(), id, &r);
    GetLocalStringFromUniCharString(r.name, static_cast<int32_t>(std::char_traits<char16_t>::length(r.name)), name);
  } else {
    xtparastylerec r{};
    XTCall<xtxas::GetParaStyleRecord>(ProjectSet(), id, &r);
    XTCall<xtmemory::DisposeHandle>(r.tabs);
    GetLocalStringFromUniCharString(r.name, static_cast<int32_t>(std::char_traits<char16_t>::length(r.name)), name);
  }
  // A plus sign marks formatting that goes beyond the style: a style called Body appears as +Body
  // when the selection has local changes and as Body otherwise.
  if (local) pstr::Assign(text, "+");
  pstr::Append(text, pstr::View(name));  // at most 255 bytes with the sign
  SetOneMetalistTextField(item, text, metastyle::kFieldValue);
}
