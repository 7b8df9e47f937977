/*
 * Holds the state the XTension shares and answers the host's callbacks for language, menus, idle,
 * switching and shutdown. The flag G_TALLISKOPEN ties them together: it picks the menu wording,
 * lets idle work run and decides whether a toggle closes or opens the master palette. Menu items
 * must be added before they can be updated or recognised, since that step fetches the menu handles
 * and the item's ID. Opening and closing by toggle also set G_PREFS.openAtLaunch, which the launch
 * callback reads.
 */
#include "classic/src/tk5.0_main.h"

#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_fields.h"

#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_find.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_preferences.h"
#include "classic/src/tk5.0_keystrokes.h"
#include "classic/src/tk5.0_tabs.h"
#include "sdk/calls/application.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"

int16_t G_MYXTINDEX = 0;
int16_t G_MYXTRESOURCENUMBER = 0;
int16_t G_MYXTRESFILENUM = 0;
XTHandle G_ResSpecRef = nullptr;

int32_t g_cbcode_wap_master = 0;
int32_t g_cbcode_wap_text = 0;
int32_t g_cbcode_wap_picture = 0;
int32_t g_cbcode_wap_item = 0;
int32_t g_cbcode_wap_rules = 0;
int32_t g_cbcode_wap_table = 0;
int32_t g_cbcode_wap_convert = 0;
int32_t g_cbcode_wap_paragraph = 0;
int32_t g_cbcode_wap_align = 0;
int32_t g_cbcode_wap_textplus = 0;
int32_t g_cbcode_wap_itemplus = 0;
int32_t g_cbcode_wap_noselection = 0;
int32_t g_cbcode_wap_find = 0;
int32_t g_cbcode_wap_addguides = 0;
int32_t g_cbcode_wap_addhorguides = 0;
int32_t g_cbcode_wap_addverguides = 0;
int32_t g_cbcode_wap_prefs = 0;
int32_t g_cbcode_wap_about = 0;
int32_t G_SWATCHXMLPROCCBCODE = 0;
int32_t g_cbcode_wap_tabs = 0;

int16_t G_LANGUAGEID = 0;
int16_t G_LANGUAGEOFFSET = 0;

uint32_t gWebBaseFuncGrp = 0;
int32_t gWebBaseCBCode = 0;
uint32_t gTableBaseFuncGrp = 0;
int32_t gTableBaseCBCode = 0;
int32_t gLayersBaseCbcode = 0;
uint32_t gLayersBaseFuncGrp = 0;
uint32_t gDropShadowBaseFuncGrp = 0;
int32_t gDropShadowBaseCBCode = 0;
uint8_t G_DROPSHADOWXTPRESENT = 0;

// Freed with delete[] at deactivation, so whatever is stored here must come from an array new.
// OpenMasterPalette hands it to the host as a wlocrec.
uint8_t* G_WINDOWLOCATION = nullptr;

uint8_t G_TALLISKOPEN = 0;
int16_t G_TALLISKMENUITEM = 0;
XTMenuH G_UTILITIESMENU = nullptr;
XTMenuH G_PICSTYLEMENU = nullptr;
XTMenuH G_TEXTSTYLEMENU = nullptr;
XTMenuH G_VIEWMENU = nullptr;
XTMenuH G_PREFSMENU = nullptr;
XTMenuH G_ITEMMENU = nullptr;
XTMenuH G_WINDOWSMENU = nullptr;
XTMenuH G_EDITMENU = nullptr;

DocStatus G_DOCSTATUS;
CurState G_CURSTATE;
FindStatus G_FINDSTATUS;

