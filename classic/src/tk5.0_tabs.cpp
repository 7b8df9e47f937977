/*
 * Runs the tabbed master palette: declares its controls, switches panes on a click or a changed
 * selection, and keeps the shown pane's fields current. The host's messages for the palette enter
 * through Wap_Master, while a pane's own messages go through HandlePaneMessage. When a pane is
 * shown, HandleTabShowing records its index, dialog and window in G_CURSTATE, and UpdatePalette,
 * HideArrows and RemoveAnyFieldFocus work from that record, returning early while there is no pane
 * dialog. An update has a fixed order: the selection status is recomputed, the context may then
 * choose another pane, and the shown pane is refilled last.
 */
#include "classic/src/tk5.0_tabs.h"

#include <cstring>

#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/editions/tk3.2_shell.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_pane_align.h"
#include "classic/src/tk5.0_pane_convert.h"
#include "classic/src/tk5.0_pane_item.h"
#include "classic/src/tk5.0_pane_itemplus.h"
#include "classic/src/tk5.0_pane_noselection.h"
#include "classic/src/tk5.0_pane_paragraph.h"
#include "classic/src/tk5.0_pane_pictures.h"
#include "classic/src/tk5.0_pane_rules.h"
#include "classic/src/tk5.0_pane_table.h"
#include "classic/src/tk5.0_pane_text.h"
#include "classic/src/tk5.0_pane_textplus.h"
#include "classic/src/tk5.0_find.h"
#include "classic/src/tk5.0_preferences.h"
#include "platform/carbon/Sound.h"
#include "sdk/calls/application.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/metalists.h"
#include "sdk/calls/strings.h"
#include "sdk/fourcc.h"
#include "sdk/glue/xtglue.h"

using platform::carbon::ControlRef;

// These stay null until SetMasterPaletteControlsStyle finds the buttons in the palette window.
// Where the tabs are icon items that search is not run, so code using a reference tests it for
// null first.
ControlRef G_BUTTONCONTROLREF_TEXT = nullptr;
ControlRef G_BUTTONCONTROLREF_TEXTPLUS = nullptr;
ControlRef G_BUTTONCONTROLREF_PARA = nullptr;
ControlRef G_BUTTONCONTROLREF_RULES = nullptr;
ControlRef G_BUTTONCONTROLREF_PICT = nullptr;
ControlRef G_BUTTONCONTROLREF_ITEM = nullptr;
ControlRef G_BUTTONCONTROLREF_ITEMPLUS = nullptr;
ControlRef G_BUTTONCONTROLREF_ALIGN = nullptr;
ControlRef G_BUTTONCONTROLREF_TABLE = nullptr;
ControlRef G_BUTTONCONTROLREF_VIEW = nullptr;
ControlRef G_BUTTONCONTROLREF_CONVERT = nullptr;
ControlRef G_BUTTONCONTROLREF_FIND = nullptr;

int16_t gCursorInPal = 0;
XDListID g_itemid_tabsoptionslist = -1;
Rect g_wap_master_rect;

