// xtdialog 2929 (host 6: 4437): the host's Preferences dialog, modal, with a tab control that XTensions add their
// pages to (host 6 asks them with callback 386 while it builds the dialog). Confirming it confirms every page.
#include "host/dialogs/host_preferences.h"

#include "host/app/host_app.h"
#include "host/dialogs/dialog_groups.h"
#include "sdk/callback_codes.h"
#include "sdk/calls/host_dialogs.h"

namespace host::dialogs {

namespace {

// The code the host runs its own dialog under; XTensions are handed codes from 20000 on.
constexpr int32_t kHostPreferencesCode = 19000;
constexpr int32_t kOKItem = 1;
constexpr int32_t kCancelItem = 2;
constexpr int32_t kTabItem = 3;

void DeclareButton(Dialog& d, int32_t number, int32_t a, int32_t b) {
  Item& item = d.itemOrNew(number);
  item.kind = XDItemKind::kButton;
  item.declared = true;
  item.declA = a;
  item.declB = b;
}

int32_t HostPreferencesWap(void* record, void*) {
  auto* rec = static_cast<xdwapparamrec*>(record);
  Dialog& d = *rec->dialog;
  switch (rec->message) {
    case wapmsg::kGiveResource:
      rec->resource->resourceId = kHostPreferencesDialog;
      rec->resource->resourceSpec = nullptr;
      rec->result = 1;
      return 0;
    case wapmsg::kDeclare: {
      DeclareButton(d, kOKItem, 1, 2);
      DeclareButton(d, kCancelItem, 0, 1);
      Item& tab = d.itemOrNew(kTabItem);
      tab.kind = XDItemKind::kTabControl;
      tab.declared = true;
      d.confirmsEveryPage = true;
      rec->result = 1;
      return 0;
    }
    case wapmsg::kInit: {
      HostApp& app = *HostApp::Current();
      if (app.profile().version == HostVersion::k6) {
        xtprefsdialogrec pages;
        pages.tabControl = kTabItem;
        app.sendCallback(cbcode::kPreferencesPaneHost6, &pages);
      }
      if (Item* tab = d.item(kTabItem); tab != nullptr && !tab->pages.empty()) Dialogs().selectPage(d, kTabItem, 0);
      rec->result = 1;
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace

DialogResource HostPreferencesResource() {
  DialogResource res;
  res.name = "Preferences";
  res.title = "Preferences";
  res.width = 440;
  res.height = 320;
  res.items[kOKItem] = ItemResource{XDItemKind::kButton, Rect{288, 360, 308, 430}, u"OK"};
  res.items[kCancelItem] = ItemResource{XDItemKind::kButton, Rect{288, 280, 308, 350}, u"Cancel"};
  res.items[kTabItem] = ItemResource{XDItemKind::kTabControl, Rect{10, 10, 280, 430}, u""};
  return res;
}

XTResult OpenHostPreferences(int32_t, int32_t, int32_t) {
  HostApp& app = *HostApp::Current();
  // Host 6 answers it as 4437, and notes it so.
  const char* const name = app.profile().version == HostVersion::k6 ? "xtdialog 4437" : "xtdialog 2929";
  app.noteCall(name);
  if (app.profile().fails(name)) return -1;
  if (!app.callbacks().has(kHostPreferencesCode)) {
    app.callbacks().add(-1, kHostPreferencesCode, &HostPreferencesWap, 0, 0, nullptr);
  }
  return Dialogs().runModal(kHostPreferencesCode, 0);
}

void RegisterHostDialogCalls(GroupRegistry& groups) {
  groups.implement<xtdialog::OpenHostPreferences>(&OpenHostPreferences);
}

}  // namespace host::dialogs
