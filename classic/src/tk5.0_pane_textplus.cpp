/*
 * Runs a palette pane for the selected text box or text path: insets, vertical alignment, first
 * baseline, text angle and skew, path orientation and alignment, and pop-ups of text commands.
 * Dialog messages enter through Wap_Textplus, which declares the controls, then fills the lists,
 * then turns clicks and chosen rows into changes. A change edits a copy of the box record, stores
 * it, disposes of the copy, and refreshes the document status and the palette. In the other
 * direction, UpdateTextplusTab reads the box named in G_DOCSTATUS and sets the controls from it.
 * The list IDs are shared by all these steps, so declaring has to come before filling or ticking.
 */
#include "classic/src/tk5.0_pane_textplus.h"

#include <initializer_list>

#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/editions/tk3.2_shell.h"
#include "classic/editions/tk4.01_shell.h"
#include "classic/editions/tk4.01_special_chars.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_fields.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_tabs.h"
#include "classic/src/tk5.0_textplus_commands.h"
#include "sdk/box_record.h"
#include "sdk/calls/application.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/item_walk.h"
#include "sdk/calls/items.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/metalists.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/LegacyDocWrappers.h"
#include "sdk/glue/xtglue.h"
#include "sdk/host_version.h"

// Each ID stays -1 until Declare passes its address to the dialog library. Later the row-chosen
// message carries one of these IDs as its item, and Wap_Textplus compares against them to find
// which list was used.
XDListID g_itemid_insetslist = -1;
XDListID g_itemid_vertalignlist = -1;
XDListID g_itemid_caselist = -1;
XDListID g_itemid_wordcountlist = -1;
XDListID g_itemid_specialcharslist = -1;
XDListID g_itemid_orientationlist = -1;
XDListID g_itemid_textalignlist = -1;
XDListID g_itemid_texttoolslist = -1;