namespace {

// Indexed by pane, and equally by tab item minus 3, so the order must follow the pane constants.
// SetMasterPaletteControlsStyle writes through these pointers and HandleClickOnTab reads through
// them.
ControlRef* const kButtonRefs[kPaneCount] = {
    &G_BUTTONCONTROLREF_TEXT,  &G_BUTTONCONTROLREF_TEXTPLUS, &G_BUTTONCONTROLREF_PARA,  &G_BUTTONCONTROLREF_RULES,
    &G_BUTTONCONTROLREF_PICT,  &G_BUTTONCONTROLREF_ITEM,     &G_BUTTONCONTROLREF_ITEMPLUS, &G_BUTTONCONTROLREF_ALIGN,
    &G_BUTTONCONTROLREF_TABLE, &G_BUTTONCONTROLREF_VIEW,     &G_BUTTONCONTROLREF_CONVERT, &G_BUTTONCONTROLREF_FIND};

// Host 6 builds no Find pane.
void UpdateFindPane() {
  if constexpr (build::kHasFindPane) UpdateFindTab();
}

// UpdatePalette calls the entry at the shown pane's index, with that pane's dialog current. An
// entry out of order would run one pane's refill against another pane's dialog.
void (*const kUpdateOps[kPaneCount])() = {
    &UpdateTextTab,  &UpdateTextplusTab, &UpdateParagraphTab, &UpdateRulesTab,       &UpdatePictureTab,
    &UpdateItemTab,  &UpdateItemPlusTab, &UpdateAlignTab,     &UpdateTableTab,       &UpdateNoselectionTab,
    &UpdateConvertTab, &UpdateFindPane};

// Wap_Master adds the tab pages in this order, and SelectTabPage is later given a pane index as
// the page number. Moving an entry would put a different pane behind a tab.
int32_t* const kPaneCodes[kPaneCount] = {
    &g_cbcode_wap_text,  &g_cbcode_wap_textplus, &g_cbcode_wap_paragraph, &g_cbcode_wap_rules,
    &g_cbcode_wap_picture, &g_cbcode_wap_item,   &g_cbcode_wap_itemplus,  &g_cbcode_wap_align,
    &g_cbcode_wap_table, &g_cbcode_wap_noselection, &g_cbcode_wap_convert, &g_cbcode_wap_find};

// Context switches skipped after a click in the palette, so that a pane chosen by hand is not
// replaced at once by the one that fits the selection. SetCurrentContextTab counts it down.
constexpr int32_t kSuppressAfterClick = 2;
constexpr int16_t kTabFontSize = 10;
constexpr int32_t kOptionOnIcon = 26640;
constexpr int32_t kOptionOffIcon = 26641;
constexpr int32_t kOptionsPicture = 26982;
constexpr int32_t kOptionsPressedPicture = 26983;
constexpr int32_t kButtonAttribute = 3;

// Guards the tables indexed by pane and the bit shift in SetCurrentContextTab; a negative or too
// large index must not reach them.
bool ValidPane(int16_t pane) { return pane >= 0 && pane < kPalettePaneCount; }

// Hosts 7 and 6 draw the tab bar as icon items: pane k shows picture 26900 + 2k, 26901 + 2k while it is chosen.
constexpr bool kIconTabs = build::kOlderHost;
constexpr int32_t kTabPictures = 26900;
// Host 6 has no Find pane: its tabs are items 3 to 13.
constexpr int16_t kTabCount = masteritem::kLastTabButton - masteritem::kFirstTabButton + 1;

// Each pane owns two neighbouring pictures, plain then chosen. Pane 3 gives 26900 + 6 = 26906
// plain and 26907 chosen.
int32_t TabPicture(int16_t pane, bool chosen) { return kTabPictures + 2 * pane + (chosen ? 1 : 0); }

struct TabTip {
  int32_t item;
  const char* tip;
};

// Keyed by dialog item, not by pane index: item 3 is pane 0. DeclareTabItems applies the tips on
// host 7, whose options button is item 15.
constexpr TabTip kTabTips[] = {
    {3, "Text Panel"},       {4, "Text Plus Panel"},  {5, "Paragraph Panel"},
    {6, "Rules Panel"},      {7, "Picture Panel"},    {8, "Item Panel"},
    {9, "Item Plus Panel"},  {10, "Align Panel"},     {11, "Table Panel"},
    {12, "Preferences/Guides Panel"}, {13, "Conversion Panel"}, {14, "Find Panel"},
    {15, "Tallisk Preferences & Options"}};

// The chosen look of the Text tab, the pane shown when the palette opens, and the others' plain look.
[[maybe_unused]] void ShowFirstTabChosen() {
  for (int16_t k = 0; k < kTabCount; ++k) {
    SetOneSSIItemPictureMetalist(masteritem::kFirstTabButton + k, TabPicture(k, k == pane::kText));
  }
}

// The Text, Text+, Table and Find panes keep themselves shown whatever is selected.
constexpr uint32_t kPanesThatStay = 0x942;

// Builds a fresh one-picture display list, hands it to the button and draws the item so the change
// shows. If no list can be made, the button keeps the picture it had.
void SetButtonPicture(int32_t item, int32_t picture) {
  XDMetaList list = nullptr;
  if (XTCall<xtxmetalist::NewMetaList>(&list) != 0 || list == nullptr) return;
  XTCall<xtxmetalist::AddPictureElement>(list, kMetaListGroup, int32_t{0}, picture, int32_t{0});
  XTCall<xtxdctlpcb::SetPCBDisplayList>(item, list, int32_t{0});
  XTCall<xtxddev::DrawItem>(item);
}

// Appends a row made of an on or off icon followed by the text of the numbered string. The display
// list is built first, then the row is added, and the two are joined through the index the host
// returns.
void AddOptionRow(XDListID list, int16_t stringNumber, bool on) {
  Str255 text;
  GETSTRING(text, stringNumber, 255);
  XDMetaList row = nullptr;
  if (XTCall<xtxmetalist::NewMetaList>(&row) != 0 || row == nullptr) return;
  XTCall<xtxmetalist::AddIconElement>(row, kMetaListGroup, int32_t{0}, on ? kOptionOnIcon : kOptionOffIcon);
  xml_inserttext(row, kMetaListGroup, 2, metastyle::kValueRow, 0, text);
  // Starts at -1 so that an AddRow that fails without writing an index is still recognised below.
  int32_t index = -1;
  XTCall<xtxdctllst::AddRow>(list, listrow::kAtEnd, &index);
  if (index >= 0) {
    XTCall<xtxdctllst::SetRowDisplayList>(list, index, row);
  } else {
    // A row the host did not add cannot take the list; it stays ours to empty.
    XTCall<xtxmetalist::EmptyMetaList>(row);
  }
}

// Any non-zero value counts as on and becomes 0, so after one call the option holds exactly 0 or
// 1.
void Toggle(uint8_t& option) { option = option != 0 ? 0 : 1; }

}  // namespace

