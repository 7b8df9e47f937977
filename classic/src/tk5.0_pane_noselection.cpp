/*
 * Shows and changes the current document's measurement units, view scale, guides and baseline grid
 * from one dialog pane. Wap_Noselection takes the host's messages: declaring creates the controls
 * and lists, initialising fills the lists that stay loaded, and item hits go to a handler that
 * changes the document through host calls. A popup needs two events: a mouse-down on its anchor
 * displays the list, and the chosen row then arrives with the list's ID as the item. The popup
 * handlers end in ForceUpdate, while UpdateNoselectionTab reads the document back into the
 * controls. Rows are matched to meanings by position alone, so the loaders and the row constants
 * must change together.
 */
#include "classic/src/tk5.0_pane_noselection.h"

#include "classic/MyLibrariesQ8/Q8_DocWrappers.h"
#include "classic/MyLibrariesQ8/Q8_LayoutWrappers.h"
#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/editions/tk3.2_shell.h"
#include "classic/editions/tk4.01_greek_pictures.h"
#include "classic/editions/tk4.01_shell.h"
#include "classic/src/tk5.0_addguides.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_tabs.h"
#include "platform/carbon/Windows.h"
#include "sdk/calls/application.h"
#include "sdk/calls/box_fitting.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/legacy_layout.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/strings.h"
#include "sdk/classic_event.h"
#include "sdk/glue/LegacyDocWrappers.h"
#include "sdk/glue/LegacyTextWrappers.h"
#include "sdk/glue/xtglue.h"

// These hold -1 until Declare has the host fill them in. Wap_Noselection compares the hit item
// with them to tell which popup a chosen row belongs to. The last two are declared in the older
// hosts' builds only and stay -1 elsewhere.
XDListID g_itemid_noselectionhorunitslist = -1;
XDListID g_itemid_noselectionverunitslist = -1;
XDListID g_itemid_noselectionviewlist = -1;
XDListID g_itemid_noselectionhorguidelist = -1;
XDListID g_itemid_noselectionverguidelist = -1;
XDListID g_itemid_noselectionprefslist = -1;
XDListID g_itemid_noselectiondummylist = -1;

