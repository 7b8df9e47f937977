// The Text tab of both modern builds, loaded as bundles into the host and worked through its shell: both show the
// composer's lines (the host-10 build through its bundle's script), the layout and project sheets take lines and
// paragraphs from scripts, and the host-10 fit width shrinks without watching the line count.
#include <gtest/gtest.h>

#include <sstream>

#include "host/shell/shell.h"
#include "modern/TalliskGlobals.h"
#include "builds_fixture.h"
#include "palette_host.h"
#include "platform/cocoa/AppleScript.h"
#include "platform/cocoa/PropertyValue.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/Window.h"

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
  std::string sheetField(const std::string& outlet) {
    platform::cocoa::Window* palette = h->palette();
    if (palette == nullptr || !palette->attachedSheet()) return "(no sheet)";
    auto* f = palette->attachedSheet()->find<platform::cocoa::TextField>(outlet);
    return f != nullptr ? f->stringValue() : std::string("(none)");
  }
  Fixed width(const std::string& name) {
    const fixedrect r = bounds(name);
    return r.right - r.left;
  }
};

INSTANTIATE_TEST_SUITE_P(ModernBuilds, TextBuilds, ::testing::Values(HostVersion::k2016, HostVersion::k10),
                         [](const auto& info) { return info.param == HostVersion::k10 ? "Host10" : "Host2016"; });

TEST_P(TextBuilds, CountsShowTheComposersLinesInBothBuilds) {
  run("text-select Sample 0 14");
  run("tick");
  EXPECT_EQ(field("wordCountTextField"), "3");
  EXPECT_EQ(field("paragraphCountTextField"), "2");
  EXPECT_EQ(field("linesCountTextField"), "2");
  run("choose countTypeSegmentedControl Box");
  EXPECT_EQ(field("linesCountTextField"), "2");
  run("choose countTypeSegmentedControl Selection");
  run("text-select Sample 2 2");  // a caret: no counts at all
  run("tick");
  EXPECT_EQ(field("linesCountTextField"), "0");
}

// The fixture's "Words" layout: Sample 2 lines and 2 paragraphs, Tabbed 1 and 1, Sentences 2 and 2, Chain 1 2 and 1
// (its text overflows), the empty chain boxes none; the project adds "Other" (1 line, 1 paragraph).
TEST_P(TextBuilds, SheetsCountTheLayoutsAndTheProjectsLinesAndParagraphs) {
  run("click layoutTextCountButton");
  EXPECT_EQ(sheetField("layoutLinesCountTextField"), "7");
  EXPECT_EQ(sheetField("layoutParagraphCountTextField"), "6");
  EXPECT_EQ(sheetField("layoutWordCountTextField"), "17");
  EXPECT_FALSE(shell->execute("tab Item"));  // the palette takes no clicks while the sheet is up
  run("click closelayoutCountWindowButton");
  EXPECT_EQ(sheetField("layoutLinesCountTextField"), "(no sheet)");
  run("click projectTextCountButton");
  EXPECT_EQ(sheetField("layoutLinesCountTextField"), "8");
  EXPECT_EQ(sheetField("layoutParagraphCountTextField"), "7");
}

// Without an application to answer the scripts the counts they give are unknown, not 0.
TEST_P(TextBuilds, AFailingScriptShowsADash) {
  platform::cocoa::AppleScript::registerApplication("QuarkXPress", nullptr);
  run("text-select Sample 0 14");
  run("tick");
  EXPECT_EQ(field("linesCountTextField"), host10() ? "-" : "2");
  run("click layoutTextCountButton");
  EXPECT_EQ(sheetField("layoutLinesCountTextField"), "-");
  EXPECT_EQ(sheetField("layoutParagraphCountTextField"), "-");
  EXPECT_EQ(sheetField("layoutWordCountTextField"), "17");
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