int32_t Wap_Master(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kGiveResource:
      GiveResource(p, kMasterPaletteResource);
      return 0;
    case wapmsg::kNothing:
      p->result = 1;
      return 0;
    case wapmsg::kDeclare:
      XTCall<xtxmetalist::RegisterOwnerDrawProc>(XTIdValue(FourCC("KTQR")), G_SWATCHXMLPROCCBCODE);
      XTCall<xtxdctltab::DeclareTabControl>(masteritem::kTabControl, int32_t{0});
      DeclareTabItems();
      if constexpr (kIconTabs) XTCall<xtxdctlssi::DeclareSSI>(int32_t{1}, int32_t{64}, int32_t{0}, int32_t{0});
      XTCall<xtxdctlssi::DeclareSSI>(masteritem::kButtonsBackground, int32_t{68}, int32_t{0}, int32_t{0});
      p->result = 1;
      return 0;
    case wapmsg::kInit:
      // A palette closed while a field had the focus must not keep holding updates back when it opens again.
      gCursorInPal = 0;
      G_CURSTATE.refocusPending = 0;
      G_CURSTATE.masterDialog = p->dialog;
      // Must be set before SetMasterPaletteControlsStyle, which searches this window for the tab
      // buttons and gives up when it is null.
      G_CURSTATE.masterWindow = XTCall<xtxddev::GetDialogWindow>();
      if constexpr (!kIconTabs) SetMasterPaletteControlsStyle();
      Wap_Master_PositionPalette();
      for (int i = 0; i < kPalettePaneCount; ++i) {
        XTCall<xtxdctltab::AddTabPage>(masteritem::kTabControl, *kPaneCodes[i], int32_t{0}, int32_t{0});
      }
      // Set by hand so that the index agrees with the page selected next. HandleClickOnTab is not
      // used here: it returns at once when the wanted pane is already the recorded one.
      G_CURSTATE.paneIndex = pane::kText;
      XTCall<xtxdctltab::SelectTabPage>(masteritem::kTabControl, int32_t{0});
      // The reference was filled by SetMasterPaletteControlsStyle above; on a host with icon tabs
      // it is null and ShowFirstTabChosen marks the tab instead.
      if (G_BUTTONCONTROLREF_TEXT != nullptr) platform::carbon::SetControlValue(G_BUTTONCONTROLREF_TEXT, 1);
      if constexpr (kIconTabs) ShowFirstTabChosen();
      p->result = 1;
      return 0;
    case wapmsg::kItemHit:
      if (p->item == masteritem::kOptionsButton) {
        if (p->eventKind == wapevent::kMouseDown) {
          // Field focus is dropped before the popup opens. The list is then rebuilt on each press,
          // so its icons show the preferences as they are now.
          RemoveAnyFieldFocus();
          LoadOptionsList(g_itemid_tabsoptionslist);
          DisplayOptionsPopUp(g_itemid_tabsoptionslist, masteritem::kOptionsButton);
        }
      } else if (p->item == g_itemid_tabsoptionslist) {
        if (p->eventKind == wapevent::kListRowChosen) HandleTabsOptionsPopUpSelection(p->item, p->row);
        G_CURSTATE.suppressCount = kSuppressAfterClick;
      } else {
        HandleClickOnTab(p->item);
        G_CURSTATE.suppressCount = kSuppressAfterClick;
      }
      return 0;
    case wapmsg::kUpdate:
      // While a palette field has the focus nothing is recomputed or refilled, which would
      // overwrite what the user is typing. The result is left as it came.
      if (gCursorInPal != 0) return 0;
      // The order matters: SetCurrentContextTab reads the context code that GetDocStatus has just
      // worked out, and UpdatePalette then refills whichever pane is recorded as shown after a
      // possible switch.
      GetDocStatus();
      if (G_PREFS.contextPanes != 0) SetCurrentContextTab();
      UpdatePalette();
      if constexpr (build::kHost6) PositionTabsWindow();
      p->result = 1;
      return 0;
    case wapmsg::kClose: {
      gCursorInPal = 0;
      G_CURSTATE.refocusPending = 0;
      G_TALLISKOPEN = 0;
      // Quitting keeps the palette opening at the next start.
      if (XTCall<xtapplication::IsQuitting>() == 0) G_PREFS.openAtLaunch = 0;
      Rect bounds;
      // If the host cannot give the bounds, the last known rectangle is saved instead.
      if (XTCall<xtxdcore::GetDialogBounds>(&bounds) == 0) g_wap_master_rect = bounds;
      G_PREFS.left = g_wap_master_rect.left;
      G_PREFS.top = g_wap_master_rect.top;
      // Stored as a size rather than an edge: left 100 and right 340 give a width of 240.
      G_PREFS.width = static_cast<int16_t>(g_wap_master_rect.right - g_wap_master_rect.left);
      G_PREFS.height = static_cast<int16_t>(g_wap_master_rect.bottom - g_wap_master_rect.top);
      SavePreferences();
      // Clearing the dialogs makes UpdatePalette, HideArrows and RemoveAnyFieldFocus return early
      // until a pane is shown again.
      G_CURSTATE.masterDialog = nullptr;
      G_CURSTATE.paneDialog = nullptr;
      p->result = 1;
      return 0;
    }
    default:
      p->result = 0;
      return 0;
  }
}