namespace {

// These are item numbers in the pane's dialog. Declare and UpdateNoselectionTab also use some
// items, such as 10 and 24, as bare numbers, so renumbering the dialog means checking those as
// well.
constexpr int32_t kHorUnit = 1, kHorUnitAnchor = 2, kVerUnit = 3, kVerUnitAnchor = 4, kUnitsLock = 5;
constexpr int32_t kSlider = 7, kViewAnchor = 8, kHorGuideCount = 11, kHorGuideAnchor = 12;
constexpr int32_t kVerGuideCount = 13, kVerGuideAnchor = 14, kShowGuides = 18, kShowBaselineGrid = 19;
constexpr int32_t kSliderLow = 21, kSliderHigh = 22, kRepaint = 25;
// The older hosts' builds: SSI popup anchors, a preferences popup, units from the host's MENU 50.
using build::kOlderHost;
constexpr int32_t kPrefsAnchor = 17, kAnchorKind = 324;
constexpr int16_t kHostUnitsMenu = 50;
constexpr int16_t kHostStrings = 500, kHostAdd = 77, kDeleteGuidesString = 101;
constexpr unsigned char kEllipsis = 0xC9;  // Mac OS Roman
constexpr int32_t kUnitsMenu = 26464;
constexpr int32_t kMinViewPercent = 10;
// The percent unit works on fractions: 0.1 stands for 10 percent and 1.0 for 100 percent.
constexpr int16_t kPercentUnit = 101, kWholeNumberUnit = 100, kHorMeasureUnit = 115, kVerMeasureUnit = 116;
constexpr int32_t kCommandRow = 129, kValueRow = 128, kNoteRow = 130;
constexpr int16_t kQuarkAdd = 29;
constexpr int16_t kNoPageGuides = 3, kNoSpreadGuides = 4, kFirstScaleString = 92, kLastScaleString = 100;
constexpr int16_t kOtherViewString = 102;
constexpr int16_t kGuideHorizontal = 2, kGuideVertical = 1;
// Units popup row 8 (host code 11) is not offered in print layouts.
constexpr int32_t kScreenUnitRow = 8;

// View popup rows.
constexpr int32_t kRowZoomA = 0, kRowZoomB = 1, kRowAdd = 3, kRowFit = 5, kRowOther = 6, kRowActual = 7;
// Separators take up rows too: they sit at 2 and 4, which is why the numbering skips them. The
// nine scale strings 92 to 100 fill rows 9 to 17, so the first row added by the user is 18.
constexpr int32_t kRowThumbnails = 8, kRowFirstScale = 9, kRowFirstAdded = 18;
// Row 0 takes its text from item 5 of this menu and runs 2905; row 1 takes item 4 and runs 2904.
// Text and command are set in different functions and must stay paired.
constexpr int16_t kZoomMenu = 10, kZoomAItem = 2905, kZoomBItem = 2904;
constexpr int16_t kViewCommandsMenu = 8, kOtherViewItem = 801, kShowGuidesItem = 808;
// Item 19's command in the older hosts: the host's own baseline-grid switch.
constexpr int16_t kBaselineGridItem = build::kHost6 ? 813 : 809;

// The host measure code of each units row; codes 2 and 8 have none, and the older hosts' MENU 50 has no row for 9.
constexpr uint8_t kRowCodes[] = {0, 5, 3, 4, 1, 7, 6, 10, 11, 9};
// The shorter count drops the last entry only, so rows 0 to 8 mean the same in every build. In the
// older hosts code 9 therefore has no row.
constexpr int32_t kUnitRows = kOlderHost ? 9 : static_cast<int32_t>(sizeof kRowCodes);

// Searches the table in row order, so code 5 gives row 1. A code without a row gives kNone, which
// ShowUnit turns into an empty field with no row checked.
int32_t RowOfCode(uint8_t code) {
  for (int32_t row = 0; row < kUnitRows; ++row) {
    if (kRowCodes[row] == code) return row;
  }
  return listrow::kNone;
}

// The inverse of RowOfCode: row 8 gives code 11.
uint8_t CodeOfRow(int32_t row) {
  if (row >= 0 && row < kUnitRows) return kRowCodes[row];
  return static_cast<uint8_t>(row);
}

void SetStates(std::initializer_list<int32_t> items, int16_t state) {
  for (int32_t item : items) XTCall<xtxdcore::SetItemState>(item, state);
}

// Returns the buffer it fills so that it can stand directly as an argument. The next use
// overwrites the same buffer, so two results must not be needed at once.
Str255& Text(Str255& s, const char* text) {
  pstr::Assign(s, text);
  return s;
}

// Must run before Initialise, which sets the values of these controls and fills the lists created
// at the end here.
void Declare() {
  XTCall<xtxdctltxt::DeclareStaticText>(kHorUnit, int32_t{0x809});
  XTCall<xtxdctltxt::DeclareStaticText>(kVerUnit, int32_t{0x809});
  for (int32_t anchor : {kHorUnitAnchor, kVerUnitAnchor, kViewAnchor, kHorGuideAnchor, kVerGuideAnchor}) {
    if constexpr (kOlderHost) {
      XTCall<xtxdctlssi::DeclareSSI>(anchor, kAnchorKind, int32_t{0}, int32_t{0});
    } else {
      XTCall<xtxdctlpcb::DeclarePCB>(anchor, int32_t{0}, int32_t{138}, int32_t{0});
    }
  }
  // The preferences popup's anchor is a resource item of every build; only the older hosts' builds use it.
  if constexpr (kOlderHost) {
    XTCall<xtxdctlssi::DeclareSSI>(kPrefsAnchor, kAnchorKind, int32_t{0}, int32_t{0});
  } else {
    XTCall<xtxdcore::SetItemState>(kPrefsAnchor, itemstate::kHidden);
  }
  XTCall<xtxdctlpcb::DeclarePCB>(kUnitsLock, int32_t{0}, int32_t{10}, int32_t{0});
  for (int32_t divider : {6, 9, 15}) {
    XTCall<xtxdctlssi::DeclareSSI>(divider, int32_t{68}, int32_t{0}, int32_t{0});
  }
  // The slider counts in whole percent. GetMaxView is 8.0 in 16.16 fixed point, so the upper limit
  // comes to 8 * 100 = 800 and the range is 10 to 800.
  XTCall<xtxdctlsdr::DeclareSlider>(kSlider, kMinViewPercent, FixRound(GetMaxView()) * 100,
                                    int32_t{kOlderHost ? 8 : 2});
  for (int32_t label : {10, 24, 22}) XTCall<xtxdctltxt::DeclareStaticText>(label, int32_t{5});
  XTCall<xtxdctltxt::DeclareStaticText>(kHorGuideCount, int32_t{9});
  XTCall<xtxdctltxt::DeclareStaticText>(kVerGuideCount, int32_t{9});
  for (int32_t label : {21, 23}) XTCall<xtxdctltxt::DeclareStaticText>(label, int32_t{1});
  if constexpr (build::kHost6) {
    // Icon check boxes.
    XTCall<xtxdctlssi::DeclareSSI>(kShowGuides, kAnchorKind, int32_t{0}, int32_t{0});
    XTCall<xtxdctlssi::DeclareSSI>(kShowBaselineGrid, kAnchorKind, int32_t{0}, int32_t{0});
  } else {
    XTCall<xtxdctlbtn::DeclareCheckBox>(kShowGuides, int32_t{2});
    XTCall<xtxdctlbtn::DeclareCheckBox>(kShowBaselineGrid, int32_t{2});
    XTCall<xtxdcore::SetItemAttribute>(kShowGuides, int32_t{3});
    XTCall<xtxdcore::SetItemAttribute>(kShowBaselineGrid, int32_t{3});
  }
  XTCall<xtxdctltxt::DeclareStaticText>(kRepaint, int32_t{1});
  // This spare item stays hidden; it is only switched on and off again to provoke a repaint.
  XTCall<xtxdcore::SetItemState>(kRepaint, itemstate::kHidden);
  if constexpr (!build::kHost6) {
    SetControlToolTip(kHorUnit, "Horizontal Units");
    SetControlToolTip(kVerUnit, "Vertical Units");
    SetControlToolTip(kUnitsLock, "Lock/Unlock Horizontal & Vertical Units");
  }
  // Start from the unset value, so that declaring the pane again does not hand the host IDs left
  // from the previous time.
  g_itemid_noselectionhorunitslist = g_itemid_noselectionverunitslist = -1;
  g_itemid_noselectionviewlist = g_itemid_noselectionhorguidelist = g_itemid_noselectionverguidelist = -1;
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_noselectionhorunitslist, uint32_t{0xC0000000u}, int32_t{0});
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_noselectionverunitslist, uint32_t{0xC0000000u}, int32_t{0});
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_noselectionviewlist, uint32_t{0x40000000u}, int32_t{0});
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_noselectionhorguidelist, uint32_t{0x40000000u}, int32_t{0});
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_noselectionverguidelist, uint32_t{0x40000000u}, int32_t{0});
  g_itemid_noselectionprefslist = g_itemid_noselectiondummylist = -1;
  // The second list here is the working list that LoadListFromDummyMenu is given when Initialise
  // loads the unit popups.
  if constexpr (kOlderHost) {
    XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_noselectionprefslist, uint32_t{0x40000000u}, int32_t{0});
    XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_noselectiondummylist, uint32_t{0x40000000u}, int32_t{0});
  }
}

