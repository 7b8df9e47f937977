// A classic host with window action procedures of the test's own, each playing one dialog, and a resource set
// that names the dialogs; host calls are reached through the groups as an XTension reaches them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../groups/host_calls.h"
#include "host/app/host_app.h"
#include "host/dialogs/dialog_manager.h"
#include "host/dialogs/resources.h"
#include "host/groups/host_handles.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"

namespace dialogtest {

struct Role {
  int32_t code = 0;
  int32_t resourceId = 0;
  XTHandle spec = nullptr;
  std::function<void(xdwapparamrec&)> on;
};

inline int32_t Wap(void* record, void* context) {
  auto& p = *static_cast<xdwapparamrec*>(record);
  auto* role = static_cast<Role*>(context);
  if (p.message == wapmsg::kGiveResource) {
    p.resource->resourceId = role->resourceId;
    p.resource->resourceSpec = role->spec;
    p.result = 1;
  }
  if (role->on) role->on(p);
  return 0;
}

class DialogTest : public ::testing::Test {
 protected:
  explicit DialogTest(host::HostProfile profile = Classic()) : app_(std::move(profile)) {
    host::dialogs::ResourceSet& rs = host::dialogs::OpenResourceSetFor(&spec_, "test.dialogs");
    host::dialogs::ParseDialogs(R"({
      "100": {"name": "master", "title": "Palette", "size": [200, 120]},
      "101": {"name": "A", "items": {"1": {"kind": "edit", "rect": [0, 0, 16, 40]}, "2": {"kind": "button"}}},
      "102": {"name": "B"}
    })", rs, "dialogs.json");
  }
  ~DialogTest() override {
    // The procedures go before the roles and the derived fixtures they reach; the host then quits without them.
    app_.callbacks() = host::CallbackRegistry();
    app_.quit();
    host::dialogs::CloseResourceSetFor(&spec_);
  }

  static host::HostProfile Classic() {
    host::HostProfile p;
    p.version = HostVersion::k9;
    return p;
  }

  // A procedure for the dialog with the resource id, under a fresh code.
  Role& role(int32_t resourceId, std::function<void(xdwapparamrec&)> on = nullptr) {
    auto r = std::make_unique<Role>();
    r->code = 5000 + static_cast<int32_t>(roles_.size());
    r->resourceId = resourceId;
    r->spec = &spec_;
    r->on = std::move(on);
    app_.callbacks().add(-1, r->code, &Wap, 7, 200, r.get());
    roles_.push_back(std::move(r));
    return *roles_.back();
  }

  host::dialogs::DialogManager& dm() { return host::dialogs::DialogsOf(app_); }
  std::vector<std::string> log() { return {dm().log().begin(), dm().log().end()}; }
  std::vector<std::string> takeLog() {
    auto l = log();
    dm().clearLog();
    return l;
  }

  template <class Call>
  typename Call::Fn call() {
    return hostcalls::Fn<Call>(app_);
  }

  host::HostApp app_;
  XTHandleRec spec_{"resource set", u"test.dialogs"};
  std::vector<std::unique_ptr<Role>> roles_;
};

}  // namespace dialogtest
