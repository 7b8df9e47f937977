// Loading the real modern bundles into an in-process host: who is accepted, who is refused, and what each leaves.
#include <gtest/gtest.h>

#include <fstream>

#include "host/app/host_app.h"
#include "host_fixture.h"
#include "platform/Reset.h"

namespace {

using host::HostApp;
using host::HostProfile;
using host::LoadedXTension;
using host::XTensionState;
using testhost::AppFolder;
using testhost::StagedBundle;

// The pointer refers to an entry in the host's own list, so it must not outlive the host. A name
// that is not listed gives nullptr.
const LoadedXTension* Find(const HostApp& app, const std::string& name) {
  for (const auto& x : app.xtensions()) {
    if (x.fileName == name) return &x;
  }
  return nullptr;
}

// Resets the platform layer before and after each test, so that nothing recorded there by one test
// reaches the next.
class Activation : public ::testing::Test {
 protected:
  void SetUp() override { platform::Reset(); }
  void TearDown() override { platform::Reset(); }
};

TEST_F(Activation, EachModernBuildIsActiveOnlyInItsOwnHost) {
  struct Case {
    HostVersion version;
    XTensionState modern7;
    XTensionState modern6;
  };
  // Each row swaps the outcome of the other: the 2016 host takes only the modern7 build and host
  // 10 only the modern6 build.
  const Case cases[] = {
      {HostVersion::k2016, XTensionState::kActive, XTensionState::kRefused},
      {HostVersion::k10, XTensionState::kRefused, XTensionState::kActive},
  };
  // Both builds lie in one folder, so every host meets its own build and the foreign one in the
  // same load.
  AppFolder folder({StagedBundle(testhost::kModern7), StagedBundle(testhost::kModern6)});
  for (const auto& c : cases) {
    HostProfile profile;
    profile.version = c.version;
    HostApp app(profile);
    app.loadXTensions(folder.path());
    // A refused XTension stays in the list with its state and refusal code, so the count is 2 for
    // either host. The lookups below depend on both entries being there.
    ASSERT_EQ(app.xtensions().size(), 2u);
    EXPECT_EQ(Find(app, testhost::kModern7)->state, c.modern7) << InfoFor(c.version).name;
    EXPECT_EQ(Find(app, testhost::kModern6)->state, c.modern6) << InfoFor(c.version).name;
    for (const auto& x : app.xtensions()) {
      if (x.state == XTensionState::kRefused) {
        EXPECT_EQ(x.refusal, kXTRefused);
        EXPECT_EQ(HostApp::Describe(x), "refused 0x51000401");
        EXPECT_EQ(x.setupProc, nullptr) << "a refused identity check registers no set-up callback";
      }
    }
  }
}

TEST_F(Activation, AnActiveXTensionRegistersItsCallbacksAndMakesTheCallTaking200) {
  AppFolder folder({StagedBundle(testhost::kModern7)});
  HostApp app(HostProfile{});
  app.loadXTensions(folder.path());
  const LoadedXTension& x = app.xtensions().at(0);
  ASSERT_EQ(x.state, XTensionState::kActive) << x.reason;
  // Compares the whole list, so a second recorded call would fail the test as well as a different
  // value.
  EXPECT_EQ(x.activationCalls, std::vector<int32_t>{200});
  EXPECT_TRUE(x.setupRecordCopied);
  struct Want {
    int32_t code;
    uint32_t flags;
  };
  const Want wants[] = {{4, 1}, {5, 1}, {407, 7}};
  const auto regs = app.callbacks().registrations(0);
  // Further registrations are allowed, but each wanted code must turn up, and every registration
  // of that code must have the wanted flags and priority 200.
  for (const auto& w : wants) {
    bool found = false;
    for (const auto& r : regs) {
      if (r.code == w.code) {
        found = true;
        EXPECT_EQ(r.flags, w.flags) << "callback " << w.code;
        EXPECT_EQ(r.priority, 200) << "callback " << w.code;
      }
    }
    EXPECT_TRUE(found) << "callback " << w.code;
  }
  EXPECT_EQ(app.liveObjects("string"), 0) << "set-up releases both host strings";
  // Has to be checked before quit: the resource set stays open while the XTension is active, and
  // deactivation is what brings the count back to 0.
  EXPECT_EQ(app.liveObjects("resource set"), 1);
  app.quit();
  EXPECT_EQ(app.liveObjects("resource set"), 0) << "deactivation closes the resource set";
}

TEST_F(Activation, SetUpIsRefusedWithoutAnyOneOfTheRequiredXTensions) {
  AppFolder folder({StagedBundle(testhost::kModern7)});
  // Takes away one code at a time from a new profile, so a pass shows that each of the five is
  // needed by itself and not just the group.
  for (const char* code : {"XPTA", "QFAU", "QLYI", "XCLU", "QDPC"}) {
    HostProfile profile;
    profile.without.insert(code);
    HostApp app(profile);
    app.loadXTensions(folder.path());
    const LoadedXTension& x = app.xtensions().at(0);
    EXPECT_EQ(x.state, XTensionState::kRefused) << "without " << code;
    EXPECT_EQ(x.refusal, kXTRefused) << "without " << code;
    EXPECT_TRUE(app.callbacks().registrations(0).empty()) << "a refused XTension is not called again";
  }
}

TEST_F(Activation, AHostThatRefusesTheIdentityCheckGetsARefusalAndNoSetUp) {
  AppFolder folder({StagedBundle(testhost::kModern7)});
  HostProfile profile;
  profile.refuseIdentity = true;
  HostApp app(profile);
  app.loadXTensions(folder.path());
  const LoadedXTension& x = app.xtensions().at(0);
  EXPECT_EQ(x.state, XTensionState::kRefused);
  EXPECT_EQ(x.setupProc, nullptr);
  // The refusal comes before set-up, so there is neither a set-up callback nor a single activation
  // call.
  EXPECT_TRUE(x.activationCalls.empty());
}

TEST_F(Activation, ResourceSetFailuresNeitherRefuseNorCrash) {
  AppFolder folder({StagedBundle(testhost::kModern7)});
  struct Case {
    const char* failing;
    int closeCalls;
  };
  // A host string that cannot be made, or a resource set that cannot be opened, leaves the set-up accepted;
  // a set that was never opened is never closed.
  const Case cases[] = {{"accessor 19", 0}, {"xtxrm 3373", 0}};
  for (const auto& c : cases) {
    HostProfile profile;
    profile.failingCalls.insert(c.failing);
    HostApp app(profile);
    app.loadXTensions(folder.path());
    EXPECT_EQ(app.xtensions().at(0).state, XTensionState::kActive) << c.failing;
    // Quitting comes before the count because the set is closed on deactivation; counted earlier,
    // the close calls would be 0 whether or not the rule holds.
    app.quit();
    EXPECT_EQ(app.callCount("xtxrm 3374"), c.closeCalls) << c.failing;
    EXPECT_EQ(app.liveObjects("string"), 0) << c.failing;
  }
}

TEST_F(Activation, ABundleThatCannotBeLoadedIsSkippedAndTheOthersGoOn) {
  // Two staged bundles and two made by hand below give the four entries. They fail at different
  // stages: no entry point, a file that is no library, and no library folder at all.
  AppFolder folder({StagedBundle(testhost::kModern7), testhost::TestBundle("No Entry.xnt")});
  // A bundle whose library is not a shared object at all.
  const auto broken = folder.xtensions() / "Broken.xnt" / "Contents" / "Linux";
  std::filesystem::create_directories(broken);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // host tries to load it.
  std::ofstream(broken / "Broken.so") << "not a library";
  std::filesystem::create_directories(folder.xtensions() / "Empty.xnt");

  HostApp app(HostProfile{});
  app.loadXTensions(folder.path());
  // Bundles that fail to load are still listed, each with its reason.
  ASSERT_EQ(app.xtensions().size(), 4u);
  EXPECT_EQ(HostApp::Describe(*Find(app, "No Entry.xnt")), "not loaded: no XTActivateCallback");
  EXPECT_EQ(Find(app, "Broken.xnt")->state, XTensionState::kNotLoaded);
  EXPECT_EQ(HostApp::Describe(*Find(app, "Empty.xnt")), "not loaded: no library in Contents/Linux");
  EXPECT_EQ(Find(app, testhost::kModern7)->state, XTensionState::kActive);
}

TEST_F(Activation, ALaterHostInTheSameProcessStartsFromAFreshXTension) {
  AppFolder folder({StagedBundle(testhost::kModern7)});
  // There is no platform reset between the rounds, and the first host is only destroyed, not told
  // to quit. The second activation must therefore not depend on the test's own cleaning up.
  for (int round = 0; round < 2; ++round) {
    HostApp app(HostProfile{});
    app.loadXTensions(folder.path());
    EXPECT_EQ(app.xtensions().at(0).state, XTensionState::kActive) << "round " << round;
  }
}

}  // namespace