// Runs at initialisation and again each time the pane is shown.
void MarkLabels() {
  if constexpr (kOlderHost) {
    // The slider's limits in the host's percent text.
    Str255 text;
    // 10 / 100 gives the fraction 0.1, which the percent unit writes as 10 percent. The upper
    // limit below needs no division because GetMaxView is already a fraction.
    val2strbufEX(FixDiv(IntToFixed(kMinViewPercent), IntToFixed(100)), kPercentUnit, text);
    SetOneMetalistTextField(kSliderLow, text, metastyle::kFieldValue);
    val2strbufEX(GetMaxView(), kPercentUnit, text);
    SetOneMetalistTextField(kSliderHigh, text, metastyle::kFieldValue);
  } else {
    XTCall<xtxdcore::SetItemAttribute>(kSliderLow, int32_t{3});
    XTCall<xtxdcore::SetItemAttribute>(kSliderHigh, int32_t{3});
  }
}

void Initialise() {
  SetControlStyleWithOSCalls();
  MarkLabels();
  // Kept because HandleViewSliderAction later redraws the pane through this window.
  G_CURSTATE.viewWindow = XTCall<xtxddev::GetDialogWindow>();
  // Both unit lists must come out in the row order of kRowCodes, since a chosen row is turned into
  // a measure code by its position only.
  if constexpr (kOlderHost) {
    LoadListFromDummyMenu(g_itemid_noselectionhorunitslist, g_itemid_noselectiondummylist, kHostUnitsMenu, true);
    LoadListFromDummyMenu(g_itemid_noselectionverunitslist, g_itemid_noselectiondummylist, kHostUnitsMenu, true);
  } else {
    LoadMenuFromNib(g_itemid_noselectionhorunitslist, kUnitsMenu, G_ResSpecRef);
    LoadMenuFromNib(g_itemid_noselectionverunitslist, kUnitsMenu, G_ResSpecRef);
  }
  // Filled here and only adjusted before each display, so the scales a user adds stay in the list.
  // The guide lists, by contrast, are rebuilt at every click.
  LoadViewPopUpList(g_itemid_noselectionviewlist);
  // The lock starts on.
  SetStates({kVerUnit, kVerUnitAnchor}, itemstate::kDisabled);
  XTCall<xtxdctlpcb::SetPCBValue>(kUnitsLock, int16_t{1});
}

void ShowUnit(XDListID list, uint8_t code, int32_t item) {
  const int32_t row = RowOfCode(code);
  XTCall<xtxdctllst::CheckRow>(list, row);
  Str255 text;
  // Cleared first so that a measure without a row empties the field.
  pstr::Clear(text);
  if (row != listrow::kNone) xd_lst_getrowtext(list, row, text);
  SetOneMetalistTextField(item, text, metastyle::kFieldValue);
}

// The host needs two steps: the document ID gives a document value, and that gives the reference.
// The result stays null if the host supplies none, so callers test it before use.
DocRef CurrentDocRef() {
  const int16_t id = XTCall<xtdoc::GetCurDocID>();
  DocRef ref = nullptr;
  XTCall<xtdoc::GetDocRef>(XTCall<xtdoc::GetDocValue>(id), &ref);
  return ref;
}

// Without a document reference the scale is 1.0, that is 100 percent.
Fixed GetCurrentViewScale() {
  Fixed scale = fixed::kOne;
  if (DocRef ref = CurrentDocRef()) XTCall<xtdocdisplay::GetDocScale>(ref, &scale);
  return scale;
}

void ShowCount(int32_t item, int32_t count) {
  Str255 text;
  val2strbufEX(IntToFixed(count), kWholeNumberUnit, text);
  SetOneMetalistTextField(item, text, kOlderHost ? metastyle::kFieldValue : kValueRow);
}

int16_t ButtonValueOf(bool on) { return static_cast<int16_t>(on ? 1 : 0); }

// The current view scale in the host's percent text.
void ScalePercentText(Str255& text) { val2strbufEX(GetCurrentViewScale(), kPercentUnit, text); }

void AddRowText(XDListID list, const Str255& text, int32_t style) { AddRowWithStringToList(list, text, style); }

