// The host-6 build calls the functions host 6 numbers differently under their host-6 numbers, and the host-6 host
// hands out every group with exactly those numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/app/host_app.h"
#include "sdk/calls/host6_calls.h"
#include "sdk/glue/xtglue.h"

namespace {

XTResult AnswerLater(XDDialog) { return 1491; }
XTResult AnswerHost6(XDDialog) { return 2084; }

TEST(Host6Numbering, ACallByItsLaterNameReachesTheHost6Number) {
  const XTFuncEntry entries[] = {{1491, reinterpret_cast<XTHostFn>(&AnswerLater)},
                                 {2084, reinterpret_cast<XTHostFn>(&AnswerHost6)}};
  const XTFuncGroup group{StandardGroupId(GroupSlot::xtxdcore), 2, entries};
  XTGroupHandle(GroupSlot::xtxdcore) = &group;
  EXPECT_EQ(XTCall<xtxdcore::SetCurrentDialog>(nullptr), 2084);
  // The slot is global and the group is a local, so the pointer must be cleared before the
  // function returns.
  XTGroupHandle(GroupSlot::xtxdcore) = nullptr;
}

bool Answers(XTFuncGroupH group, int32_t number) { return XTFindEntry(group, number) != nullptr; }

TEST(Host6Numbering, TheHost6HostAnswersTheBuildsListUnderHost6NumbersOnly) {
  host::HostProfile profile;
  profile.version = HostVersion::k6;
  host::HostApp app(profile);
  std::vector<XTFuncGroupH> handed(kStandardGroupCount, nullptr);
  for (int i = 0; i < kStandardGroupCount; ++i) {
    // Groups the host-6 build does not use are not requested, and their places in handed stay
    // null.
    if ((kStandardGroups[i].builds & groupbuilds::kHost6) == 0) continue;
    const auto slot = static_cast<GroupSlot>(i);
    const std::vector<int32_t> calls = XTCallsUsed(slot);
    std::string why;
    // The host is given the exact list of numbers the build calls and must grant the whole group;
    // why carries its reason if it refuses.
    EXPECT_EQ(app.groups().acquire(StandardGroupId(slot), calls.data(), static_cast<int32_t>(calls.size()),
                                   &handed[i], &why),
              0)
        << why;
  }
  for (const Host6Number& n : kHost6Numbers) {
    SCOPED_TRACE(std::string(kStandardGroups[SlotIndex(n.slot)].name) + " " + std::to_string(n.host6));
    XTFuncGroupH group = handed[SlotIndex(n.slot)];
    EXPECT_TRUE(Answers(group, n.host6));
    // Both directions matter: a group that also answered the later number would hide a call that
    // was never renumbered.
    EXPECT_FALSE(Answers(group, n.later));
    const std::vector<int32_t> used = XTCallsUsed(n.slot);
    EXPECT_EQ(std::count(used.begin(), used.end(), n.later), 0) << "the build asks for a number host 6 lacks";
  }
  // 218, 3096 and 3097 are present here but absent from hosts 7 and 9, as the next test checks.
  EXPECT_TRUE(Answers(handed[SlotIndex(GroupSlot::xtbox)], 218));
  for (int32_t runs : {3096, 3097}) EXPECT_TRUE(Answers(handed[SlotIndex(GroupSlot::xtgetsettext)], runs)) << runs;
}

TEST(Host6Numbering, LaterHostsKeepTheirNumbers) {
  for (HostVersion v : {HostVersion::k7, HostVersion::k9}) {
    host::HostProfile profile;
    profile.version = v;
    host::HostApp app(profile);
    for (const Host6Number& n : kHost6Numbers) {
      SCOPED_TRACE(std::string("host ") + InfoFor(v).name + ", later number " + std::to_string(n.later));
      XTFuncGroupH group = nullptr;
      // No list of calls is passed, so this only fetches the group; the lookups below decide what
      // it contains.
      ASSERT_EQ(app.groups().acquire(StandardGroupId(n.slot), nullptr, 0, &group, nullptr), 0);
      EXPECT_TRUE(Answers(group, n.later));
      EXPECT_FALSE(Answers(group, n.host6));
    }
    XTFuncGroupH box = nullptr;
    ASSERT_EQ(app.groups().acquire(StandardGroupId(GroupSlot::xtbox), nullptr, 0, &box, nullptr), 0);
    EXPECT_FALSE(Answers(box, 218));
    XTFuncGroupH text = nullptr;
    ASSERT_EQ(app.groups().acquire(StandardGroupId(GroupSlot::xtgetsettext), nullptr, 0, &text, nullptr), 0);
    for (int32_t runs : {3096, 3097}) EXPECT_FALSE(Answers(text, runs)) << runs;
  }
}

}  // namespace