// Declares either icon items or push buttons for the tabs, depending on the host, and in both
// cases a dynamic list for the options popup. The host chooses that list's item number, and
// Wap_Master compares later hits with it.
void DeclareTabItems() {
  if constexpr (kIconTabs) {
    // Items 3 to 14: host 7's twelve tabs; host 6's eleven and its options button.
    for (int32_t item = masteritem::kFirstTabButton; item < masteritem::kFirstTabButton + 12; ++item) {
      XTCall<xtxdctlssi::DeclareSSI>(item, int32_t{68}, int32_t{0}, int32_t{0});
    }
    if constexpr (build::kHost7) {
      XTCall<xtxdctlssi::DeclareSSI>(masteritem::kOptionsButton, int32_t{324}, int32_t{0}, int32_t{0});
    }
    g_itemid_tabsoptionslist = -1;
    XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_tabsoptionslist,
                                           build::kHost6 ? listflags::kFlag8 : listflags::kPopup, int32_t{0});
    if constexpr (build::kHost7) {
      for (const TabTip& t : kTabTips) SetControlToolTip(t.item, t.tip);
    }
    return;
  }
  for (int32_t item = masteritem::kFirstTabButton; item <= masteritem::kLastTabButton; ++item) {
    XTCall<xtxdctlbtn::DeclareButton>(item, int32_t{0}, int32_t{0});
    XTCall<xtxdcore::SetItemAttribute>(item, kButtonAttribute);
  }
  XTCall<xtxdctlpcb::DeclarePCB>(masteritem::kOptionsButton, int32_t{0}, int32_t{138}, int32_t{0});
  g_itemid_tabsoptionslist = -1;
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_tabsoptionslist, listflags::kPopup, int32_t{0});
}