// Invalidates the current document's window, so that the rulers show the new units.
void InvalidateDocumentWindow() {
  // If either host query fails, nothing is invalidated. Otherwise the document is made current
  // first, and the rectangle starts at (0, 0) because window invalidation works in the window's
  // own coordinates.
  int16_t window = 0;
  if (XTCall<xtdoc::GetCurrentDocument>(&window) != 0) return;
  Rect bounds;
  if (XTCall<xtscreen::GetDocWindowRect>(window, &bounds) != 0) return;
  setdoc(window);
  const platform::carbon::Rect whole{0, 0, bounds.bottom, bounds.right};
  platform::carbon::InvalWindowRect(platform::carbon::FrontNonFloatingWindow(), &whole);
}

// Adds the listing rows of one owner's guides of the direction. The counts are taken now and every index is held
// within the records the host returned.
void ListGuides(XDListID list, bool horizontal, int16_t kind, int16_t number, int16_t none, const char* title) {
  // The handle is owned by this function. The loop leaves only by its condition or a break, so
  // every path reaches the disposal at the end; an early return added here would leak it.
  XTHandle guides = XTCall<xtmemory::NewHandle>(0);
  if (guides != nullptr) xtGetAllGuides(kind, number, guides);
  const int32_t records = GuideRecordsIn(guides);
  const int32_t vertical = xtCountGuides(kGuideVertical, number, kind);
  const int32_t count = horizontal ? xtCountGuides(kGuideHorizontal, number, kind) : vertical;
  // The records hold the vertical guides first and the horizontal ones after them. With 3 vertical
  // and 2 horizontal guides, the horizontal ones are records 3 and 4.
  const int32_t first = horizontal ? vertical : 0;
  Str255 text;
  int32_t shown = 0;
  for (int32_t k = 0; k < count && first + k < records; ++k) {
    guidelinerec record;
    if (!GuideRecordAt(guides, first + k, &record)) break;
    // The title waits for the first guide, so an empty group shows just its note row. Host 6 lists
    // have no titles.
    if (shown++ == 0 && !build::kHost6) AddRowText(list, Text(text, title), kValueRow);
    fixedrect r{};
    // The listed position is one unit less than the recorded one: a record of 37.0 is carried on
    // as 36.0.
    const Fixed position = FixSub(record.position, fixed::kOne);
    if (horizontal) {
      r.bottom = position;
    } else {
      r.left = position;
    }
    pagenumdata page{};
    // The conversion takes a rectangle and changes it in place, which is why a single position
    // travels in one edge of an otherwise zero rectangle. The text must be made from r after this
    // call.
    sprdfrect2page(&r, &page);
    Str255 value;
    val2strbufEX(horizontal ? r.bottom : r.left, horizontal ? kVerMeasureUnit : kHorMeasureUnit, value);
    // A leading space indents the values under their title; Host 6 has no title to indent under.
    Text(text, build::kHost6 ? "" : " ");
    pstr::Append(text, pstr::View(value));
    AddRowText(list, text, kValueRow);
  }
  // This also covers the case where the counts promised guides but no record could be read.
  if (shown == 0) {
    GETSTRING(text, none, 255);
    AddRowText(list, text, kNoteRow);
  }
  if (guides != nullptr) XTCall<xtmemory::DisposeHandle>(guides);
}

// The text of a host menu's item; empty when the host has none.
void HostMenuItemText(int16_t menu, int16_t item, Str255& text) {
  // The stored View menu handle is preferred when there is one; other menus, or a missing handle,
  // are looked up by number.
  XTMenuH handle = menu == kViewCommandsMenu && G_VIEWMENU != nullptr ? G_VIEWMENU
                                                                      : XTCall<xtmenu::GetMenuHandle>(int32_t{menu});
  GetHostMenuItemText(handle, item, text);
}

void ViewMenuItemText(int16_t item, Str255& text) { HostMenuItemText(kViewCommandsMenu, item, text); }

// The host's word "Add": its own string 77 in the older hosts.
void AddWord(Str255& text) {
  pstr::Clear(text);  // an unknown host word leaves the text as it was
  if constexpr (kOlderHost) {
    GetQuarkString(text, kHostAdd, kHostStrings);
  } else {
    GetQuarkString(text, kQuarkAdd);
  }
}

// The host returns 0 on success. On false the page record must not be used: callers stop, or leave
// their counts at zero.
bool CurrentPageRecord(pagenumdata* page) { return xtseq2page(G_DOCSTATUS.page, page) == 0; }

}  // namespace

// 0x80000 is 8.0 in 16.16 fixed point, or 800 percent. The slider's range and its upper label in
// the older hosts both derive from it.
Fixed GetMaxView() { return 0x80000; }

// The scale is passed on unchecked because two values at or below zero carry a meaning: the view
// popup sends 0 for its fit row and -1 for thumbnails. A lower bound added here would break both
// rows. Without a document it does nothing.
void SetCurrentViewScale(Fixed scale) {
  if (DocRef ref = CurrentDocRef()) XTCall<xtdocdisplay::SetDocScale>(ref, scale, int16_t{4}, nullptr);
}