namespace {

using namespace textplusitem;

// Unit codes are given once when a field is declared and again whenever SetOneFixedField shows a
// value, so both places must use the same code for a field.
constexpr int16_t kUnitInset = 113, kUnitVertical = 116, kUnitAngle = 105;
constexpr int32_t kIconItem = 324, kDividerItem = 68, kAnchorItem = 138;
// The four orientation icons have consecutive numbers in row order: row 0 is 26409 and row 3 is
// 26412.
constexpr int32_t kSingleInsetIcon = 26740, kMultipleInsetsIcon = 26727, kFirstOrientationIcon = 26409;
constexpr int32_t kVertAlignMenu = 26457, kSpecialCharsMenu = 26451, kTextAlignMenu = 26462;
// Rows count from 0. LoadInsetsPopUp adds a command, a separator and then the multiple-insets row,
// which makes that one row 2; changing the order there means changing this constant.
constexpr int32_t kMultipleInsetsRow = 2, kJustifiedRow = 3;
constexpr int32_t kWordCountSpellRow = 4;
constexpr int16_t kSpellMenu = 89, kSpellItem = 2301;
constexpr int32_t kUndoBatchOpen = 1, kUndoBatchClose = 0;
// The older builds read the alignment lists from the host's MENUs and name the text-to-box tool as the host's
// type style menu does.
constexpr bool kHostMenuLists = build::kOlderHost;
constexpr int16_t kHostVertAlignMenu = 68, kHostTextAlignMenu = 182;
constexpr int16_t kTextToBoxStyleItem = build::kHost6 ? 11 : 13;
constexpr int16_t kStringMultipleInsets = 75;

// Used only where kHostMenuLists is true, hence the attribute for the builds that never touch it.
[[maybe_unused]] XDListID g_itemid_textplusdummylist = -1;

// Registers the pane's controls with the dialog library. It has to run in the declare message,
// since InitLists needs the list IDs obtained here.
void Declare() {
  const struct {
    int32_t item, flags;
    int16_t unit;
    // Limits are Fixed, so whole numbers go through IntToFixed: insets run from 0 to 288, skew
    // from -75 to 75. ApplyTextplusChange stores the value it receives without a range test, so a
    // field's limits are set here.
    Fixed min, max;
  } fields[] = {
      {kInsetTop, 0, kUnitInset, 0, IntToFixed(288)},      {kInsetLeft, 0, kUnitInset, 0, IntToFixed(288)},
      {kInsetRight, 0, kUnitInset, 0, IntToFixed(288)},    {kInsetBottom, 0, kUnitInset, 0, IntToFixed(288)},
      {kFirstBaseline, 0, kUnitVertical, 0, IntToFixed(48)}, {kAngle, 7, kUnitAngle, IntToFixed(-360), IntToFixed(360)},
      {kSkew, 7, kUnitAngle, IntToFixed(-75), IntToFixed(75)},
  };
  for (const auto& f : fields) {
    XTCall<xtxdctledt::DeclareEditField>(f.item, int32_t{16403}, f.flags, int32_t{f.unit}, f.min, f.max, int32_t{26});
  }
  for (int32_t anchor : {kInsetsAnchor, kVertAlignAnchor, kCaseAnchor, kWordCountAnchor, kSpecialAnchor,
                         kOrientationAnchor, kAlignmentAnchor, kToolsAnchor}) {
    XTCall<xtxdctlpcb::DeclarePCB>(anchor, int32_t{0}, kAnchorItem, int32_t{0});
  }
  for (int32_t shown : {kVertAlignShown, kOrientationShown, kAlignmentShown}) {
    XTCall<xtxdctltxt::DeclareStaticText>(shown, int32_t{9});
  }
  for (int32_t label : {19, 23, 25, 34}) XTCall<xtxdctltxt::DeclareStaticText>(label, int32_t{5});
  for (int32_t icon : {5, 6, 7, 8, 11, 16, 17, 28, kArrowUp, kArrowDown}) {
    XTCall<xtxdctlssi::DeclareSSI>(icon, kIconItem, int32_t{0}, int32_t{0});
  }
  for (int32_t divider : {10, 18, 21, 22, 27}) {
    XTCall<xtxdctlssi::DeclareSSI>(divider, kDividerItem, int32_t{0}, int32_t{0});
  }
  const struct {
    int32_t item;
    const char* tip;
  } tips[] = {{5, "Box Insets/Top Inset"}, {6, "Left Inset"},         {7, "Bottom Inset"}, {8, "Right Inset"},
              {28, "First Baseline"},      {11, "Vertical Alignment"}, {16, "Text Angle"},  {17, "Text Skew"}};
  for (const auto& t : tips) SetControlToolTip(t.item, t.tip);
  for (XDListID* list : {&g_itemid_insetslist, &g_itemid_vertalignlist, &g_itemid_caselist, &g_itemid_wordcountlist,
                         &g_itemid_orientationlist, &g_itemid_textalignlist, &g_itemid_texttoolslist}) {
    *list = -1;
    XTCall<xtxdctllst::DeclareDynamicList>(list, listflags::kPopup, int32_t{0});
  }
  // Declared apart from the loop because this list takes kFlag8 instead of kPopup.
  g_itemid_specialcharslist = -1;
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_specialcharslist, listflags::kFlag8, int32_t{0});
  if constexpr (kHostMenuLists) {
    g_itemid_textplusdummylist = -1;
    XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_textplusdummylist, listflags::kPopup, int32_t{0});
  }
}

// Registers the same seven fields that Declare creates, together with the two arrows. A new edit
// field needs an entry in both tables and a case in ApplyTextplusChange.
void InitFieldTable() {
  InitPaneFieldTable(pane::kTextplus,
                     {{kInsetTop, fixed::kOne}, {kInsetLeft, fixed::kOne}, {kInsetRight, fixed::kOne},
                      {kInsetBottom, fixed::kOne}, {kAngle, fixed::kOne}, {kSkew, fixed::kOne},
                      {kFirstBaseline, fixed::kOne}},
                     kArrowUp, kArrowDown);
}

