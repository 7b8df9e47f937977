// Box fitting of the Text tab against the host's composer: the step sequences, the edge cases of one pass, and undo.
#include <gtest/gtest.h>

#include "host/groups/undo_records.h"
#include "modern/BoxFitting.h"
#include "modern/DocStatus.h"
#include "platform/Clock.h"
#include "platform/Reset.h"
#include "sdk/calls/box_fitting.h"
#include "sdk/calls/item_geometry.h"
#include "sdk/glue/xtglue.h"
#include "tests/modern/status_host.h"

namespace {

using statustest::BoundHost;

// Checks how the host's text fits its box from both sides: one fixture changes the box around
// fixed text, the other changes the text size inside a fixed box. Both open the same document,
// select "Sample" and then call GetDocStatus, so the status is gathered with that box selected. A
// test sets bounds or sizes straight in the model, runs one fitting function, and reads the model
// back. Call counts, live-object counts and undo are checked as well, since a fit takes many
// passes that must release what they take and count as one change for the user.
class Fit : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.open("text.json"));
    h.tool(1);
    h.select("Sample");
    box = h.item("Sample");
    // At 10 pt the two lines ("one  two", "three") need 10 + 12 pt and are 35 and 25 pt wide.
    host::model::Story& story = *h.model().StoryOf(box);
    // The whole story gets one size, because the 22-pt height and 35-pt width expected below hold
    // for 10-pt text alone.
    story.SetSize(0, story.length(), IntToFixed(10));
    GetDocStatus();
  }
  fixedrect Bounds() { return h.model().FindItem(box)->bounds; }
  // Moves just the bottom edge, so the top stays a fixed reference. A failed assertion here leaves
  // this helper but not the calling test, which would go on with the old height.
  void SetHeight(Fixed height) {
    fixedrect r = Bounds();
    r.bottom = r.top + height;
    ASSERT_TRUE(h.model().SetBounds(box, r));
  }

  BoundHost h;
  host::model::BoxId box = 0;
};

// Starts 7 pt too low (15 against 22), so the box has to grow before finer steps take the surplus
// away. The lower limit proves that the text fits, the upper one that the last step was the
// finest.
TEST_F(Fit, HeightSequenceLeavesAtMostATenthOfAPointSpare) {
  SetHeight(IntToFixed(15));  // overflowing
  const fixedrect was = Bounds();
  FitSelectedBoxToText(box, true, false);
  const fixedrect r = Bounds();
  EXPECT_GE(r.bottom - r.top, IntToFixed(22));
  EXPECT_LE(r.bottom - r.top, IntToFixed(22) + kFitStepFinest);
  EXPECT_EQ(r.top, was.top);
  EXPECT_EQ(r.right, was.right);
  EXPECT_FALSE(IsBoxOverflowing(box));
  EXPECT_EQ(h.app().callCount("xtpage 870"), 1);  // once, after the last pass
  EXPECT_EQ(h.app().liveObjects("box"), 0);
  EXPECT_EQ(h.app().liveObjects("handle"), 0);
}

// Reaches the same range from the other side: 100 pt is far more than 22, so this run begins by
// shrinking.
TEST_F(Fit, SpareBoxShrinksToItsText) {
  FitSelectedBoxToText(box, true, false);  // 100 pt high
  const fixedrect r = Bounds();
  EXPECT_GE(r.bottom - r.top, IntToFixed(22));
  EXPECT_LE(r.bottom - r.top, IntToFixed(22) + kFitStepFinest);
}

// A single coarse pass on a box with no spare room ends 12 pt higher, at 34 instead of 22. That
// surplus is why a full fit needs finer passes after it. A successful single pass does not redraw
// the page; the complete sequence does so at its end.
TEST_F(Fit, ExactlyFullBoxStillStepsBackOnce) {
  SetHeight(IntToFixed(22));
  EXPECT_EQ(FitBoxToText(box, kFitStepCoarse, 0, 0, 1), 0);
  EXPECT_EQ(Bounds().bottom - Bounds().top, IntToFixed(34));
  EXPECT_EQ(h.app().callCount("xtpage 870"), 0);
}

