/*
 * Checks how the registry hands out groups of calls. A group is declared under an id, calls are
 * added to it by number, and acquire gives a handle only if the group is known and has the calls
 * the caller lists. XTFindEntry then looks up a call through that handle and gives null for a
 * number the group lacks.
 */
#include "host/groups/group_registry.h"

#include <gtest/gtest.h>

#include "sdk/calls/application.h"

namespace {

// Returns a fixed value, so a call through the looked-up pointer proves that this function was
// reached.
int16_t Language() { return 3; }

TEST(GroupRegistry, RefusesAGroupWhenAListedCallIsMissing) {
  host::GroupRegistry groups;
  const uint32_t id = StandardGroupId(GroupSlot::xtapplication);
  groups.declareGroup(id, "xtapplication");
  groups.implement<xtapplication::GetLanguage>(&Language);

  XTFuncGroupH handle = nullptr;
  std::string why;
  const int32_t known[] = {144};
  EXPECT_EQ(groups.acquire(id, known, 1, &handle, &why), 0);
  ASSERT_NE(handle, nullptr);
  auto fn = reinterpret_cast<xtapplication::GetLanguage::Fn>(XTFindEntry(handle, 144));
  ASSERT_NE(fn, nullptr);
  EXPECT_EQ(fn(), 3);

  // Call 144 is there and 151 is not. One missing call refuses the whole request, and the reason
  // names its number.
  const int32_t missing[] = {144, 151};
  XTFuncGroupH other = nullptr;
  EXPECT_NE(groups.acquire(id, missing, 2, &other, &why), 0);
  EXPECT_EQ(other, nullptr);
  EXPECT_NE(why.find("151"), std::string::npos) << why;
}

TEST(GroupRegistry, UnknownGroupsAreRefusedAndListlessGroupsAccepted) {
  host::GroupRegistry groups;
  XTFuncGroupH handle = nullptr;
  std::string why;
  EXPECT_NE(groups.acquire(0x12345678, nullptr, 0, &handle, &why), 0);
  groups.declareGroup(0x12345678, "empty");
  EXPECT_EQ(groups.acquire(0x12345678, nullptr, 0, &handle, &why), 0);
  EXPECT_EQ(XTFindEntry(handle, 0), nullptr);
}

TEST(GroupRegistry, EntriesStayFindableAsTheTableGrows) {
  host::GroupRegistry groups;
  const uint32_t id = StandardGroupId(GroupSlot::xtapplication);
  groups.declareGroup(id, "xtapplication");
  XTFuncGroupH early = nullptr;
  std::string why;
  ASSERT_EQ(groups.acquire(id, nullptr, 0, &early, &why), 0);
  groups.implement<xtapplication::GetLanguage>(&Language);
  // The handle handed out earlier sees the new entry.
  EXPECT_NE(XTFindEntry(early, 144), nullptr);
}

}  // namespace