// Fills the lists whose rows stay the same while the dialog is open. The word count list is left
// out because Wap_Textplus reloads it on every click.
void InitLists() {
  // Whichever source is used, the rows of both alignment lists must stand in the order of the
  // values in the box record: ShowChosenRow uses the stored byte as a row number, and
  // ApplyTextplusChange writes the chosen row back as that byte.
  if constexpr (kHostMenuLists) {
    LoadListFromDummyMenu(g_itemid_vertalignlist, g_itemid_textplusdummylist, kHostVertAlignMenu, true);
    LoadListFromDummyMenu(g_itemid_textalignlist, g_itemid_textplusdummylist, kHostTextAlignMenu, true);
  } else {
    LoadMenuFromNib(g_itemid_vertalignlist, kVertAlignMenu, G_ResSpecRef);
    LoadMenuFromNib(g_itemid_textalignlist, kTextAlignMenu, G_ResSpecRef);
  }
  if constexpr (build::kOlderHost) {
    LoadSpecialCharsPopUp(g_itemid_specialcharslist);
  } else {
    LoadMenuFromNib(g_itemid_specialcharslist, kSpecialCharsMenu, G_ResSpecRef);
  }
  LoadCasePopUp(g_itemid_caselist);
  LoadInsetsPopUp(g_itemid_insetslist);
  LoadTextToolsPopUp(g_itemid_texttoolslist);
  LoadTextOrientationPopUp(g_itemid_orientationlist);
}

void EnableRow(XDListID list, int32_t row, bool on) {
  XTCall<xtxdctllst::EnableRow>(list, row, int32_t{on ? 1 : 0});
}

void AddRow(XDListID list, int16_t stringIndex, int32_t style) {
  Str255 text;
  GETSTRING(text, stringIndex, 255);
  AddRowWithStringToList(list, text, style);
}

// The text of a row filled from a nib menu.
void RowText(XDListID list, int32_t row, Str255& text) {
  // Cleared first, so a row without text leaves an empty string instead of whatever the caller's
  // buffer held.
  pstr::Clear(text);
  QXStringRef s = nullptr;
  if (XTCall<xtxdctllst::GetRowText>(list, row, &s) != 0 || s == nullptr) return;
  GetLocalStringFromQXStringRef(s, text);
  // The reference is released here once its characters have been copied into the local string.
  XTCall<qxstring::Release>(s);
}

// Ticks the list's row and shows its text in the item; a row the list lacks shows nothing.
void ShowChosenRow(XDListID list, int32_t row, int32_t item, int32_t style) {
  int32_t rows = 0;
  XTCall<xtxdctllst::CountRows>(list, &rows);
  Str255 text;
  pstr::Clear(text);
  // The row comes straight from a byte of the box record, so it may lie beyond the list. With 4
  // rows, a stored 4 ticks nothing and blanks the item.
  if (row < rows) {
    XTCall<xtxdctllst::CheckRow>(list, row);
    RowText(list, row, text);
  }
  SetOneMetalistTextField(item, text, style);
}

// A static text showing an icon.
void ShowIconInText(int32_t item, int32_t icon) {
  XDMetaList current = nullptr;
  XTCall<xtxdctltxt::GetTextDisplayList>(item, &current);
  XDMetaList list = current;
  // An item that already has a display list keeps it, emptied first; otherwise each refresh would
  // add another icon beside the old one. A new list is made only when there is none.
  if (list != nullptr) {
    XTCall<xtxmetalist::EmptyMetaList>(list);
  } else if (XTCall<xtxmetalist::NewMetaList>(&list) != 0 || list == nullptr) {
    return;
  }
  XTCall<xtxmetalist::AddIconElement>(list, kMetaListGroup, int32_t{0}, icon);
  XTCall<xtxdctltxt::SetTextDisplayList>(item, list);
}

// The orientation row of the text path's two flags.
int32_t OrientationRow(uint8_t a, uint8_t b) {
  // Both flags give row 0, only the first row 1, only the second row 2, neither row 3. The
  // kOrientationShown case of ApplyTextplusChange is the exact inverse and must change together
  // with this.
  if (a != 0 && b != 0) return 0;
  if (a != 0) return 1;
  if (b != 0) return 2;
  return 3;
}