// Reads G_PREFS.flag3, so the preferences must be loaded first; prefFlag3Inverse becomes 1 for a
// flag3 of 0 and 0 for any other value.
void InitializeVariables() {
  G_DOCSTATUS.projectID = -1;
  G_DOCSTATUS.docID = -1;
  G_DOCSTATUS.docChanged = 1;
  G_DOCSTATUS.itemSuppressShown = 0;
  G_DOCSTATUS.pictGreekShown = 0;
  G_DOCSTATUS.pictSuppressShown = 0;

  G_CURSTATE.prefFlag3Inverse = G_PREFS.flag3 == 0 ? 1 : 0;
  G_CURSTATE.tabSwitchFlag = 0;
  G_CURSTATE.proxyPoint = 0;
  G_CURSTATE.unitsLocked = 1;
  G_CURSTATE.refocusPending = 0;
  G_CURSTATE.suppressCount = 0;

  // Host 6 has no Find pane and so no find state.
  if constexpr (build::kHasFindPane) {
    G_FINDSTATUS.what = 0;
    G_FINDSTATUS.textAttribute = 4;
    G_FINDSTATUS.pictureAttribute = 4;
    G_FINDSTATUS.comparison = 0;
    G_FINDSTATUS.includeTableCells = 0;
    InitializeWithNewSearch();
  }
}

int16_t OwnLanguage(int16_t hostLanguage) {
  switch (hostLanguage) {
    case 0:
    case 3:
    case 8:
      return hostLanguage;
    case 19:
    case 92:
      return 3;
    default:
      return 0;
  }
}

int32_t setlanguage_callback(void* record, void*) {
  if constexpr (build::kHost6) {
    const auto* rec = static_cast<const xtsetlanguagerec*>(record);
    if (rec == nullptr) return 0;
    G_LANGUAGEID = rec->languageID;
    // The host's id is kept beside the derived one: id 92 leaves G_LANGUAGEID at 92 and
    // G_LANGUAGEOFFSET at 3. Both are set before the palette is reopened, so it opens under the
    // new values.
    G_LANGUAGEOFFSET = OwnLanguage(rec->languageID);
    // An open palette is opened again to show the language's strings.
    if (G_TALLISKOPEN != 0) {
      // The first call closes the palette and clears G_TALLISKOPEN, so the second takes the
      // opening path. If the host refuses that opening, the palette stays closed.
      OpenOrCloseTallisk();
      OpenOrCloseTallisk();
    }
  } else {
    (void)record;
  }
  return 0;
}

// The host is quitting: what set-up made for the XTension's lifetime goes back.
int32_t deactivate_callback(void*, void*) {
  if (G_ResSpecRef != nullptr) XTCall<xtxrm::CloseResourceSet>(G_ResSpecRef);
  // Clearing both pointers lets a second call pass harmlessly: the null check skips the close, and
  // delete[] accepts null.
  G_ResSpecRef = nullptr;
  delete[] G_WINDOWLOCATION;
  G_WINDOWLOCATION = nullptr;
  return 0;
}

namespace {

constexpr int16_t kShowPaletteString = 110;
constexpr int16_t kHidePaletteString = 111;

// The Window menu item's text as a host string the caller releases; null when it cannot be made.
QXStringRef MenuItemText() {
  Str255 text;
  // The text names what choosing the item would do next, so an open palette gets the hide string.
  GETSTRING(text, G_TALLISKOPEN != 0 ? kHidePaletteString : kShowPaletteString, 255);
  return HostStringOf(text);
}

// Leaves G_TALLISKOPEN to its callers, who set it only on result 0. The host gets the address of
// masterDialog, the field OpenOrCloseTallisk later makes current in order to close the palette.
XTResult OpenMasterPalette() {
  return XTCall<xtxdcore::OpenModelessDialog>(g_cbcode_wap_master,
                                              reinterpret_cast<const wlocrec*>(G_WINDOWLOCATION),
                                              &G_CURSTATE.masterDialog);
}

}  // namespace