// Switches the palette to the pane behind a tab button, whether the user clicked it or
// SetCurrentContextTab asked. Item 12, for example, becomes pane 9. It does not record the new
// index itself; HandleTabShowing does that when the pane receives its shown message.
void HandleClickOnTab(int32_t item) {
  // Only the tab buttons choose a pane.
  if (item < masteritem::kFirstTabButton || item >= masteritem::kFirstTabButton + kTabCount) return;
  const auto chosen = static_cast<int16_t>(item - masteritem::kFirstTabButton);
  if (chosen == G_CURSTATE.paneIndex) return;
  if constexpr (kIconTabs) {
    // The icons are the master palette's items, whichever dialog is current when a shortcut or the context asks.
    XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.masterDialog);
    // paneIndex still names the old pane here, so its plain icon is put back before the new page
    // is selected and the index can change.
    if (ValidPane(G_CURSTATE.paneIndex)) {
      SetOneSSIItemPictureMetalist(masteritem::kFirstTabButton + G_CURSTATE.paneIndex,
                                   TabPicture(G_CURSTATE.paneIndex, false));
    }
    SetOneSSIItemPictureMetalist(item, TabPicture(chosen, true));
    XTCall<xtxdctltab::SelectTabPage>(masteritem::kTabControl, int32_t{chosen});
    XTCall<xtxdcore::RestoreCurrentDialog>();
    return;
  }
  // The tab control and buttons belong to the master palette, so its dialog is made current for
  // these calls and the previous one is restored at the end.
  XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.masterDialog);
  XTCall<xtxdctltab::SelectTabPage>(masteritem::kTabControl, int32_t{chosen});
  // The buttons do not exclude one another by themselves: all are cleared, then the chosen one is
  // set, and the whole row is redrawn along with its background.
  UnSetAllButtons();
  if (ControlRef button = *kButtonRefs[chosen]; button != nullptr) platform::carbon::SetControlValue(button, 1);
  for (int32_t i = masteritem::kFirstTabButton; i <= masteritem::kLastTabButton; ++i) XTCall<xtxddev::DrawItem>(i);
  XTCall<xtxddev::DrawItem>(masteritem::kButtonsBackground);
  XTCall<xtxdcore::RestoreCurrentDialog>();
}

void UnSetAllButtons() {
  for (ControlRef* ref : kButtonRefs) {
    if (*ref != nullptr) platform::carbon::SetControlValue(*ref, 0);
  }
}

// Sets no style: it walks the controls directly under the window's root and stores those whose
// control ID is a tab button's item number. ID 5 goes to slot 2, the Paragraph button. Without a
// window or root control the references stay as they were.
void SetMasterPaletteControlsStyle() {
  platform::carbon::ControlRef root = nullptr;
  if (G_CURSTATE.masterWindow == nullptr ||
      platform::carbon::GetRootControl(G_CURSTATE.masterWindow, &root) != platform::carbon::noErr) {
    return;
  }
  uint16_t count = 0;
  platform::carbon::CountSubControls(root, &count);
  // Carbon numbers subcontrols from 1, so the loop runs up to and including count.
  for (uint16_t i = 1; i <= count; ++i) {
    ControlRef sub = nullptr;
    if (platform::carbon::GetIndexedSubControl(root, i, &sub) != platform::carbon::noErr) continue;
    platform::carbon::ControlID id;
    if (platform::carbon::GetControlID(sub, &id) != platform::carbon::noErr) continue;
    if (id.id >= masteritem::kFirstTabButton && id.id <= masteritem::kLastTabButton) {
      *kButtonRefs[id.id - masteritem::kFirstTabButton] = sub;
    }
  }
}