// Puts the pane in its idle state, for a selection that is not text or a record that cannot be
// copied. This function, UpdateTextPath and UpdateTextBox each set the state of the same group of
// items, so nothing lingers from the previous selection; an item added to one belongs in all
// three.
void UpdateOtherKinds() {
  SetItemsState({1, 2, 3, 4, 12, 14, 15, 29, 30, 31, 32, 33}, itemstate::kHidden);
  SetItemsState({5, 6, 7, 8, 9, 11, 13, 16, 17, 28, 19, 20, 23, 24, 25, 26, 34, 35}, itemstate::kDisabled);
}

// Sets the pane for a text path: the inset items are hidden, and the orientation and alignment
// items take effect.
void UpdateTextPath(BOX& record) {
  BoxView view(record, kBoxLayout);
  SetItemsState({1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14, 15, 29}, itemstate::kHidden);
  SetItemsState({11, 13, 16, 17, 28}, itemstate::kDisabled);
  SetItemsState({19, 20, 23, 24, 25, 26, 34, 35, 30, 31, 32, 33}, itemstate::kEnabled);
  // Rows 0 and 1 of the tools list are for boxes only. UpdateTextBox decides both again, so this
  // does not outlast the path selection.
  EnableRow(g_itemid_texttoolslist, 0, false);
  EnableRow(g_itemid_texttoolslist, 1, false);
  // The orientation is held in two neighbouring bytes, one flag each. Flags 0 and 1 give row 2 and
  // so icon 26411.
  const int o = kBoxLayout.pathOrientation;
  const int32_t row = OrientationRow(view.byteAt(o), view.byteAt(o + 1));
  XTCall<xtxdctllst::CheckRow>(g_itemid_orientationlist, row);
  ShowIconInText(kOrientationShown, kFirstOrientationIcon + row);
  XTCall<xtxddev::DrawItem>(kOrientationShown);
  ShowChosenRow(g_itemid_textalignlist, view.byteAt(kBoxLayout.pathAlignment), kAlignmentShown, metastyle::kFieldValue);
}