int32_t addmenuitems_callback(void* record, void*) {
  auto* rec = static_cast<xtaddmenuitemsrec*>(record);
  if (rec == nullptr) return 0;
  G_UTILITIESMENU = XTCall<xtmenu::GetMenuHandle>(rec->utilitiesMenu);
  G_PICSTYLEMENU = XTCall<xtmenu::GetMenuHandle>(rec->pictureStyleMenu);
  G_TEXTSTYLEMENU = XTCall<xtmenu::GetMenuHandle>(rec->textStyleMenu);
  G_VIEWMENU = XTCall<xtmenu::GetMenuHandle>(rec->viewMenu);
  G_PREFSMENU = XTCall<xtmenu::GetMenuHandle>(rec->preferencesMenu);
  G_ITEMMENU = XTCall<xtmenu::GetMenuHandle>(rec->itemMenu);
  G_WINDOWSMENU = XTCall<xtmenu::GetMenuHandle>(rec->windowMenu);
  G_EDITMENU = XTCall<xtmenu::GetMenuHandle>(rec->editMenu);
  // The ID is needed before the item can be appended, and handlecommand_callback later compares
  // incoming commands with it.
  XTCall<xtxmenu::NewMenuItemID>(&G_TALLISKMENUITEM);
  if (QXStringRef text = MenuItemText(); text != nullptr) {
    XTCall<xtxmenu::AppendMenuItem>(G_WINDOWSMENU, G_TALLISKMENUITEM, text);
    XTCall<qxstring::Release>(text);
  }
  return 0;
}

int32_t updatemenuitem_callback(void*, void*) {
  if (G_WINDOWSMENU == nullptr) return 0;
  if (QXStringRef text = MenuItemText(); text != nullptr) {
    XTCall<xtxmenu::SetMenuItemText>(G_WINDOWSMENU, G_TALLISKMENUITEM, text);
    XTCall<qxstring::Release>(text);
  }
  // Runs even when no text could be made; the item then keeps its former wording.
  XTCall<xtxmenu::EnableMenuItem>(G_WINDOWSMENU, G_TALLISKMENUITEM);
  return 0;
}

int32_t handlecommand_callback(void* record, void*) {
  auto* rec = static_cast<xthandlecommandrec*>(record);
  if (rec == nullptr || rec->command != G_TALLISKMENUITEM) return 0;
  rec->handled = 1;
  OpenOrCloseTallisk();
  return 0;
}

int32_t Callback_OpenPalettes(void*, void*) {
  if (G_PREFS.openAtLaunch == 0) return 0;
  const XTResult r = OpenMasterPalette();
  // A refused open leaves nothing for the menu and idle to act on.
  if (r == 0) G_TALLISKOPEN = 1;
  return r;
}

void OpenOrCloseTallisk() {
  if (G_TALLISKOPEN != 0) {
    // The close acts on the current dialog, so it runs only once the palette has been made
    // current. Both flags are cleared even if that fails, so the next toggle tries to open.
    if (XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.masterDialog) == 0) {
      XTCall<xtxdcore::CloseCurrentDialog>(int32_t{0}, int32_t{0}, int32_t{0});
      XTCall<xtxdcore::RestoreCurrentDialog>();
    }
    G_TALLISKOPEN = 0;
    G_PREFS.openAtLaunch = 0;
    return;
  }
  // The position is loaded before opening because OpenMasterPalette passes G_WINDOWLOCATION on.
  // openAtLaunch is set only after the preferences are re-read, so the re-read cannot overwrite
  // it.
  GetPreferences();
  LoadPalettesPosition();
  if (OpenMasterPalette() == 0) {
    G_TALLISKOPEN = 1;
    G_PREFS.openAtLaunch = 1;
  }
}

int32_t switchout_callback(void*, void*) {
  G_DOCSTATUS.switchedOut = 1;
  return 0;
}

int32_t switchin_callback(void*, void*) {
  G_DOCSTATUS.switchedOut = 0;
  return 0;
}

int32_t MyHandleIdle(void*, void*) {
  if (G_TALLISKOPEN == 0) return 0;
  CheckForRetainFieldFocus();
  HandleArrowsAtIdle();
  CatchTalliskShortcutsEvents();
  return 0;
}