// Gives the controls on the tab pages a 10 point font. It goes down three levels: the window's
// root, the tab control found by its ID, then the controls directly on each page. It runs when a
// pane initialises, and covers the pages that exist at that moment.
void SetControlStyleWithOSCalls() {
  XDWindow window = XTCall<xtxddev::GetDialogWindow>();
  ControlRef root = nullptr;
  if (window == nullptr || platform::carbon::GetRootControl(window, &root) != platform::carbon::noErr) return;
  uint16_t count = 0;
  platform::carbon::CountSubControls(root, &count);
  ControlRef tabs = nullptr;
  for (uint16_t i = 1; i <= count && tabs == nullptr; ++i) {
    ControlRef sub = nullptr;
    platform::carbon::ControlID id;
    if (platform::carbon::GetIndexedSubControl(root, i, &sub) == platform::carbon::noErr &&
        platform::carbon::GetControlID(sub, &id) == platform::carbon::noErr && id.id == masteritem::kTabControl) {
      tabs = sub;
    }
  }
  if (tabs == nullptr) return;
  platform::carbon::ControlFontStyleRec style;
  // The flags tell the Control Manager which fields to read. With the size mask alone, the font,
  // face and colours are left as they are.
  style.flags = platform::carbon::kControlUseSizeMask;
  style.size = kTabFontSize;
  uint16_t pages = 0;
  platform::carbon::CountSubControls(tabs, &pages);
  for (uint16_t pg = 1; pg <= pages; ++pg) {
    ControlRef page = nullptr;
    if (platform::carbon::GetIndexedSubControl(tabs, pg, &page) != platform::carbon::noErr) continue;
    uint16_t items = 0;
    platform::carbon::CountSubControls(page, &items);
    for (uint16_t i = 1; i <= items; ++i) {
      ControlRef control = nullptr;
      if (platform::carbon::GetIndexedSubControl(page, i, &control) == platform::carbon::noErr) {
        platform::carbon::SetControlFontStyle(control, &style);
      }
    }
  }
}

// Turns the stored corner and size into the edges the host wants: top 44 with height 300 gives
// bottom 344. The rectangle is kept in the global, where closing the palette falls back on it.
void Wap_Master_PositionPalette() {
  wlocrec loc;
  if (G_WINDOWLOCATION != nullptr) std::memcpy(&loc, G_WINDOWLOCATION, sizeof loc);
  g_wap_master_rect.top = loc.top;
  g_wap_master_rect.left = loc.left;
  g_wap_master_rect.bottom = static_cast<int16_t>(loc.top + loc.height);
  g_wap_master_rect.right = static_cast<int16_t>(loc.left + loc.width);
  XTCall<xtxdcore::SetDialogBounds>(&g_wap_master_rect);
}

// Makes a pane the current one. It relies on being called while the pane's own dialog is current,
// because that dialog and its window are what it records for the later updates.
void HandleTabShowing(int16_t paneIndex) {
  if (!ValidPane(paneIndex)) return;
  // The index, dialog and window come first, since HideArrows below looks up the arrows by this
  // index and works in this dialog.
  G_CURSTATE.paneIndex = paneIndex;
  G_CURSTATE.paneDialog = XTCall<xtxdcore::GetCurrentDialog>();
  G_CURSTATE.paneWindow = XTCall<xtxddev::GetDialogWindow>();
  // Arrows left over from an earlier showing would step a field no longer hovered.
  HideArrows();
  G_CURSTATE.hoverField = -1;
  G_CURSTATE.arrowsShown = 0;
  ForceUpdate();
}

// Focus and arrows are cleared in the pane G_CURSTATE still names, so this has to run before
// another pane is recorded there.
void HandleTabHiding() {
  RemoveAnyFieldFocus();
  HideArrows();
  G_CURSTATE.tabSwitchFlag = 0;
}