// Overflow cannot end this fit: at 100 pt high the box would still hold the extra line made by
// breaking "one  two". The stop has to come from the changed line breaks, which leaves the width
// at the wider line's 35 pt rather than the 25 pt of "three".
TEST_F(Fit, WidthStopsShrinkingWhenTheLinesRewrap) {
  FitSelectedBoxToText(box, false, true);
  EXPECT_EQ(Bounds().right - Bounds().left, IntToFixed(35));
  EXPECT_EQ(Bounds().bottom - Bounds().top, IntToFixed(100));
}

TEST_F(Fit, BothWaysIsOneUndoStep) {
  const fixedrect was = Bounds();
  // Counted after the set-up, so the difference of one belongs to the fit alone, although it
  // changes both height and width.
  const int steps = host::UndoStepCount(h.model());
  FitSelectedBoxBothWays(box);
  EXPECT_NE(Bounds(), was);
  EXPECT_EQ(host::UndoStepCount(h.model()), steps + 1);
  ASSERT_TRUE(host::UndoLastStep(h.model()));
  EXPECT_EQ(Bounds(), was);
}

// 15 pt is below the needed 22 and 30 pt is above it. A box without a line list counts as not
// overflowing instead of as an error.
TEST_F(Fit, OverflowAndSpareAsTheTabSeesThem) {
  SetHeight(IntToFixed(15));
  EXPECT_TRUE(IsBoxOverflowing(box));
  SetHeight(IntToFixed(30));
  EXPECT_FALSE(IsBoxOverflowing(box));
  EXPECT_FALSE(IsBoxOverflowing(h.item("Photo")));  // no line list
}

TEST_F(Fit, RefusalWhileGrowingPutsTheBoxBackAndReportsIt) {
  // Two paragraphs never fit one 15-pt line however wide the box: the host refuses once it would leave the
  // pasteboard.
  SetHeight(IntToFixed(15));
  const fixedrect was = Bounds();
  const int32_t r = FitBoxToText(box, kFitStepCoarse, 0, 1, 0);
  // The result is non-zero on a refusal, and the bounds must equal those from before the pass, not
  // the last width that the host accepted.
  EXPECT_NE(r, 0);
  EXPECT_EQ(Bounds(), was);
  ASSERT_EQ(h.app().reports().size(), 1u);
  EXPECT_EQ(h.app().callCount("xtpage 870"), 1);  // an error redraws the page
  EXPECT_EQ(h.app().liveObjects("box"), 0);
}

TEST_F(Fit, BoxWithoutLinesIsLeftAlone) {
  // The earlier calls are subtracted, so the test shows that this pass stores no box.
  const int stores = h.app().callCount("xtxtbox 3010");
  EXPECT_EQ(FitBoxToText(h.item("Photo"), kFitStepCoarse, 0, 0, 1), 0);
  EXPECT_EQ(h.app().callCount("xtxtbox 3010"), stores);
  EXPECT_EQ(h.app().liveObjects("handle"), 0);
}

// The top-left corner of the bounds enlarged by 1 pt, mapped through the box's transformation.
fixedpoint AnchorOf(boxid box, const fixedrect& bounds) {
  const fixedpoint p{FixAdd(bounds.top, fixed::kOne), FixAdd(bounds.left, fixed::kOne)};
  // Starts as the unmapped point, so the result has a defined value even if the call writes
  // nothing.
  fixedpoint mapped = p;
  XTCall<xtgeometry::MapPoint>(&p, XTCall<xtgeometry::GetItemGeometry>(box), &mapped);
  return mapped;
}

TEST_F(Fit, RotatedBoxKeepsItsAnchorPoint) {
  // The angle must be set before the first anchor is measured, otherwise the two anchors would be
  // compared under different transformations.
  h.model().FindItem(box)->angle = IntToFixed(30);
  const fixedrect was = Bounds();
  const fixedpoint before = AnchorOf(box, was);
  FitSelectedBoxToText(box, true, false);
  const fixedrect after = Bounds();
  EXPECT_LE(after.bottom - after.top, IntToFixed(22) + kFitStepFinest);
  const fixedpoint moved = AnchorOf(box, after);
  // The tolerance is 2 units of a Fixed, that is 2/65536 pt, which leaves room for rounding in the
  // rotation and no more.
  EXPECT_NEAR(moved.v, before.v, 2);
  EXPECT_NEAR(moved.h, before.h, 2);
  EXPECT_NE(after.left, was.left);  // the box moved to keep it there
}

