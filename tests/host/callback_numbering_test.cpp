// The host sends each callback under the code its version numbers it by, and not at all when it lacks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/app/host_app.h"

namespace {

std::vector<int32_t> gReceived;

int32_t Record(void*, void* context) {
  gReceived.push_back(*static_cast<const int32_t*>(context));
  return 0;
}

TEST(CallbackNumbering, EachHostSendsUnderItsOwnCodes) {
  // Sent by their later codes: set-language, add and update menu items, open palettes, the Preferences-dialog
  // page, before-box-move.
  const int32_t sent[] = {cbcode::kSetLanguage,  cbcode::kAddMenuItems,         cbcode::kUpdateMenuItems,
                          cbcode::kOpenPalettes, cbcode::kPreferencesPaneHost6, cbcode::kPreBoxMove};
  struct Case {
    HostVersion host;
    std::vector<int32_t> received;  // per sent code, 0 for nothing
  };
  const Case cases[] = {
      {HostVersion::k2016, {5, 6, 7, 20, 0, 407}}, {HostVersion::k10, {5, 6, 7, 20, 0, 407}},
      {HostVersion::k9, {5, 6, 7, 20, 0, 407}},    {HostVersion::k8, {5, 6, 7, 20, 0, 0}},
      {HostVersion::k7, {5, 6, 7, 20, 0, 0}},      {HostVersion::k6, {6, 7, 8, 27, 386, 0}},
  };
  static const int32_t kListening[] = {5, 6, 7, 8, 20, 27, 386, 407};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("host ") + InfoFor(c.host).name);
    host::HostProfile profile;
    profile.version = c.host;
    host::HostApp app(profile);
    for (const int32_t& code : kListening) app.callbacks().add(-1, code, &Record, 7, 200, const_cast<int32_t*>(&code));
    std::vector<int32_t> received;
    for (int32_t code : sent) {
      gReceived.clear();
      xtvoidrec rec;
      app.sendCallback(code, &rec);
      ASSERT_LE(gReceived.size(), 1u) << code;
      received.push_back(gReceived.empty() ? 0 : gReceived.front());
    }
    EXPECT_EQ(received, c.received);
  }
}

}  // namespace
