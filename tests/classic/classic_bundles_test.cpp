// The real classic bundles loaded into the simulated host: each build runs only in its own host, the modern
// builds are refused by the classic hosts, and the required XTensions decide set-up.
#include <gtest/gtest.h>

#include <string>

#include "host/app/host_app.h"
#include "host_fixture.h"

namespace {

constexpr const char* kClassic9 = "Orvanel Tallisk 5.5.xnt";
constexpr const char* kClassic8 = "Orvanel Tallisk 5.01.xnt";
constexpr int32_t kRefused = 0x51000401;

const host::LoadedXTension& Load(host::HostApp& app, const testhost::AppFolder& folder) {
  app.loadXTensions(folder.path());
  EXPECT_EQ(app.xtensions().size(), 1u);
  return app.xtensions().front();
}

TEST(ClassicBundles, EachBuildIsActiveOnlyInItsOwnHost) {
  struct Case {
    HostVersion host;
    const char* bundle;
    bool active;
  };
  const Case cases[] = {
      {HostVersion::k9, kClassic9, true},           {HostVersion::k8, kClassic8, true},
      {HostVersion::k9, kClassic8, false},          {HostVersion::k8, kClassic9, false},
      {HostVersion::k2016, kClassic9, false},       {HostVersion::k10, kClassic8, false},
      {HostVersion::k9, testhost::kModern7, false}, {HostVersion::k9, testhost::kModern6, false},
      {HostVersion::k8, testhost::kModern7, false}, {HostVersion::k8, testhost::kModern6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bundle) + " in host " + InfoFor(c.host).name);
    testhost::AppFolder folder({testhost::StagedBundle(c.bundle)});
    host::HostProfile profile;
    profile.version = c.host;
    host::HostApp app(profile);
    const host::LoadedXTension& x = Load(app, folder);
    EXPECT_EQ(x.state == host::XTensionState::kActive, c.active) << host::HostApp::Describe(x);
    if (!c.active) {
      EXPECT_EQ(x.refusal, kRefused);
      EXPECT_EQ(x.setupProc, nullptr) << "refused at the identity check, before any registration";
      EXPECT_EQ(x.hooksProc, nullptr);
    } else {
      EXPECT_EQ(x.activationCalls, std::vector<int32_t>{200});
      EXPECT_TRUE(x.setupRecordCopied);
    }
  }
}

TEST(ClassicBundles, IdentityRefusalRegistersNothing) {
  testhost::AppFolder folder({testhost::StagedBundle(kClassic9)});
  host::HostProfile profile;
  profile.version = HostVersion::k9;
  profile.refuseIdentity = true;
  host::HostApp app(profile);
  const host::LoadedXTension& x = Load(app, folder);
  EXPECT_EQ(x.state, host::XTensionState::kRefused);
  EXPECT_EQ(x.refusal, kRefused);
  EXPECT_EQ(x.setupProc, nullptr);
  EXPECT_EQ(x.hooksProc, nullptr);
  EXPECT_TRUE(x.activationCalls.empty());
}

TEST(ClassicBundles, OtherXTensionsDecideSetUp) {
  struct Case {
    const char* without;
    bool active;
  };
  for (HostVersion v : {HostVersion::k9, HostVersion::k8}) {
    for (const Case& c : {Case{"QRkP", false}, Case{"XPTA", false}, Case{"QLYI", false}, Case{"QFAU", true}}) {
      SCOPED_TRACE(std::string("host ") + InfoFor(v).name + " without " + c.without);
      testhost::AppFolder folder({testhost::StagedBundle(v == HostVersion::k9 ? kClassic9 : kClassic8)});
      host::HostProfile profile;
      profile.version = v;
      profile.without.insert(c.without);
      host::HostApp app(profile);
      const host::LoadedXTension& x = Load(app, folder);
      EXPECT_EQ(x.state == host::XTensionState::kActive, c.active) << host::HostApp::Describe(x);
      if (!c.active) {
        EXPECT_EQ(x.refusal, kRefused);
      }
    }
  }
}

}  // namespace