class Resize : public testing::Test {
 protected:
  void SetUp() override {
    platform::Reset();
    ASSERT_TRUE(h.open("text.json"));
    h.tool(1);
    h.select("Sample");
    box = h.item("Sample");
    GetDocStatus();
  }
  // Resets on both sides of a test, so that clock and records neither come from an earlier test
  // nor reach a later one.
  void TearDown() override { platform::Reset(); }
  host::model::Story& Story() { return *h.model().StoryOf(box); }
  uint8_t Pref() {
    // 9 differs from the expected 1, so a call that leaves the value unwritten makes the test
    // fail.
    uint8_t v = 9;
    XTCall<xtprefs::GetTextFitPref>(h.docValue(), &v);
    return v;
  }

  BoundHost h;
  host::model::BoxId box = 0;
};

// Offsets 0 and 5 lie in different runs. A step of 1 % adds 0.24 pt to the 24-pt run and less to
// the smaller one, so their order is kept. The extra ChangeTextSize at the end must overflow,
// which proves that the growth did not stop too early.
TEST_F(Resize, GrowsUntilOneMoreStepWouldOverflow) {
  Story().SetSize(0, 4, IntToFixed(24));  // two runs, each stepped by 1 % of its own size
  ResizeTextToFitBox(box, G_DOCSTATUS.docID);
  EXPECT_FALSE(IsBoxOverflowing(box));
  EXPECT_GT(Story().SizeAt(0), IntToFixed(24));
  EXPECT_GT(Story().SizeAt(0), Story().SizeAt(5));
  bool stop = false;
  ChangeTextSize(box, true, &stop);
  EXPECT_TRUE(IsBoxOverflowing(box));
  EXPECT_EQ(Pref(), 1);
  EXPECT_EQ(h.app().liveObjects("handle"), 0);
}

TEST_F(Resize, OverflowingTextOnlyShrinks) {
  fixedrect r = h.model().FindItem(box)->bounds;
  r.bottom = r.top + IntToFixed(15);
  ASSERT_TRUE(h.model().SetBounds(box, r));
  ResizeTextToFitBox(box, G_DOCSTATUS.docID);
  EXPECT_FALSE(IsBoxOverflowing(box));
  EXPECT_LT(Story().SizeAt(0), host::model::kDefaultPointSize);
}

// One letter in a box of 2000 by 2000 pt cannot overflow, so the size limit has to end the loop.
// The result is checked as a range because a step of 1 % need not land exactly on the limit.
TEST_F(Resize, LargestSizeEndsTheGrowth) {
  ASSERT_TRUE(h.model().SetText(box, u"a"));
  fixedrect r = h.model().FindItem(box)->bounds;
  r.bottom = r.top + IntToFixed(2000);
  r.right = r.left + IntToFixed(2000);
  ASSERT_TRUE(h.model().SetBounds(box, r));
  ResizeTextToFitBox(box, G_DOCSTATUS.docID);
  EXPECT_FALSE(IsBoxOverflowing(box));
  EXPECT_LE(Story().SizeAt(0), host::model::kMaxPointSize);
  EXPECT_GT(Story().SizeAt(0), IntToFixed(700));
}

TEST_F(Resize, EmptyStoryReturnsAtOnce) {
  ASSERT_TRUE(h.model().SetText(box, u""));
  ResizeTextToFitBox(box, G_DOCSTATUS.docID);
  // The clock stands at 0 after the reset in SetUp, so an unchanged value shows that no time
  // passed in the call.
  EXPECT_EQ(platform::Clock::now(), 0.0);
  EXPECT_EQ(Pref(), 1);
}

TEST_F(Resize, OneUndoRestoresTheSizes) {
  ResizeTextToFitBox(box, G_DOCSTATUS.docID);
  // Without a changed size, the undo below would prove nothing.
  ASSERT_NE(Story().SizeAt(0), host::model::kDefaultPointSize);
  ASSERT_TRUE(host::UndoLastStep(h.model()));
  EXPECT_EQ(Story().SizeAt(0), host::model::kDefaultPointSize);
}

}  // namespace
