// The Text tab of both modern builds, loaded as bundles into the host and worked through its shell: the counts of
// the host-10 build show no lines, and its fit width shrinks without watching the line count.
#include <gtest/gtest.h>

#include <sstream>

#include "host/shell/shell.h"
#include "modern/TalliskGlobals.h"
#include "builds_fixture.h"
#include "palette_host.h"
#include "platform/cocoa/PropertyValue.h"
#include "platform/cocoa/TextField.h"

namespace {

using palettetest::PaletteHost;
using palettetest::PaletteOptions;
using platform::cocoa::PropertyValue;

class TextBuilds : public palettetest::BuildsTest {
 protected:
  void SetUp() override {
    Launch("text.json", 0);
    run("tool content");
    run("select Sample");
    run("tick");
  }
  Fixed width(const std::string& name) {
    const fixedrect r = bounds(name);
    return r.right - r.left;
  }
};

INSTANTIATE_TEST_SUITE_P(ModernBuilds, TextBuilds, ::testing::Values(HostVersion::k2016, HostVersion::k10),
                         [](const auto& info) { return info.param == HostVersion::k10 ? "Host10" : "Host2016"; });

TEST_P(TextBuilds, CountsShowLinesOnlyInTheNewerBuild) {
  run("text-select Sample 0 14");
  run("tick");
  EXPECT_EQ(field("wordCountTextField"), "3");
  EXPECT_EQ(field("paragraphCountTextField"), "2");
  EXPECT_EQ(field("linesCountTextField"), host10() ? "0" : "2");
}

// "one  two" is 42 pt wide at 12 pt: the newer build stops as soon as it wraps, host 10 goes on shrinking.
TEST_P(TextBuilds, FitWidthWatchesTheLineCountOnlyInTheNewerBuild) {
  run("choose toolPopUp \"Fit Box Width to Text\"");
  if (host10()) {
    EXPECT_LT(width("Sample"), IntToFixed(42));
  } else {
    EXPECT_EQ(width("Sample"), IntToFixed(42));
  }
  run("undo");
  EXPECT_EQ(width("Sample"), IntToFixed(300));
}

TEST_P(TextBuilds, CaseRowChangesTheSelectionAtOnce) {
  run("text-select Sample 0 8");
  run("choose caseTypePopUp \"UPPER CASE\"");
  EXPECT_NE(run("text Sample").find("\"ONE  TWO\\rthree\""), std::string::npos);
}

}  // namespace