// Sets the scale first and then redraws the pane. Drawing is held from the start so that the steps
// in between are not drawn one by one.
void HandleViewSliderAction() {
  XTCall<xtxdcore::HoldDrawing>();
  int32_t value = 0;
  XTCall<xtxdctlsdr::GetSliderValue>(kSlider, &value);
  // Percent becomes a fixed-point fraction: 150 gives 150.0 / 100.0 = 1.5, or 0x18000. The largest
  // slider value, 800, still fits in 32 bits after the shift.
  SetCurrentViewScale(FixDiv(value << 16, 100 << 16));
  XTCall<xtwap::UpdateWindowsClassic>();
  // Showing and hiding the spare item makes the host repaint the pane under the slider.
  XTCall<xtxdcore::SetItemState>(kRepaint, itemstate::kHidden);
  XTCall<xtxdcore::SetItemState>(kRepaint, itemstate::kEnabled);
  XTCall<xtxdcore::SetItemState>(kRepaint, itemstate::kHidden);
  // The slider is switched off and on in the same way, and then drawn last, on top of the
  // repainted pane.
  XTCall<xtxdcore::SetItemState>(kSlider, itemstate::kHidden);
  XTCall<xtxdcore::SetItemState>(kSlider, itemstate::kEnabled);
  XTCall<xtxdcore::RedrawDialog>();
  RedrawDialog(G_CURSTATE.viewWindow);
  XTCall<xtxddev::DrawItem>(kSlider);
}

// Both measures are read first because the host sets them as a pair; the one not chosen is written
// back unchanged.
void HandleUnitsPopUpSelection(XDListID list, int32_t row) {
  uint8_t horizontal = 0, vertical = 0;
  xtget_dochvmeasure(&horizontal, &vertical);
  const uint8_t code = CodeOfRow(row);
  if (list == g_itemid_noselectionhorunitslist) {
    horizontal = code;
    // With the lock on, choosing row 2 of the horizontal list gives code 3 to both directions.
    // With it off, the vertical measure keeps its value.
    if (G_CURSTATE.unitsLocked != 0) vertical = code;
  } else {
    vertical = code;
  }
  xtset_dochvmeasure(horizontal, vertical);
  InvalidateDocumentWindow();
  ForceUpdate();
}

// Only the units lock changes anything here; for another item the call just refreshes. The text
// and the value are unused.
void ApplyNoselectionChange(int32_t item, const Str255&, Fixed) {
  if (item == kUnitsLock) {
    // Locking does not copy one unit onto the other: the next horizontal choice sets both.
    const bool lock = G_CURSTATE.unitsLocked == 0;
    // The vertical controls, the lock button and the stored flag change together.
    // UpdateNoselectionTab and HandleUnitsPopUpSelection rely on the flag, so it must agree with
    // what the controls show.
    SetStates({kVerUnit, kVerUnitAnchor}, lock ? itemstate::kDisabled : itemstate::kEnabled);
    XTCall<xtxdctlpcb::SetPCBValue>(kUnitsLock, static_cast<int16_t>(lock ? 1 : 0));
    G_CURSTATE.unitsLocked = lock ? 1 : 0;
  }
  ForceUpdate();
}

// The order of the calls fixes the row numbers that the kRow constants name, separators included.
// Emptying the list first also drops the scales the user added.
void LoadViewPopUpList(XDListID list) {
  MyEmptyPopUp(list);
  Str255 text;
  HostMenuItemText(kZoomMenu, 5, text);
  AddRowText(list, text, kCommandRow);
  HostMenuItemText(kZoomMenu, 4, text);
  AddRowText(list, text, kCommandRow);
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  AddWord(text);
  AddRowText(list, text, kCommandRow);
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  // These become rows 5 to 8. The -1 marks the row whose text comes from the pane's own string and
  // not from the View menu.
  for (int16_t item : {int16_t{1}, int16_t{-1}, int16_t{4}, int16_t{6}}) {
    if (item < 0) {
      GETSTRING(text, kOtherViewString, 255);
    } else {
      ViewMenuItemText(item, text);
    }
    AddRowText(list, text, kValueRow);
  }
  for (int16_t s = kFirstScaleString; s <= kLastScaleString; ++s) {
    GETSTRING(text, s, 255);
    AddRowText(list, text, kValueRow);
  }
}

// Runs just before the popup is displayed. It checks the row of the current view and offers the
// Add row only for a scale that the list does not hold yet.
void UpdateViewPopUpList(XDListID list) {
  XTCall<xtxdctllst::CheckRow>(list, listrow::kNone);
  Str255 title;
  AddWord(title);
  uint8_t thumbnails = 0;
  XTCall<xtutility::PassDocResult>(static_cast<int16_t>(XTCall<xtdocdisplay::GetViewModeFlag>(&thumbnails)));
  const Fixed scale = GetCurrentViewScale();
  // Thumbnails are tested before the scale, so in that mode no scale row is checked whatever scale
  // the host reports.
  if (thumbnails != 0) {
    XTCall<xtxdctllst::CheckRow>(list, kRowThumbnails);
    XTCall<xtxdctllst::EnableRow>(list, kRowAdd, int32_t{0});
  } else if (scale == fixed::kOne) {
    XTCall<xtxdctllst::CheckRow>(list, kRowActual);
    XTCall<xtxdctllst::EnableRow>(list, kRowAdd, int32_t{0});
  } else {
    Str255 percent;
    ScalePercentText(percent);
    // The Add row names what it would add: at three quarters the title becomes the word followed
    // by the percent text in quotes.
    pstr::Append(title, " '");
    pstr::Append(title, pstr::View(percent));
    pstr::Append(title, "'");
    int32_t row = listrow::kNone;
    // The comparison is by percent text, so two scales that the host writes alike count as the
    // same row. The search is given row 9 to start from, past the commands.
    if (IsStringInPopUp(percent, list, &row, true, kRowFirstScale, 0)) {
      XTCall<xtxdctllst::EnableRow>(list, kRowAdd, int32_t{0});
      XTCall<xtxdctllst::CheckRow>(list, row);
    } else {
      XTCall<xtxdctllst::EnableRow>(list, kRowAdd, int32_t{1});
    }
  }
  // Written in every case, so that a percentage left from an earlier display disappears in
  // thumbnails or at 100 percent.
  SetOneListRowTextMetalist(list, kRowAdd, title, kCommandRow);
}