// Sets the pane for a text box, table text included. The steps go from general to particular: the
// first call enables items that the shape and document tests below may hide or disable again, so
// those tests must stay after it.
void UpdateTextBox(BOX& record, int16_t code) {
  BoxView view(record, kBoxLayout);
  const BoxLayout& l = kBoxLayout;
  SetItemsState({1, 5, 9, 14, 15, 29, 16, 17, 28, 19, 20, 23, 24, 25, 26, 34, 35}, itemstate::kEnabled);
  SetItemsState({30, 31, 32, 33}, itemstate::kHidden);
  const bool chained = XTCall<xtxtbox::NextLinkedBox>(boxid{G_DOCSTATUS.box}) != 0;
  // Row 0 needs a box with no following linked box, at most one column and text that is not in a
  // table; two columns are enough to disable it.
  EnableRow(g_itemid_texttoolslist, 0, !chained && view.byteAt(l.columns) <= 1 && code != context::kTableText);
  EnableRow(g_itemid_texttoolslist, 1, view.fixedAt(14) == 0 && (view.byteAt(39) & 1) == 0);
  const bool multiple = (view.wordAt(l.textFlags) & kMultipleInsetsBit) != 0;
  // With the bit set, the four insets are edited separately. Without it only the top field is live
  // and its value stands for all four sides, which ApplyTextplusChange carries out.
  if (multiple) {
    SetItemsState({2, 3, 4, 6, 7, 8}, itemstate::kEnabled);
    XTCall<xtxdctllst::CheckRow>(g_itemid_insetslist, kMultipleInsetsRow);
    SetOneSSIItemIconMetalist(5, kMultipleInsetsIcon);
  } else {
    SetItemsState({2, 3, 4}, itemstate::kHidden);
    SetItemsState({6, 7, 8}, itemstate::kDisabled);
    XTCall<xtxdctllst::CheckRow>(g_itemid_insetslist, listrow::kNone);
    SetOneSSIItemIconMetalist(5, kSingleInsetIcon);
  }
  // Multiple insets and vertical alignment are offered for rectangles only. ApplyInsetsToAllBoxes
  // follows the same rule when it copies the multiple-insets bit.
  if (view.shape() == boxshape::kRectangle) {
    SetItemsState({11, 12, 13}, itemstate::kEnabled);
    EnableRow(g_itemid_insetslist, kMultipleInsetsRow, true);
  } else {
    SetItemsState({12, 13}, itemstate::kHidden);
    SetItemsState({11}, itemstate::kDisabled);
    EnableRow(g_itemid_insetslist, kMultipleInsetsRow, false);
  }
  const bool print = IsPrintDoc();
  EnableRow(g_itemid_vertalignlist, kJustifiedRow, print);
  // Undoes part of the first SetItemsState call for documents that are not print documents, so it
  // cannot move above that call.
  if (!print) {
    SetItemsState({14, 15, 29}, itemstate::kHidden);
    SetItemsState({16, 17, 28}, itemstate::kDisabled);
  }
  // All four fields are filled even when three are hidden, so they already hold the box's values
  // when multiple insets are turned on.
  const fixedrect insets = view.insets();
  SetOneFixedField(kInsetTop, insets.top, kUnitInset);
  SetOneFixedField(kInsetLeft, insets.left, kUnitInset);
  SetOneFixedField(kInsetRight, insets.right, kUnitInset);
  SetOneFixedField(kInsetBottom, insets.bottom, kUnitInset);
  ShowChosenRow(g_itemid_vertalignlist, view.byteAt(l.vertAlign), kVertAlignShown, metastyle::kValueRow);
  SetOneFixedField(kFirstBaseline, view.fixedAt(l.firstBaseline), kUnitVertical);
  SetOneFixedField(kAngle, view.fixedAt(l.textAngle), kUnitAngle);
  SetOneFixedField(kSkew, view.fixedAt(l.textSkew), kUnitAngle);
}

// The box's insets (top, left, bottom, right) and its multiple-insets bit.
void SetMultipleInsets(BoxView& view, bool on) {
  // The whole word is read and written back because it holds other flags too; only
  // kMultipleInsetsBit may change.
  const uint16_t flags = view.wordAt(kBoxLayout.textFlags);
  view.setWordAt(kBoxLayout.textFlags, on ? static_cast<uint16_t>(flags | kMultipleInsetsBit)
                                          : static_cast<uint16_t>(flags & ~kMultipleInsetsBit));
}

// Starts from 0, so if the host writes no count, the loop in ApplyInsetsToAllBoxes, which begins
// at spread 1, does not run.
int16_t SpreadCount() {
  int16_t spreads = 0;
  XTCall<xtspread::CountSpreads>(XTCall<xtdoc::GetDocValue>(XTCall<xtdoc::GetCurDocID>()), &spreads);
  return spreads;
}

// Gives 0 when the host names no box, and that ends the caller's walk of the spread at once.
boxid FirstItemOf(int16_t spread) {
  boxid item = 0;
  XTCall<xtbox::FirstBoxOfSpread>(XTCall<xtdoc::GetDocValue>(XTCall<xtdoc::GetCurDocID>()), spread, int32_t{0},
                                  &item);
  return item;
}

}  // namespace

