// The callback-registration framework on the host's lasting services: a registration runs its selector for each
// callback of its code until it is taken back or released.
#include <gtest/gtest.h>

#include "host/app/host_app.h"
#include "sdk/callback_codes.h"
#include "sdk/glue/QXPXTCallback.h"
#include "sdk/glue/xtglue.h"

namespace {

// Runs registrations against a host object's real callback table, with the glue set up by hand
// instead of by loading an XTension. The fixture hands the host's services to the glue, a test
// registers a counting target, and the host then sends records to show when the target is reached.
// The glue's state outlives a single test, so it is cleared afterwards, and the test without a
// host clears it first.
int32_t AcceptCopy(xtsetuprec*, int32_t, int32_t, uint32_t) { return 0; }

// Gives the glue linked into this test the host's services, as the set-up's private copy of the record does.
class CallbackFramework : public ::testing::Test {
 protected:
  // The services and the accepting function must be in the record before the glue is initialised
  // from it; a result other than 0 ends the test.
  void SetUp() override {
    rec_.services = app_.services();
    rec_.initSetupRecord = &AcceptCopy;
    ASSERT_EQ(XTInitSetupRecord(&rec_, 5, 193, 0x419A0000), 0);
  }
  void TearDown() override { XTForgetGroups(); }

  host::HostApp app_{host::HostProfile{}};
  xtsetuprec rec_;
};

struct Target {
  int calls = 0;
  void* last = nullptr;
  int32_t onCallback(void* record) {
    ++calls;
    last = record;
    return 0;
  }
};

TEST_F(CallbackFramework, SelectorRunsWithTheRecordUntilTakenBack) {
  Target target;
  auto registration = QXPXTCallback::sharedInstance().registerCallback(cbcode::kUpdateMenuItems, kCallbackFlags7,
                                                                       kCallbackPriority, &target,
                                                                       &Target::onCallback);
  ASSERT_TRUE(registration->isRegistered());
  EXPECT_EQ(registration->target(), &target);
  xtvoidrec rec;
  app_.sendCallback(cbcode::kUpdateMenuItems, &rec);
  EXPECT_EQ(target.calls, 1);
  // The target receives the sender's own record, not a copy.
  EXPECT_EQ(target.last, &rec);
  app_.sendCallback(cbcode::kAddMenuItems, &rec);
  EXPECT_EQ(target.calls, 1) << "only its own code";

  QXPXTCallback::sharedInstance().unRegisterCallback(registration);
  // The object outlives its registration: taking it back changes its state and the host's table,
  // but does not destroy it.
  EXPECT_FALSE(registration->isRegistered());
  app_.sendCallback(cbcode::kUpdateMenuItems, &rec);
  EXPECT_EQ(target.calls, 1);
}

TEST_F(CallbackFramework, ReleasingTheRegistrationTakesItBack) {
  Target target;
  {
    // The block holds the only reference the test has. Leaving it must remove the entry, so
    // neither the framework nor the host may keep the registration alive.
    auto registration = QXPXTCallback::sharedInstance().registerCallback(
        cbcode::kUpdateMenuItems, kCallbackFlags7, kCallbackPriority, &target, &Target::onCallback);
    EXPECT_TRUE(app_.callbacks().has(cbcode::kUpdateMenuItems));
  }
  EXPECT_FALSE(app_.callbacks().has(cbcode::kUpdateMenuItems));
  xtvoidrec rec;
  app_.sendCallback(cbcode::kUpdateMenuItems, &rec);
  EXPECT_EQ(target.calls, 0);
}

TEST(CallbackFrameworkWithoutHost, RegistrationIsMadeButNotRegistered) {
  XTForgetGroups();
  Target target;
  auto registration = QXPXTCallback::sharedInstance().registerCallback(cbcode::kAddMenuItems, kCallbackFlags1,
                                                                       kCallbackPriority, &target,
                                                                       &Target::onCallback);
  ASSERT_NE(registration, nullptr);
  EXPECT_FALSE(registration->isRegistered());
  // Taking back a registration that was never entered is accepted.
  QXPXTCallback::sharedInstance().unRegisterCallback(registration);
}

}  // namespace