void HandleViewPopUpSelection(XDListID list, int32_t row) {
  switch (row) {
    case kRowZoomA:
      PerformMenuAction(kZoomMenu, kZoomAItem);
      break;
    case kRowZoomB:
      PerformMenuAction(kZoomMenu, kZoomBItem);
      break;
    // Stores the current scale as a new last row, which lands at 18 or beyond, and leaves the view
    // itself alone. The default case reads such rows back from their text.
    case kRowAdd: {
      Str255 percent;
      ScalePercentText(percent);
      AddRowText(list, percent, kValueRow);
      break;
    }
    case kRowFit:
      SetCurrentViewScale(0);
      break;
    case kRowOther: {
      // The host reads Option from its current event; put the modifiers back so that nothing later sees it held.
      EventRecord* event = XTCall<xtapplication::GetCurrentEvent>();
      const uint16_t saved = event != nullptr ? event->modifiers : 0;
      if (event != nullptr) event->modifiers = static_cast<uint16_t>(event->modifiers | eventmod::kOption);
      PerformMenuAction(kViewCommandsMenu, kOtherViewItem);
      if (event != nullptr) event->modifiers = saved;
      break;
    }
    case kRowActual:
      SetCurrentViewScale(fixed::kOne);
      break;
    case kRowThumbnails:
      SetCurrentViewScale(-1);
      break;
    default:
      if (row >= kRowFirstScale && row < kRowFirstAdded) {
        // Row 9 is one half, 0x8000. From there the row number gives the factor: row 10 is 1.0,
        // row 11 is 2.0, up to row 17 at 8.0, which equals GetMaxView. Changing the scale strings
        // means changing this rule too.
        SetCurrentViewScale(row == kRowFirstScale ? 0x8000 : IntToFixed(row - kRowFirstScale));
      } else if (row >= kRowFirstAdded) {
        Str255 text;
        GetOneListRowMetalistText(list, row, text, 1);
        // The text is looked for under index 1 first, then under index 0 if that is empty.
        if (text[0] == 0) GetOneListRowMetalistText(list, row, text, 0);
        const Fixed scale = str2valbufEX(text, kPercentUnit);
        // Zero and negative results must not pass, since SetCurrentViewScale hands them to the
        // host, where 0 and -1 select other view modes.
        if (scale > 0) SetCurrentViewScale(scale);
      }
      break;
  }
  ForceUpdate();
}

// Rebuilt at each click so that the rows match the guides as they are now. Rows 0 and 1 are the
// commands that HandleGuidesPopUpSelection acts on; the rows after them only list positions.
void LoadGuidesPopUpList(XDListID list, bool horizontal) {
  MyEmptyPopUp(list);
  Str255 text;
  if constexpr (build::kHost6) {
    AddWord(text);
    // Byte 0 of a Pascal string is its length, so the increment both lengthens the text and gives
    // the place of the new character. At 255 the length byte would wrap to 0, hence the test.
    if (text[0] < 255) text[++text[0]] = kEllipsis;
    AddRowText(list, text, kCommandRow);
    GETSTRING(text, kDeleteGuidesString, 255);
    AddRowText(list, text, kCommandRow);
  } else {
    AddRowText(list, Text(text, "Add Guides Numerically..."), kCommandRow);
    AddRowText(list, Text(text, horizontal ? "Delete All Horizontal Guides" : "Delete All Vertical Guides"),
               kCommandRow);
  }
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  pagenumdata page{};
  // Without a page record the popup still offers its two commands, with nothing listed below them.
  if (!CurrentPageRecord(&page)) return;
  // Kind 0 goes with the page number and kind 1 with the spread number. The same pairing is used
  // for counting and deleting.
  ListGuides(list, horizontal, 0, page.page, kNoPageGuides,
             horizontal ? "Horizontal Page Guides:" : "Vertical Page Guides:");
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  ListGuides(list, horizontal, 1, page.spread, kNoSpreadGuides,
             horizontal ? "Horizontal Spread Guides:" : "Vertical Spread Guides:");
}