// Handles every dialog message for the pane. Declare and init answer with result 1. Other messages
// go first to the field handler and then to the shared pane handler, and result becomes 0 only
// when neither takes them. The return value is 0 in every case.
int32_t Wap_Textplus(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kDeclare:
      Declare();
      p->result = 1;
      return 0;
    case wapmsg::kInit:
      SetControlStyleWithOSCalls();
      InitLists();
      InitFieldTable();
      if constexpr (build::kHost6) ContractTextEditFields(pane::kTextplus);
      p->result = 1;
      return 0;
    case wapmsg::kItemHit:
      // Fields and arrows are recognised by item number alone, before the event kind is looked at;
      // pop-ups open only on mouse down.
      if (DialogItemIsEditField(p->item)) {
        HandleRawKeyInTextField(p);
      } else if (p->item == kArrowUp || p->item == kArrowDown) {
        HandleClickOnArrow(p->item == kArrowUp ? 1 : 0);
      } else if (p->eventKind == wapevent::kMouseDown) {
        const struct {
          int32_t anchor;
          XDListID list;
        } popups[] = {{kInsetsAnchor, g_itemid_insetslist},         {kVertAlignAnchor, g_itemid_vertalignlist},
                      {kCaseAnchor, g_itemid_caselist},             {kWordCountAnchor, g_itemid_wordcountlist},
                      {kSpecialAnchor, g_itemid_specialcharslist}, {kOrientationAnchor, g_itemid_orientationlist},
                      {kAlignmentAnchor, g_itemid_textalignlist},   {kToolsAnchor, g_itemid_texttoolslist}};
        for (const auto& pop : popups) {
          if (p->item != pop.anchor) continue;
          RemoveAnyFieldFocus();
          // Loaded just before it is shown, so the counts belong to the text as it is at this
          // click.
          if (pop.anchor == kWordCountAnchor) LoadWordCountToList(pop.list);
          DisplayDynamicPopUp(pop.list, pop.anchor);
        }
      } else if (p->eventKind == wapevent::kListRowChosen) {
        Str255 empty;
        pstr::Clear(empty);
        // For a chosen row the message's item is a list ID, not an item number of the dialog.
        const XDListID list = p->item;
        const int32_t row = p->row;
        // The row travels in the Fixed parameter as a plain integer: row 2 arrives as 2, not as
        // IntToFixed(2).
        if (list == g_itemid_vertalignlist) ApplyTextplusChange(kVertAlignAnchor, empty, row);
        if (list == g_itemid_caselist) HandleChangeCase(row);
        if (list == g_itemid_specialcharslist) HandleInsertSpecialChar(row);
        if (list == g_itemid_insetslist) HandleInsetPopUpSelection(row);
        if (list == g_itemid_orientationlist) ApplyTextplusChange(kOrientationShown, empty, row);
        if (list == g_itemid_textalignlist) ApplyTextplusChange(kAlignmentShown, empty, row);
        if (list == g_itemid_texttoolslist) HandleTextToolsPopUpSelection(row);
        // Only this row acts, by running a host menu command; choosing any other word count row
        // does nothing.
        if (list == g_itemid_wordcountlist && row == kWordCountSpellRow) PerformMenuAction(kSpellMenu, kSpellItem);
      }
      G_CURSTATE.suppressCount = 2;
      return 0;
    default:
      if (HandleFieldMessage(p)) return 0;
      if (!HandlePaneMessage(p, pane::kTextplus)) p->result = 0;
      return 0;
  }
}

// Shows the selected box's values in the pane. It works on a copy of the record, which must be
// disposed of on every path that obtained one; the two early returns hold none.
void UpdateTextplusTab() {
  const int16_t code = G_DOCSTATUS.context;
  // Only a text box or path has a record worth reading.
  if (!SelectionIsText(code)) {
    UpdateOtherKinds();
    return;
  }
  BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, boxid{G_DOCSTATUS.box}, int32_t{0});
  if (record == nullptr) {
    UpdateOtherKinds();
    return;
  }
  if (code == context::kTextPathContent) {
    UpdateTextPath(*record);
  } else {
    UpdateTextBox(*record, code);
  }
  XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
}

