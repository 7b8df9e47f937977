/*
 * Brings the simulated host up, answers for it while it runs, and takes it down. The constructor
 * declares the function groups this host version has, then registers the calls in them and hooks
 * up resource files. Reports, language changes and object counts are then kept on the HostApp
 * itself. Shutting down is order-bound: quit tells the active XTensions, drops everything that may
 * point into their code, and only then unloads them; the destructor runs quit first.
 */
#include "host/app/host_app.h"
#include "host/app/host_scripting.h"

#include "host/app/host_menus.h"
#include "host/app/host_resources.h"
#include "host/dialogs/dialog_manager.h"
#include "host/groups/all_groups.h"
#include "host/groups/colour_calls.h"
#include "host/groups/host_commands.h"
#include "host/groups/prefs_files.h"

#include <dlfcn.h>

#include <cstdio>

namespace host {

namespace {

// Reached through a plain function pointer, so the host comes back out of the services record's
// host field. The owner is given as -1 instead of an index into the loaded XTensions;
// resourceFileOf answers 0 for a negative owner.
int64_t ServiceRegister(const xthostservices* self, int32_t code, XTCallbackProc proc, uint32_t flags,
                        int32_t priority, void* context) {
  auto* app = static_cast<HostApp*>(self->host);
  return app->callbacks().add(-1, code, proc, flags, priority, context);
}

void ServiceUnregister(const xthostservices* self, int64_t token) {
  static_cast<HostApp*>(self->host)->callbacks().remove(token);
}

}  // namespace

// others_ is built from profile_, not from the parameter, which has already been moved from; this
// relies on profile_ being declared before others_.
HostApp::HostApp(HostProfile profile) : profile_(std::move(profile)), others_(profile_) {
  // Set before the rest of the setup, so that code run from here on can already reach this host
  // through Current().
  current_ = this;
  model::NoteStoriesMoved();
  scripting_ = std::make_unique<HostScripting>(*this);
  platform::cocoa::AppleScript::registerApplication(HostScripting::kApplicationName, scripting_.get());
  services_.host = this;
  services_.registerCallback = &ServiceRegister;
  services_.unregisterCallback = &ServiceUnregister;
  const uint8_t build = profile_.info().groupBuild;
  for (int i = 0; i < kStandardGroupCount; ++i) {
    // builds is a bit mask: a group is declared when it shares a bit with this host's build.
    if ((kStandardGroups[i].builds & build) != 0) {
      groups_.declareGroup(StandardGroupId(static_cast<GroupSlot>(i)), kStandardGroups[i].name);
    }
  }
  for (uint32_t id : {compgroup::kUnicodeConv, compgroup::kUnicodeProp, compgroup::kUnicodeNorm,
                      compgroup::kUnicodeMisc, compgroup::kStringArray, compgroup::kMutableString,
                      compgroup::kAccessorString, compgroup::kOpenType}) {
    groups_.declareGroup(id, {});
  }
  const uint32_t graphicsVersion = profile_.version == HostVersion::k8 ? 1 : 2;
  for (int i = 0; i < compgroup::kGraphicsCount; ++i) groups_.declareGroup(compgroup::Graphics(i, graphicsVersion), {});
  others_.declareGroups(groups_);
  registerHostCalls();
  callbacks_.setResourceFiles([this](int owner) { return resourceFileOf(owner); });
  if (!profile_.info().modern) OpenHostResourceFile();
}

HostApp::~HostApp() {
  quit();
  // quit returns at once if it already ran, so these releases also cover anything made between
  // that call and destruction.
  ReleaseMenus(*this);
  dialogs::ReleaseDialogs(*this);
  ForgetPreferencesFiles();
  ForgetHostCommands();
  ForgetColourDialogs();
  if (!profile_.info().modern) CloseHostResourceFile();
  // A host constructed later has put itself here, and its pointer must survive this one's end.
  if (current_ == this) current_ = nullptr;
  platform::cocoa::AppleScript::forgetApplication(HostScripting::kApplicationName, scripting_.get());
}


// Renumbering works on the calls already in the registry, so it comes after registration.
void HostApp::registerHostCalls() {
  RegisterAllHostCalls(groups_);
  ApplyCallNumbering(groups_, profile_.version);
}

void HostApp::quit() {
  if (quit_) return;
  quitting_ = true;
  // Classic palettes close first (a focused field applies its value), while xtapplication 142 answers 1.
  dialogs::DialogsOf(*this).closeAllForQuit();
  for (std::size_t i = 0; i < xtensions_.size(); ++i) {
    // Only active XTensions hear of the deactivation, but the unloading below goes by the library
    // pointer, so a refused one that was loaded is closed too.
    if (xtensions_[i].state != XTensionState::kActive) continue;
    xtvoidrec rec;
    callbacks_.dispatchTo(static_cast<int>(i), cbcode::kDeactivate, &rec);
  }
  // The menu items left by the XTensions carry their actions: they go before the code behind them.
  ReleaseMenus(*this);
  dialogs::ReleaseDialogs(*this);
  ForgetPreferencesFiles();
  ForgetHostCommands();
  ForgetColourDialogs();
  callbacks_.clear();
  // Unload while the host still answers: an XTension's static objects may call it as they go.
  for (auto it = xtensions_.rbegin(); it != xtensions_.rend(); ++it) {
    if (it->library != nullptr) dlclose(it->library);
    it->library = nullptr;
    closeResourceFile(*it);
  }
  quit_ = true;
  quitting_ = false;
}

int16_t HostApp::resourceFileOf(int owner) const {
  if (owner < 0 || static_cast<std::size_t>(owner) >= xtensions_.size()) return 0;
  return xtensions_[static_cast<std::size_t>(owner)].resourceFile;
}

int16_t HostApp::resourceFileOfCode(int32_t code) const {
  const int16_t file = resourceFileOf(callbacks_.ownerOf(code));
  // 0 means the code's owner has no resource file, so the host's own file is used.
  return file != 0 ? file : kHostResourceFile;
}

// The new id is stored before the callback goes out, so an XTension that asks for the language
// while handling it gets the new one. Setting the same id again still sends it.
void HostApp::setLanguage(int16_t id) {
  language_ = id;
  xtsetlanguagerec rec;
  rec.languageID = id;
  sendCallback(cbcode::kSetLanguage, &rec);
}

void HostApp::reportError(int16_t code) {
  if (code == 0) return;
  HostReport r{"error", code, HostErrorText(code)};
  // Recorded before the sink runs, so a sink that reads reports() finds this one already there.
  reports_.push_back(r);
  if (reportSink_) reportSink_(r);
}

void HostApp::showReport(HostReport report) {
  reports_.push_back(report);
  if (reportSink_) reportSink_(report);
}

int64_t HostApp::liveObjects(const std::string& kind) const {
  for (const auto& [k, n] : live_) {
    if (k == kind) return n;
  }
  return 0;
}

// The first count of a kind creates its entry, and an entry stays at 0 once all are released: +1,
// +1, -1 leaves 1 live.
void HostApp::countObject(const std::string& kind, int delta) {
  for (auto& [k, n] : live_) {
    if (k == kind) {
      n += delta;
      return;
    }
  }
  live_.emplace_back(kind, delta);
}

std::string HostApp::Describe(const LoadedXTension& x) {
  switch (x.state) {
    case XTensionState::kActive:
      return "active";
    case XTensionState::kRefused: {
      char buf[32];
      // The cast prints a negative code as its 32-bit pattern, so -1 reads 0xFFFFFFFF. The text
      // takes 18 characters and a terminator, well within the buffer.
      std::snprintf(buf, sizeof buf, "refused 0x%08X", static_cast<uint32_t>(x.refusal));
      return buf;
    }
    case XTensionState::kNotLoaded:
      return "not loaded: " + x.reason;
  }
  return {};
}

// Codes without wording of their own still yield a text that carries the number, so a report is
// never blank.
std::string HostErrorText(int16_t code) {
  switch (code) {
    case 1:
      return "The host refused the change.";
    case 26:
      return "The value is out of the allowed range.";
    case -50:
      return "The operation could not be completed because a value was out of range.";
    case -108:
      return "There is not enough memory to complete the operation.";
    default:
      return "The operation could not be completed (error " + std::to_string(code) + ").";
  }
}

}  // namespace host
