// xtapplication (application state), xterror (the error reporter), xtxrm (resource sets and their strings and
// menus) and xtscreen.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_handles.h"
#include "host/groups/host_strings.h"
#include "sdk/calls/application.h"
#include "sdk/calls/screen.h"
#include "sdk/calls/system.h"
#include "host/app/host_menus.h"
#include "host/dialogs/dialog_manager.h"
#include "host/dialogs/resources.h"
#include "sdk/classic_event.h"

namespace host {

namespace {

// HostApp::Current() is dereferenced without a test, so the calls below need a current host app
// when they run.
HostApp& App() { return *HostApp::Current(); }

int16_t GetLanguage() { return App().language(); }

uint8_t GetToolMode() { return static_cast<uint8_t>(App().model().tool()); }

void ReportResult(int16_t result) { App().reportError(result); }

// Clears *out before the other checks, so a refused open leaves null there. The handle record is
// allocated here and is the caller's until CloseResourceSet; the resources are looked up through
// it with ResourceSetOf. A result of 0 says that a handle was made, not what the bundle search
// found.
XTResult OpenResourceSet(QXStringRef bundleId, int32_t, XTHandle* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  if (bundleId == nullptr || App().profile().fails("xtxrm 3373")) return -192;
  App().countObject("resource set", +1);
  *out = new XTHandleRec{"resource set", bundleId->text};
  // The bundle is found by its identifier among the bundles the host loaded.
  dialogs::OpenResourceSetFor(*out, Utf16ToUtf8(bundleId->text));
  return 0;
}

XTResult CloseResourceSet(XTHandle set) {
  App().noteCall("xtxrm 3374");
  if (set == nullptr) return -50;
  // Balances the +1 of the open. The dialogs entry is closed before the delete because it is found
  // through the handle, which must still exist at that point.
  App().countObject("resource set", -1);
  dialogs::CloseResourceSetFor(set);
  delete set;
  return 0;
}

XTResult AddResource(XTHandle set, QXStringRef name, int32_t) {
  if (set == nullptr || name == nullptr) return -50;
  // A handle with no resource set behind it is not an error: the name is dropped and the call
  // still returns 0.
  if (dialogs::ResourceSet* rs = dialogs::ResourceSetOf(set)) rs->add(Utf16ToUtf8(name->text));
  return 0;
}

XTResult ReleaseNibMenu(XTMenuRec* menu) { return MenusOf(App()).releaseNibMenu(menu) ? 0 : -50; }

XTResult LoadNibMenu(XTHandle set, int32_t id, XTMenuRec** out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  const dialogs::ResourceSet* rs = dialogs::ResourceSetOf(set);
  const dialogs::MenuResource* res = rs != nullptr ? rs->menu(id) : nullptr;
  // A handle without a resource set and an id the set lacks end alike, in -192 with *out left
  // null.
  if (res == nullptr) return -192;
  // The items are copied into a new record that the host's menus then own. The caller holds a
  // plain pointer and gives it back through ReleaseNibMenu, so it must not delete it.
  auto menu = std::make_unique<XTMenuRec>();
  menu->id = id;
  menu->fromNib = true;
  for (const auto& mi : res->items) menu->nibItems.push_back({mi.text, mi.separator, mi.enabled});
  *out = MenusOf(App()).keepNibMenu(std::move(menu));
  return 0;
}

XTResult GetTableString(int32_t table, int32_t index, XTHandle set, QXStringRef* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  const dialogs::ResourceSet* rs = dialogs::ResourceSetOf(set);
  const std::u16string* text = rs != nullptr ? rs->string(table, index) : nullptr;
  // A missing set and a missing string both give -1, where a missing menu gives -192.
  if (text == nullptr) return -1;
  *out = MakeHostString(*text);
  return 0;
}

// Hands out the address of the dialog manager's event record, not a copy made for the caller.
EventRecord* GetCurrentEvent() { return &dialogs::DialogsOf(App()).currentEvent(); }

uint8_t IsQuitting() { return App().quitting() ? 1 : 0; }

XTResult GetScreenState(xtscreenstaterec* out) {
  if (out == nullptr) return -50;
  *out = xtscreenstaterec{};
  // The whole record is reset just before, so this is the one field that carries live state.
  out->modalDialogs = static_cast<int16_t>(dialogs::DialogsOf(App()).modalDepth());
  return 0;
}

void SetHostState(int32_t v) { App().setHostState(v); }
int32_t GetHostState() { return App().hostState(); }
void SetHostCursor(int32_t) { App().noteCall("xtcursor 399"); }

}  // namespace

void RegisterApplicationCalls(GroupRegistry& groups) {
  groups.implement<xtapplication::GetLanguage>(&GetLanguage);
  groups.implement<xtapplication::GetToolMode>(&GetToolMode);
  groups.implement<xterror::ReportResult>(&ReportResult);
  groups.implement<xtxrm::OpenResourceSet>(&OpenResourceSet);
  groups.implement<xtxrm::CloseResourceSet>(&CloseResourceSet);
  groups.implement<xtxrm::AddResource>(&AddResource);
  groups.implement<xtxrm::ReleaseNibMenu>(&ReleaseNibMenu);
  groups.implement<xtxrm::LoadNibMenu>(&LoadNibMenu);
  groups.implement<xtxrm::GetTableString>(&GetTableString);
  groups.implement<xtapplication::GetCurrentEvent>(&GetCurrentEvent);
  groups.implement<xtapplication::IsQuitting>(&IsQuitting);
  groups.implement<xtscreen::GetScreenState>(&GetScreenState);
  groups.implement<xtsystem::SetHostState>(&SetHostState);
  groups.implement<xtsystem::GetHostState>(&GetHostState);
  groups.implement<xtcursor::SetHostCursor>(&SetHostCursor);
}

}  // namespace host