// Changes one property of the selected box by copying its record, editing the copy and storing it.
// The value is a Fixed for edit fields and a row number for pop-ups; the toggle ignores it. The
// string is unused and is there to fit the common signature.
void ApplyTextplusChange(int32_t item, const Str255&, Fixed value) {
  // A field that showed mixed and comes back unedited changes nothing.
  if (value == kMixedFieldValue) return;
  const boxid box{G_DOCSTATUS.box};
  XTCall<xtbox::PrepareBox>(box);
  BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
  if (record == nullptr) return;
  BoxView view(*record, kBoxLayout);
  const BoxLayout& l = kBoxLayout;
  fixedrect insets = view.insets();
  const bool multiple = (view.wordAt(l.textFlags) & kMultipleInsetsBit) != 0;
  switch (item) {
    case kInsetTop:
      insets.top = value;
      // With a single inset the top value is copied to every side. From 1, 2, 3, 4, entering 6
      // gives 6 on all sides; with multiple insets only the top becomes 6.
      if (!multiple) insets.left = insets.bottom = insets.right = value;
      view.setInsets(insets);
      break;
    case kInsetLeft:
      insets.left = value;
      view.setInsets(insets);
      break;
    case kInsetRight:
      insets.right = value;
      view.setInsets(insets);
      break;
    case kInsetBottom:
      insets.bottom = value;
      view.setInsets(insets);
      break;
    case kVertAlignAnchor:
      view.setByteAt(l.vertAlign, static_cast<uint8_t>(value));
      break;
    case kFirstBaseline:
      view.setFixedAt(l.firstBaseline, value);
      break;
    case kAngle:
      view.setFixedAt(l.textAngle, value);
      break;
    case kSkew:
      view.setFixedAt(l.textSkew, value);
      break;
    case kOrientationShown:
      // Turns the row back into two flags: row 0 stores 1 and 1, row 1 stores 1 and 0, row 2
      // stores 0 and 1, row 3 stores 0 and 0. A value outside 0 to 3 leaves both as they were.
      if (value >= 0 && value <= 3) {
        view.setByteAt(l.pathOrientation, value == 0 || value == 1 ? 1 : 0);
        view.setByteAt(l.pathOrientation + 1, value == 0 || value == 2 ? 1 : 0);
      }
      break;
    case kAlignmentShown:
      view.setByteAt(l.pathAlignment, static_cast<uint8_t>(value));
      break;
    case kToggleMultipleInsets:
      // The present state is read from the record, not from the list's tick. Turning the bit off
      // levels the sides to the top one, so top 4 and left 8 become 4 and 4; turning it on keeps
      // all four values.
      if (multiple) {
        insets.left = insets.bottom = insets.right = insets.top;
        view.setInsets(insets);
      }
      SetMultipleInsets(view, !multiple);
      break;
    default:
      break;
  }
  const XTResult r = XTCall<xtxtbox::StoreBox>(record, box, int32_t{0}, int16_t{1});
  XTCall<xterror::ReportResult>(static_cast<int16_t>(r));
  // The copy belongs to this function and is freed whether or not the store succeeded.
  XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
  // The status must be read again before the palette is redrawn, because UpdateTextplusTab takes
  // its box and context from G_DOCSTATUS.
  GetDocStatus();
  UpdatePalette();
}

// Row 2 toggles multiple insets on the selected box. Row 0 copies its insets to every text box
// once the user confirms. Row 1 is the separator and falls through to the return.
void HandleInsetPopUpSelection(int32_t row) {
  Str255 empty;
  pstr::Clear(empty);
  if (row == kMultipleInsetsRow) {
    ApplyTextplusChange(kToggleMultipleInsets, empty, 0);
    return;
  }
  if (row != 0) return;
  Str255 message, explanation;
  GETSTRING(message, 77, 255);
  GETSTRING(explanation, 78, 255);
  if (DisplayOKCancelAlert(message, explanation) != 1) return;
  RemoveAnyUndo();
  // The open and close calls bracket all the stores made in the loop. ApplyInsetsToAllBoxes may
  // return early, but control still comes back here, so the batch is closed.
  XTCall<xtundo::UndoBatch>(uint8_t{kUndoBatchOpen});
  ApplyInsetsToAllBoxes();
  XTCall<xtundo::UndoBatch>(uint8_t{kUndoBatchClose});
}