// Removes the guides of both the page and its spread, the same two groups that the pane's count
// adds up.
void DeleteAllGuides(bool horizontal) {
  const int16_t direction = horizontal ? kGuideHorizontal : kGuideVertical;
  pagenumdata page{};
  if (!CurrentPageRecord(&page)) return;
  // Counted now: guides may have come or gone since the last update.
  for (int16_t i = static_cast<int16_t>(xtCountGuides(direction, page.page, 0) - 1); i >= 0; --i) {
    xtDelGuideByIndex(direction, page.page, i, 0);
  }
  for (int16_t i = static_cast<int16_t>(xtCountGuides(direction, page.spread, 1) - 1); i >= 0; --i) {
    xtDelGuideByIndex(direction, page.spread, i, 1);
  }
  redrawpage(G_DOCSTATUS.page);
}

// Rows below the two commands have no action of their own; choosing one only refreshes.
void HandleGuidesPopUpSelection(XDListID, int32_t row, bool horizontal) {
  if (row == 0) {
    // The dialog is told the direction as 0 for horizontal and 1 for vertical, which differs from
    // the guide calls' codes 2 and 1.
    XTCall<xtxdcore::RunModalDialog>(g_cbcode_wap_addguides, int32_t{horizontal ? 0 : 1}, int32_t{0});
  } else if (row == 1) {
    DeleteAllGuides(horizontal);
  }
  ForceUpdate();
}

void HandleClickShowBaselineGrid() {
  if (DocRef ref = CurrentDocRef()) {
    uint8_t shown = 0;
    // The current setting is read from the document and not from the check box, so the toggle is
    // right even if the box is out of date.
    XTCall<xtprefs::GetShowBaselineGrid>(ref, &shown);
    XTCall<xtprefs::SetShowBaselineGrid>(ref, static_cast<uint8_t>(shown != 0 ? 0 : 1));
    XTCall<xtpage::RedrawPage>(XTCall<xtdoc::GetDocValue>(XTCall<xtdoc::GetCurDocID>()), G_DOCSTATUS.page);
  }
  ForceUpdate();
}

// The function itself returns 0 on every path; the answer to the host travels in the record's
// result. Messages not handled here go to HandlePaneMessage, and if that declines them the result
// is set to 0.
int32_t Wap_Noselection(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kDeclare:
      Declare();
      p->result = 1;
      return 0;
    case wapmsg::kInit:
      Initialise();
      p->result = 1;
      return 0;
    case wapmsg::kShown:
      HandleTabShowing(pane::kView);
      // Switching the spare item on and off makes the host repaint the pane when it is shown.
      XTCall<xtxdcore::SetItemState>(kRepaint, itemstate::kEnabled);
      XTCall<xtxdcore::SetItemState>(kRepaint, itemstate::kHidden);
      MarkLabels();
      return 0;
    case wapmsg::kItemHit:
      // On a mouse-down the item is a control's number; on a chosen row it is a list ID. The event
      // kind must be tested first to know which of the two to compare with.
      if (p->eventKind == wapevent::kMouseDown) {
        switch (p->item) {
          case kHorUnitAnchor:
            RemoveAnyFieldFocus();
            DisplayDynamicPopUp(g_itemid_noselectionhorunitslist, kHorUnitAnchor);
            break;
          case kVerUnitAnchor:
            RemoveAnyFieldFocus();
            DisplayDynamicPopUp(g_itemid_noselectionverunitslist, kVerUnitAnchor);
            break;
          case kViewAnchor:
            RemoveAnyFieldFocus();
            // The scale may have changed elsewhere since the last display, so the check mark and
            // the Add row are set again before the list appears.
            UpdateViewPopUpList(g_itemid_noselectionviewlist);
            DisplayDynamicPopUp(g_itemid_noselectionviewlist, kViewAnchor);
            break;
          case kHorGuideAnchor:
            RemoveAnyFieldFocus();
            LoadGuidesPopUpList(g_itemid_noselectionhorguidelist, true);
            DisplayDynamicPopUp(g_itemid_noselectionhorguidelist, kHorGuideAnchor);
            break;
          case kVerGuideAnchor:
            RemoveAnyFieldFocus();
            LoadGuidesPopUpList(g_itemid_noselectionverguidelist, false);
            DisplayDynamicPopUp(g_itemid_noselectionverguidelist, kVerGuideAnchor);
            break;
          case kSlider:
            RemoveAnyFieldFocus();
            HandleViewSliderAction();
            break;
          case kUnitsLock: {
            RemoveAnyFieldFocus();
            Str255 none;
            pstr::Clear(none);
            ApplyNoselectionChange(kUnitsLock, none, 0);
            break;
          }
          case kShowGuides:
            RemoveAnyFieldFocus();
            if constexpr (build::kHost6) {
              HandleClickOnGreekAllPictures(kShowGuides);
            } else {
              PerformMenuAction(kViewCommandsMenu, kShowGuidesItem);
              ForceUpdate();
            }
            break;
          case kShowBaselineGrid:
            RemoveAnyFieldFocus();
            if constexpr (kOlderHost) {
              PerformMenuAction(kViewCommandsMenu, kBaselineGridItem);
              ForceUpdate();
            } else {
              HandleClickShowBaselineGrid();
            }
            break;
          case kPrefsAnchor:
            if constexpr (kOlderHost) {
              RemoveAnyFieldFocus();
              LoadPreferencesPopUpList(g_itemid_noselectionprefslist);
              DisplayDynamicPopUp(g_itemid_noselectionprefslist, kPrefsAnchor);
            }
            break;
          default:
            break;
        }
      } else if (p->eventKind == wapevent::kListRowChosen) {
        if (p->item == g_itemid_noselectionhorunitslist || p->item == g_itemid_noselectionverunitslist) {
          HandleUnitsPopUpSelection(p->item, p->row);
        } else if (p->item == g_itemid_noselectionviewlist) {
          HandleViewPopUpSelection(p->item, p->row);
        } else if (p->item == g_itemid_noselectionhorguidelist) {
          HandleGuidesPopUpSelection(p->item, p->row, true);
        } else if (p->item == g_itemid_noselectionverguidelist) {
          HandleGuidesPopUpSelection(p->item, p->row, false);
        } else if (kOlderHost && p->item == g_itemid_noselectionprefslist) {
          // The outer test already fails in the newer builds. The compile-time test also discards
          // the call there, so those builds need no definition of the function to link.
          if constexpr (kOlderHost) HandlePrefsPopUpSelection(p->row);
        }
      }
      // Set after each item hit, including those on items without an action.
      G_CURSTATE.suppressCount = 2;
      return 0;
    default:
      if (!HandlePaneMessage(p, pane::kView)) p->result = 0;
      return 0;
  }
}

