/*
 * Answers the host's callbacks for a preferences page and a separate tabs palette, with helpers
 * that narrow edit fields, fetch host words and set icon check boxes. The palette's procedure
 * handles one message per call, so what must last between messages lives outside it: the window in
 * G_CURSTATE and the options list's id in a file variable. Declaring sets that id before item hits
 * are compared with it, and closing resets both. The static assertion keeps this code out of
 * builds for other hosts.
 */
#include "classic/editions/tk3.2_shell.h"

#include "classic/editions/tk4.01_shell.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_preferences.h"
#include "classic/src/tk5.0_tabs.h"
#include "platform/carbon/Resources.h"
#include "sdk/callback_codes.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/host_commands.h"
#include "sdk/glue/xtglue.h"

static_assert(build::kHost6, "the host-6 edition's own pieces");

namespace {

constexpr int32_t kTabsPaletteResource = 26700;
constexpr int32_t kTabsOptionsButton = 14;
constexpr int32_t kTabsIgnoredItem = 2;
constexpr int16_t kSuppressAfterClick = 2;
constexpr int16_t kContraction = 3;

// The panes that narrow their edit fields: Text, Text+, Paragraph, Rules, Item and Item+.
constexpr bool ContractsFields(int16_t pane) {
  return pane == pane::kText || pane == pane::kTextplus || pane == pane::kParagraph || pane == pane::kRules ||
         pane == pane::kItem || pane == pane::kItemplus;
}

// The tabs palette's own options list. Declaring the tab bar names its list in g_itemid_tabsoptionslist; the master
// palette's list keeps that name, or its options button would pop up a list that closes with the tabs palette.
XDListID gTabsPaletteOptionsList = -1;

}  // namespace

int32_t AddMyPreferencesTab(void* record, void*) {
  const auto* rec = static_cast<const xtprefsdialogrec*>(record);
  if (rec == nullptr) return 0;
  return XTCall<xtxdctltab::AddTabPage>(rec->tabControl, g_cbcode_wap_prefs, int32_t{0}, int32_t{0});
}

int32_t Wap_Tabs(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kGiveResource:
      GiveResource(p, kTabsPaletteResource);
      return 0;
    case wapmsg::kNothing:
      p->result = 1;
      return 0;
    case wapmsg::kDeclare: {
      // Must be read before DeclareTabItems replaces the global; the palette's own id is picked up
      // between that call and the restore.
      const XDListID masterList = g_itemid_tabsoptionslist;
      DeclareTabItems();
      gTabsPaletteOptionsList = g_itemid_tabsoptionslist;
      g_itemid_tabsoptionslist = masterList;
      p->result = 1;
      return 0;
    }
    case wapmsg::kInit:
      G_CURSTATE.tabsWindow = XTCall<xtxddev::GetDialogWindow>();
      p->result = 1;
      return 0;
    case wapmsg::kItemHit:
      if (p->item == kTabsOptionsButton) {
        RemoveAnyFieldFocus();
        LoadOptionsList(gTabsPaletteOptionsList);
        DisplayOptionsPopUp(gTabsPaletteOptionsList, kTabsOptionsButton);
      } else if (p->item == kTabsIgnoredItem) {
        // No action.
      } else if (p->item == gTabsPaletteOptionsList) {
        if (p->eventKind == wapevent::kListRowChosen) HandleTabsOptionsPopUpSelection(p->item, p->row);
        G_CURSTATE.suppressCount = kSuppressAfterClick;
      } else {
        // An item that is not the options button, the ignored item or the options list is taken
        // for a tab.
        HandleClickOnTab(p->item);
        G_CURSTATE.suppressCount = kSuppressAfterClick;
      }
      p->result = 0;
      return 0;
    case wapmsg::kTabsMoved:
      PositionTabsWindow();
      return 0;
    case wapmsg::kClose:
      G_CURSTATE.tabsWindow = nullptr;
      // Back to the value held before any declaration, so a closed palette's list id matches no
      // later hit.
      gTabsPaletteOptionsList = -1;
      p->result = 1;
      return 0;
    default:
      p->result = 0;
      return 0;
  }
}

void PositionTabsWindow() {}

void ContractTextEditFields(int16_t pane) {
  // This test also guards the index: only the listed panes reach fieldTables.
  if (G_PREFS.nudgeArrows == 0 || !ContractsFields(pane)) return;
  FieldTable& table = G_CURSTATE.fieldTables[pane];
  for (int32_t i = 0; i < table.count && i < kFieldTableSize; ++i) {
    Rect& r = table.rects[i];
    // The stored rectangle itself shrinks, so a second call on the same table narrows it again: a
    // right edge of 100 becomes 97, then 94. Refill the table before calling again.
    r.right = static_cast<int16_t>(r.right - kContraction);
    XTCall<xtxdcore::SetItemRect>(table.items[i], &r, int32_t{1});
  }
}

void GetQuarkString(Str255 out, int16_t index, int16_t listId) {
  if (out == nullptr) return;
  // GetIndString searches from the current resource file, so the host's file is made current for
  // the lookup and the saved one is put back afterwards. If hostFile stays -1, the search starts
  // from the file already current.
  const int16_t saved = platform::carbon::CurResFile();
  int16_t hostFile = -1;
  XTCall<xtspell::GetHostResourceFile>(&hostFile);
  if (hostFile != -1) platform::carbon::UseResFile(hostFile);
  platform::carbon::GetIndString(out, listId, index);
  platform::carbon::UseResFile(saved);
}

// The item number picks the label passed on: item 14 gives 114, item 15 gives 113, and an item not
// listed gives 0.
void CheckButtonSetStateExtended(int32_t item, int32_t state) {
  int16_t label = 0;
  switch (item) {
    case 1: label = 151; break;
    case 14: label = 114; break;
    case 15: label = 113; break;
    case 18: label = 115; break;
    case 19: label = 116; break;
    default: break;
  }
  SetIconCheckBox(item, state, label);
}
