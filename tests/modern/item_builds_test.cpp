// The Item tab of both modern builds, loaded as bundles into the host and worked through its shell: what the
// host-10 build does without table controls, with unbounded fields and an unset nudge field, and the arrow keys
// through callback 407 in both.
#include <gtest/gtest.h>

#include <sstream>

#include "host/shell/shell.h"
#include "modern/TalliskGlobals.h"
#include "builds_fixture.h"
#include "palette_host.h"
#include "platform/cocoa/PropertyValue.h"
#include "platform/cocoa/TextField.h"
#include "sdk/fixed.h"

namespace {

using palettetest::PaletteHost;
using palettetest::PaletteOptions;
using platform::cocoa::PropertyValue;

constexpr Fixed Pt(int v) { return v * 0x10000; }

class ItemBuilds : public palettetest::BuildsTest {
 protected:
  void SetUp() override { Launch("item.json", 2); }
  bool shown(const std::string& outlet) {
    auto* v = h->control<platform::cocoa::View>(outlet);
    return v != nullptr && v->isEffectivelyVisible();
  }
};

INSTANTIATE_TEST_SUITE_P(ModernBuilds, ItemBuilds, ::testing::Values(HostVersion::k2016, HostVersion::k10),
                         [](const auto& info) { return info.param == HostVersion::k10 ? "Host10" : "Host2016"; });

TEST_P(ItemBuilds, ABoxShowsItsGeometryInBothBuilds) {
  run("select Box");
  run("tick");
  EXPECT_TRUE(shown("itemPanelBackgroundView"));
  EXPECT_EQ(field("xField"), "100 pt");
  EXPECT_EQ(field("wField"), "200 pt");
  EXPECT_EQ(field("nudgeField"), "1 pt");
  run("click bottomRightButton");
  EXPECT_EQ(field("xField"), "300 pt");
  run("type wField 150");
  EXPECT_EQ(bounds("Box"), (fixedrect{Pt(36 + 100), Pt(72 + 150), Pt(36 + 200), Pt(72 + 300)}));
}

TEST_P(ItemBuilds, ATableCellIsATableOnlyWhereThereAreTableControls) {
  auto& m = h->app().model();
  const auto grid = m.FindItemByName(m.current_layout(), "Grid");
  ASSERT_TRUE(m.SelectOne(m.CellAt(grid, 0, 0)));
  run("tool content");
  run("tick");
  EXPECT_EQ(h->control<platform::cocoa::View>("tableRowsField") == nullptr, host10());
  EXPECT_EQ(shown("itemTableControlsBackgroundView"), !host10());
  EXPECT_EQ(shown("itemPanelBackgroundView"), host10());
  if (!host10()) {
    EXPECT_EQ(field("tableRowsField"), "2");
    run("type tableRowsField 4");
    EXPECT_EQ(m.TableOf(grid)->rows, 4);
  } else {
    EXPECT_EQ(field("wField"), "100 pt");
  }
}

TEST_P(ItemBuilds, TheLengthFieldsAreBoundedOnlyInTheNewerBuild) {
  run("select Box");
  run("tick");
  const fixedrect was = bounds("Box");
  const std::string typed = run("type xField -17000pt");
  EXPECT_EQ(bounds("Box"), was);
  const auto& reports = h->app().reports();
  ASSERT_FALSE(reports.empty());
  if (host10()) {
    EXPECT_EQ(typed, "alert: The host refused the change.\n") << "the host refuses a box beyond the pasteboard";
    EXPECT_EQ(reports.back().code, 1);
  } else {
    EXPECT_EQ(typed, "alert: The value is out of the allowed range.\ntype xField: refused\n")
        << "the field refuses the value itself";
    EXPECT_EQ(reports.back().code, 26);
  }
}

TEST_P(ItemBuilds, TheNudgeFieldIsSetUpOnlyInTheNewerBuild) {
  run("select Box");
  run("tick");
  const std::string typed = run("type nudgeField 20000pt");
  run("tick");
  if (host10()) {
    EXPECT_EQ(typed, "");
    // Saved and used as typed: the host-10 build sets no limit on the step.
    EXPECT_EQ(field("nudgeField"), "20000 pt");
  } else {
    EXPECT_EQ(typed, "alert: The value is out of the allowed range.\ntype nudgeField: refused\n");
  }
  run("type nudgeField 4pt");
  run("tick");
  EXPECT_EQ(field("nudgeField"), "4 pt");
  run("click xPlus");
  EXPECT_EQ(bounds("Box").left, Pt(72 + 104));
  // Option held on the button moves by a tenth; an Option pressed with a key before is not held for a click.
  run("click xPlus option");
  EXPECT_EQ(bounds("Box").left, Pt(72 + 104) + FixDiv(Pt(4), Pt(10)));
  run("key a option");
  run("click xMinus");
  EXPECT_EQ(bounds("Box").left, Pt(72 + 100) + FixDiv(Pt(4), Pt(10)));
}

// A negative or unreadable stored step is 1 pt in both builds.
TEST_P(ItemBuilds, ANegativeOrUnreadableStoredStepIsOnePoint) {
  for (const char* stored : {"-5pt", "many"}) {
    shell.reset();
    h->quit();
    h.reset();
    Launch("item.json", 2, {{prefkey::kItemNudgeAmount, platform::cocoa::PropertyValue(std::string(stored))}});
    run("select Box");
    run("tick");
    EXPECT_EQ(field("nudgeField"), "1 pt") << stored;
  }
}

TEST_P(ItemBuilds, ArrowKeysMoveByTheStepOnceSwitchedOn) {
  run("select Box");
  run("tick");
  run("type nudgeField 6pt");
  run("focus layout");
  const Fixed left = bounds("Box").left;
  EXPECT_EQ(run("key Left"), "key Left: to the layout\n");
  EXPECT_EQ(bounds("Box").left, left - Pt(1));
  run("click setNudgeInQuarkButton");
  run("focus layout");
  run("key Right");
  EXPECT_EQ(bounds("Box").left, left + Pt(5));
  run("key Down option");
  EXPECT_EQ(bounds("Box").top, Pt(36 + 100) + FixDiv(Pt(6), Pt(10)));
}

}  // namespace