// Takes the selected box's insets and multiple-insets bit and writes them to the text boxes on
// every spread, the selected one among them.
void ApplyInsetsToAllBoxes() {
  const boxid selected{G_DOCSTATUS.box};
  XTCall<xtbox::PrepareBox>(selected);
  BOX* source = XTCall<xtxtbox::CopyBox>(int32_t{0}, selected, int32_t{0});
  if (source == nullptr) return;
  const BoxView from(*source, kBoxLayout);
  const fixedrect insets = from.insets();
  const bool multiple = (from.wordAt(kBoxLayout.textFlags) & kMultipleInsetsBit) != 0;
  // The insets and the bit were copied out above, so the source can go before the loop starts. The
  // view named from refers to this record and must not be used after this line.
  XTCall<xtxtbox::DisposeBox>(source, int16_t{1});
  for (int16_t spread = 1; spread <= SpreadCount(); ++spread) {
    // Box IDs of 0 or below end the spread. The step to the next box is in the loop header, so the
    // continue statements below still advance.
    for (boxid item = FirstItemOf(spread); item > 0; item = XTCall<xtbox::NextBoxInSpread>(item, int32_t{0})) {
      if (XTCall<xtinfo::IsTextBox>(item) == 0) continue;
      BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, item, int32_t{0});
      if (record == nullptr) continue;
      BoxView view(*record, kBoxLayout);
      view.setInsets(insets);
      // Boxes of other shapes receive the four inset values but keep their own bit, since the pane
      // offers multiple insets for rectangles only.
      if (view.shape() == boxshape::kRectangle) SetMultipleInsets(view, multiple);
      XTCall<xtxtbox::StoreBox>(record, item, int32_t{0}, int16_t{1});
      XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
    }
  }
}

// Rebuilds the insets list, emptying it first so a second load does not double the rows.
// HandleInsetPopUpSelection depends on this order.
void LoadInsetsPopUp(XDListID list) {
  MyEmptyPopUp(list);
  AddRow(list, 76, metastyle::kCommandRow);
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  Str255 text;
  if constexpr (kHostMenuLists) {
    GETSTRING(text, kStringMultipleInsets, 255);
  } else {
    pstr::Assign(text, "Use Multiple Insets");
  }
  AddRowWithStringToList(list, text, metastyle::kValueRow);
}

// Builds three rows. The first two are the ones the update functions enable or disable by number,
// and HandleTextToolsPopUpSelection receives the bare row, so their order is fixed.
void LoadTextToolsPopUp(XDListID list) {
  MyEmptyPopUp(list);
  AddRow(list, 90, metastyle::kCommandRow);
  AddRow(list, 91, metastyle::kCommandRow);
  Str255 text;
  if constexpr (kHostMenuLists) {
    GetHostMenuItemText(G_TEXTSTYLEMENU, kTextToBoxStyleItem, text);
  } else {
    pstr::Assign(text, "Convert Text to Box");
  }
  AddRowWithStringToList(list, text, metastyle::kCommandRow);
}

// The order of the strings sets the row number that HandleChangeCase receives.
void LoadCasePopUp(XDListID list) {
  MyEmptyPopUp(list);
  for (int16_t s : {106, 107, 108, 109}) AddRow(list, s, metastyle::kValueRow);
}

// Fills the list with four icon rows in the numbering of OrientationRow, so a ticked row and the
// icon shown in the pane agree.
void LoadTextOrientationPopUp(XDListID list) {
  MyEmptyPopUp(list);
  for (int32_t row = 0; row < 4; ++row) {
    XDMetaList display = nullptr;
    // The display list is made before the row, so a failure here does not leave an empty row
    // behind.
    if (XTCall<xtxmetalist::NewMetaList>(&display) != 0 || display == nullptr) continue;
    int32_t added = -1;
    XTCall<xtxdctllst::AddRow>(list, listrow::kAtEnd, &added);
    XTCall<xtxmetalist::AddIconElement>(display, kMetaListGroup, int32_t{0}, kFirstOrientationIcon + row);
    Str255 space;
    pstr::Assign(space, " ");
    xml_inserttext(display, kMetaListGroup, 0, metastyle::kFieldValue, 0, space);
    // The index that AddRow reported ties the icon to the row just appended.
    XTCall<xtxdctllst::SetRowDisplayList>(list, added, display);
  }
}