// Refills the shown pane. Drawing is held while its fields change and the dialog is redrawn once
// at the end. The pane's dialog is made current around the refill because the caller may be
// working in the master palette's.
void UpdatePalette() {
  if (!ValidPane(G_CURSTATE.paneIndex) || G_CURSTATE.paneDialog == nullptr) return;
  XTCall<xtxdcore::HoldDrawing>();
  XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.paneDialog);
  kUpdateOps[G_CURSTATE.paneIndex]();
  XTCall<xtxdcore::RestoreCurrentDialog>();
  XTCall<xtxdcore::RedrawDialog>();
}

// Refreshes the menus, the selection status and the shown pane straight away. Unlike the update
// message, it neither waits for a focused field nor lets the context choose another pane.
void ForceUpdate() {
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
  GetDocStatus();
  UpdatePalette();
}

// Draws nothing in the document: it pushes the palette window's own buffered drawing to the
// screen, and does so only while a document window is open.
void RedrawDocument() {
  // The document window is drawn by the host; there is nothing of ours to flush without one.
  if (G_DOCSTATUS.docWindow == 0) return;
  if (G_CURSTATE.masterWindow != nullptr) {
    platform::carbon::QDFlushPortBuffer(platform::carbon::GetWindowPort(G_CURSTATE.masterWindow), nullptr);
  }
}

// Empties the list and fills it again from the current preferences. Separators take up row numbers
// too, so the choices sit at rows 0, 2, 3, 5 and 7. HandleTabsOptionsPopUpSelection switches on
// those numbers, and the two must change together.
void LoadOptionsList(XDListID list) {
  int32_t rows = 0;
  XTCall<xtxdctllst::CountRows>(list, &rows);
  // Deleting from the last row backwards keeps the remaining row numbers valid; going forwards,
  // each deletion would shift the rows still to be removed.
  for (int32_t row = rows - 1; row >= 0; --row) XTCall<xtxdctllst::DeleteRow>(list, row);
  if constexpr (build::kHost6) {
    // Host 6 offers only the preferences dialog.
    AddOptionRow(list, 153, false);
    return;
  }
  AddOptionRow(list, 121, G_PREFS.contextPanes != 0);
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  AddOptionRow(list, 119, G_PREFS.nudgeArrows != 0);
  AddOptionRow(list, 120, G_PREFS.shiftReturnKeeps != 0);
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  AddOptionRow(list, 153, false);
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  AddOptionRow(list, 139, false);
}

// Shows the button pressed for as long as PopUpList runs and puts its plain picture back
// afterwards. The list is placed from the button's rectangle: top 200 and right 180 give the point
// v 155, h 179.
void DisplayOptionsPopUp(XDListID list, int32_t buttonItem) {
  Rect r;
  XTCall<xtxdcore::GetItemRect>(buttonItem, &r);
  SetButtonPicture(buttonItem, kOptionsPressedPicture);
  XDPoint at;
  at.v = static_cast<int16_t>(r.top - 45);
  at.h = static_cast<int16_t>(r.right - 1);
  XTCall<xtxdctllst::PopUpList>(list, listrow::kNone, &at);
  SetButtonPicture(buttonItem, kOptionsPicture);
}

// Acts on the row numbers laid out by LoadOptionsList. A toggle changes the preference in memory;
// the palette's close message is what saves it here. Separator rows and a row of -1 fall through
// to no action.
void HandleTabsOptionsPopUpSelection(XDListID, int32_t row) {
  if constexpr (build::kHost6) {
    if (row == 0) RunPreferencesDialog();
    return;
  }
  switch (row) {
    case 0:
      Toggle(G_PREFS.contextPanes);
      break;
    case 2:
      Toggle(G_PREFS.nudgeArrows);
      break;
    case 3:
      Toggle(G_PREFS.shiftReturnKeeps);
      break;
    case 5:
      RunPreferencesDialog();
      break;
    case 7:
      RunAboutDialog();
      break;
    default:
      break;
  }
}