// Reads the document state into the controls. With no document, text fields are hidden and
// controls disabled, and the early return keeps the calls below from running without one.
void UpdateNoselectionTab() {
  if (G_DOCSTATUS.context == context::kNoDocument) {
    SetStates({kHorUnit, kVerUnit, kHorGuideCount, kVerGuideCount, kSliderLow, kSliderHigh}, itemstate::kHidden);
    SetStates({kHorUnitAnchor, kVerUnitAnchor, kUnitsLock, kSlider, kViewAnchor, 10, kHorGuideAnchor,
               kVerGuideAnchor, kShowGuides, kShowBaselineGrid, 24},
              itemstate::kDisabled);
    return;
  }
  SetStates({kHorUnit, kVerUnit, kHorGuideCount, kVerGuideCount, kSliderLow, kSliderHigh, kHorUnitAnchor,
             kVerUnitAnchor, kUnitsLock, kSlider, kViewAnchor, 10, kHorGuideAnchor, kVerGuideAnchor, kShowGuides,
             kShowBaselineGrid, 24},
            itemstate::kEnabled);
  // Screen units (row 8) are offered only outside print layouts.
  const int32_t screenUnits = IsPrintDoc() ? 0 : 1;
  XTCall<xtxdctllst::EnableRow>(g_itemid_noselectionhorunitslist, kScreenUnitRow, screenUnits);
  XTCall<xtxdctllst::EnableRow>(g_itemid_noselectionverunitslist, kScreenUnitRow, screenUnits);
  uint8_t horizontal = 0, vertical = 0;
  xtget_dochvmeasure(&horizontal, &vertical);
  ShowUnit(g_itemid_noselectionhorunitslist, horizontal, kHorUnit);
  ShowUnit(g_itemid_noselectionverunitslist, vertical, kVerUnit);
  // Must come after the block that enables everything, which has just switched the vertical
  // controls on again in spite of the lock.
  if (G_CURSTATE.unitsLocked != 0) SetStates({kVerUnit, kVerUnitAnchor}, itemstate::kDisabled);
  // The reverse of the slider handler: a scale of 1.5 times 100.0 gives 150.
  XTCall<xtxdctlsdr::SetSliderValue>(kSlider, FixRound(FixMul(GetCurrentViewScale(), 100 << 16)));

  pagenumdata page{};
  int16_t* counts = G_DOCSTATUS.guideCounts;
  // Zeroed first, so that a failed page lookup shows 0 and not the counts of an earlier page. The
  // order is page then spread for horizontal guides, then the same for vertical ones.
  counts[0] = counts[1] = counts[2] = counts[3] = 0;
  if (CurrentPageRecord(&page)) {
    counts[0] = xtCountGuides(kGuideHorizontal, page.page, 0);
    counts[1] = xtCountGuides(kGuideHorizontal, page.spread, 1);
    counts[2] = xtCountGuides(kGuideVertical, page.page, 0);
    counts[3] = xtCountGuides(kGuideVertical, page.spread, 1);
  }
  ShowCount(kHorGuideCount, counts[0] + counts[1]);
  ShowCount(kVerGuideCount, counts[2] + counts[3]);

  // Without a document reference the two check boxes keep the state they had.
  if (DocRef ref = CurrentDocRef()) {
    uint8_t guides = 0, grid = 0;
    XTCall<xtprefs::GetShowBaselineGrid>(ref, &grid);
    if constexpr (build::kHost6) {
      // Item 18 toggles greek pictures here, so it shows them too.
      CheckButtonSetStateExtended(kShowGuides, int32_t{GreekPicturesShown() ? 1 : 0});
      CheckButtonSetStateExtended(kShowBaselineGrid, int32_t{grid != 0 ? 1 : 0});
    } else {
      XTCall<xtprefs::GetShowGuides>(ref, &guides);
      XTCall<xtxdctlbtn::SetButtonValue>(kShowGuides, ButtonValueOf(guides != 0));
      XTCall<xtxdctlbtn::SetButtonValue>(kShowBaselineGrid, ButtonValueOf(grid != 0));
    }
  }
}
