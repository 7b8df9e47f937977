// A build for a later host calls a function by its own number, even where host 6 numbers it differently.
#include <gtest/gtest.h>

#include "sdk/calls/dialogs.h"
#include "sdk/glue/xtglue.h"

namespace {

XTResult AnswerLater(XDDialog) { return 1491; }
XTResult AnswerHost6(XDDialog) { return 2084; }

TEST(CallNumbering, ALaterBuildReachesTheLaterNumber) {
  const XTFuncEntry entries[] = {{1491, reinterpret_cast<XTHostFn>(&AnswerLater)},
                                 {2084, reinterpret_cast<XTHostFn>(&AnswerHost6)}};
  const XTFuncGroup group{StandardGroupId(GroupSlot::xtxdcore), 2, entries};
  XTGroupHandle(GroupSlot::xtxdcore) = &group;
  EXPECT_EQ(XTCall<xtxdcore::SetCurrentDialog>(nullptr), 1491);
  XTGroupHandle(GroupSlot::xtxdcore) = nullptr;
}

}  // namespace