void SetCurrentContextTab() {
  const int16_t shown = G_CURSTATE.paneIndex;
  // One bit per pane index: 0x942 has bits 1, 6, 8 and 11 set, which are the Text+, Item+, Table
  // and Find panes. With one of these shown the function ends before the countdown below, so
  // suppressCount keeps its value.
  if (ValidPane(shown) && ((kPanesThatStay >> shown) & 1) != 0) return;
  // A click sets the count to 2, so the next two calls that get this far leave the pane alone and
  // the third may switch it.
  if (G_CURSTATE.suppressCount != 0) {
    --G_CURSTATE.suppressCount;
    return;
  }
  const int16_t code = G_DOCSTATUS.context;
  // Higher codes have no pane of their own; without this test they would reach the default case
  // and bring up the Item pane.
  if (code > context::kTableAsItem) return;
  // Keeps the shown pane if it is among those that suit the selection, and otherwise goes to the
  // given tab button. With text selected, the Rules pane stays but the Picture pane gives way to
  // button 3, Text.
  auto stayOr = [shown](std::initializer_list<int16_t> stays, int32_t button) {
    for (int16_t s : stays) {
      if (s == shown) return;
    }
    HandleClickOnTab(button);
  };
  switch (code) {
    case context::kNoDocument:
    case context::kNoBox:
      stayOr({pane::kView}, 12);
      break;
    case context::kTextPathContent:
    case context::kTextBoxContent:
    case context::kTableText:
      stayOr({pane::kText, pane::kTextplus, pane::kParagraph, pane::kRules}, 3);
      break;
    case context::kPictureContent:
    case context::kTablePicture:
      stayOr({pane::kPicture}, 7);
      break;
    case context::kSeveralItems:
      stayOr({pane::kAlign}, 10);
      break;
    case context::kCellsAllText:
    case context::kCellsAllPicture:
    case context::kCellsMixed:
      // A selection of cells leaves whichever pane is shown.
      break;
    case context::kTableAsItem:
      stayOr({pane::kTable}, 11);
      break;
    default:  // 4, 5, 7, 8, 9, 13
      stayOr({pane::kItem, pane::kItemplus}, 8);
      break;
  }
}

// Takes the focus away from the shown pane's fields. The pane's dialog is made current first
// because the caller may be in the master palette, as when the options button is pressed.
void RemoveAnyFieldFocus() {
  if (G_CURSTATE.paneDialog == nullptr) return;
  XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.paneDialog);
  XTCall<xtxdcore::SetFocus>(int32_t{-1}, int32_t{1}, int32_t{0});
  XTCall<xtxdcore::RestoreCurrentDialog>();
}

void HideArrows() {
  // Cleared before the tests below, so the state reads as hidden even when there is no pane dialog
  // to hide anything in.
  G_CURSTATE.arrowsShown = 0;
  if (!ValidPane(G_CURSTATE.paneIndex) || G_CURSTATE.paneDialog == nullptr) return;
  const FieldTable& table = G_CURSTATE.fieldTables[G_CURSTATE.paneIndex];
  // An arrow item of 0 means the pane has no such arrow; with neither, the redraw is saved as
  // well.
  if (table.upArrow == 0 && table.downArrow == 0) return;
  XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.paneDialog);
  if (table.upArrow != 0) Hide1Control(table.upArrow);
  if (table.downArrow != 0) Hide1Control(table.downArrow);
  RedrawDialog(G_CURSTATE.paneWindow);
  XTCall<xtxdcore::RestoreCurrentDialog>();
}

// A pane's procedure calls this first and handles the message itself when the answer is false.
// paneIndex must be one of the pane constants, because it indexes kPaneResources directly. The
// shown and hidden messages count as handled but leave the result field untouched.
bool HandlePaneMessage(xdwapparamrec* p, int16_t paneIndex) {
  switch (p->message) {
    case wapmsg::kGiveResource:
      GiveResource(p, kPaneResources[paneIndex]);
      return true;
    case wapmsg::kNothing:
    case wapmsg::kDeclare:
      p->result = 1;
      return true;
    case wapmsg::kInit:
      // The pane's controls get their font size here, before the pane is reported as initialised.
      SetControlStyleWithOSCalls();
      p->result = 1;
      return true;
    case wapmsg::kShown:
      HandleTabShowing(paneIndex);
      return true;
    case wapmsg::kHidden:
      HandleTabHiding();
      return true;
    default:
      return false;
  }
}
