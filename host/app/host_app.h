// The simulated host application: its profile, function groups, callbacks, loaded XTensions and document model.
// One host runs at a time in a process; the host calls reach it through HostApp::Current().
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/app/host_profile.h"
#include "host/groups/group_registry.h"
#include "host/loader/callback_registry.h"
#include "host/model/model.h"
#include "host/xtensions/other_xtensions.h"
#include "sdk/activation.h"

namespace host {

class HostScripting;

enum class XTensionState { kNotLoaded, kRefused, kActive };

struct LoadedXTension {
  std::string fileName;  // "Orvanel Tallisk 7.xnt"
  std::filesystem::path bundle;
  XTensionState state = XTensionState::kNotLoaded;
  std::string reason;      // why it was not loaded or refused
  int32_t refusal = 0;     // the code it refused with
  void* library = nullptr;
  XTActivateCallbackFn activate = nullptr;
  XTCallbackProc setupProc = nullptr;
  XTCallbackProc hooksProc = nullptr;
  std::vector<int32_t> activationCalls;  // values of the activation call (200)
  uint32_t xtId = 0;                     // the id the identity check was asked with
  bool setupRecordCopied = false;
  int16_t resourceFile = 0;  // hosts 7 and 6: the bundle's resource file, current while the host calls it
};

// What the host has shown the user: reported errors and the like, in order.
struct HostReport {
  std::string kind;  // "error"
  int32_t code = 0;
  std::string text;
};

class HostApp {
 public:
  explicit HostApp(HostProfile profile);
  ~HostApp();
  HostApp(const HostApp&) = delete;
  HostApp& operator=(const HostApp&) = delete;

  // The running host, or null. Inline: per-character host calls ask for it on every call.
  static HostApp* Current() { return current_; }

  const HostProfile& profile() const { return profile_; }
  GroupRegistry& groups() { return groups_; }
  CallbackRegistry& callbacks() { return callbacks_; }
  const OtherXTensions& otherXTensions() const { return others_; }
  model::Model& model() { return model_; }

  // Loads, activates and sets up every bundle "*.xnt" in `appFolder`/XTensions, in name order. A bundle that fails
  // to load is recorded and skipped.
  void loadXTensions(const std::filesystem::path& appFolder);
  // Loads, activates and sets up one bundle folder.
  LoadedXTension& loadBundle(const std::filesystem::path& bundle);
  const std::vector<LoadedXTension>& xtensions() const { return xtensions_; }
  // "active", "refused 0x51000401" or "not loaded: REASON".
  static std::string Describe(const LoadedXTension& x);

  // Sends callback 4 to every active XTension and unloads every bundle. Called by the destructor if not before.
  void quit();
  bool quitting() const { return quitting_; }

  // The resource file of an XTension by index (0 for none), and the file a WAP's dialogs are found from: its
  // XTension's, else the host's own.
  int16_t resourceFileOf(int owner) const;
  int16_t resourceFileOfCode(int32_t code) const;

  // Callbacks by their later code to every active XTension, in priority order, under the code this host numbers
  // them by; nothing when this host has no such callback.
  int32_t sendCallback(int32_t code, void* record) {
    const int32_t sent = profile_.callbackCode(code);
    return sent != 0 ? callbacks_.dispatch(sent, record) : 0;
  }

  // The host's language id (xtapplication 144). Changing it sends set-language to the XTensions.
  int16_t language() const { return language_; }
  void setLanguage(int16_t id);

  // The error reporter (xterror 539): a non-zero result is shown in the host's words and recorded.
  void reportError(int16_t code);
  // Shows and records a report of the host's own making (a code alert with its parameter text).
  void showReport(HostReport report);
  const std::vector<HostReport>& reports() const { return reports_; }
  void clearReports() { reports_.clear(); }
  // Where shown reports go as they happen (the shell prints them).
  void setReportSink(std::function<void(const HostReport&)> sink) { reportSink_ = std::move(sink); }

  // Host objects handed out and not yet released, by kind ("string", "handle", "box"), for leak checks.
  int64_t liveObjects(const std::string& kind) const;
  void countObject(const std::string& kind, int delta);

  const xthostservices* services() const { return &services_; }

  // The host state byte (xtsystem 1341 / 1346), cleared at the start of every user event.
  int32_t hostState() const { return hostState_; }
  void setHostState(int32_t v) { hostState_ = v; }

  // How often a host call was made, by "group number" (kept for the calls whose absence tests must show).
  void noteCall(const std::string& call) { ++callCounts_[call]; }
  int callCount(const std::string& call) const {
    auto it = callCounts_.find(call);
    return it == callCounts_.end() ? 0 : it->second;
  }

 private:
  void activate(LoadedXTension& x, int index);
  void setUp(LoadedXTension& x, int index);
  void closeResourceFile(LoadedXTension& x);
  void registerHostCalls();

  HostProfile profile_;
  GroupRegistry groups_;
  CallbackRegistry callbacks_;
  OtherXTensions others_;
  model::Model model_;
  static inline HostApp* current_ = nullptr;
  std::vector<LoadedXTension> xtensions_;
  std::vector<HostReport> reports_;
  std::function<void(const HostReport&)> reportSink_;
  std::vector<std::pair<std::string, int64_t>> live_;
  xthostservices services_;
  std::map<std::string, int> callCounts_;
  int32_t hostState_ = 0;
  int16_t language_ = 0;
  bool quitting_ = false;
  bool quit_ = false;
  std::unique_ptr<HostScripting> scripting_;  // answers scripts while this host runs
};

// The host's text for a result code, as its error alert shows it.
std::string HostErrorText(int16_t code);

// Implemented in host/groups/all_groups.cpp: registers every host call with the registry.
void RegisterAllHostCalls(GroupRegistry& groups);

}  // namespace host
