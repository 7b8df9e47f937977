// Completion in the interactive shell, against the palette of either build: command names, the palette's shown
// controls of the kind a command takes, tabs, the layout's items (quoted or not) and windows; file names are left to
// the line editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builds_fixture.h"
#include "host/shell/completion.h"

namespace {

using palettetest::BuildsTest;
using Words = std::vector<std::string>;

class ShellCompletion : public BuildsTest {
 protected:
  void SetUp() override {
    Launch("snapshot.json", 2);
    run("tool item");
    run("select Story");
    run("tick 2");
  }
};

INSTANTIATE_TEST_SUITE_P(Builds, ShellCompletion, ::testing::Values(HostVersion::k2016, HostVersion::k10),
                         [](const auto& info) { return info.param == HostVersion::k10 ? "Host10" : "Host2016"; });

TEST_P(ShellCompletion, CompletesTheWordAtTheCursor) {
  struct Case {
    const char* line;
    Words words;
  } cases[] = {
      {"pal", {"palette"}},
      {"snaps", {"snapshot"}},
      {"type x", {"xField"}},  // not the buttons xMinus and xPlus
      {"click x", {"xMinus", "xPlus"}},
      {"choose nudge", {"nudgePopUp"}},
      {"controls xField nudge", {"nudgeField", "nudgePopUp"}},
      {"tab P", {"Picture", "Preferences"}},
      {"select Sto", {"Story"}},
      {"select \"Sto", {"Story"}},
      {"select Story Ph", {"Photo"}},
      {"snapshot p.png \"Text C", {"Text Count"}},
      {"tick 1", {}},
      {"nosuchcommand x", {}},
      {"click yField", {}},  // a field, not a button
  };
  for (const Case& c : cases) {
    const host::Completion completion = host::CompleteLine(*shell, c.line);
    EXPECT_EQ(completion.words, c.words) << c.line;
    EXPECT_FALSE(completion.fileName) << c.line;
  }
  EXPECT_EQ(host::CompleteLine(*shell, "click min").words, host10() ? Words{} : Words{"minimizePaletteButton"});
  const host::Completion all = host::CompleteLine(*shell, "");
  EXPECT_EQ(all.words, shell->commandNames());
}

TEST_P(ShellCompletion, FileNamesAreLeftToTheEditor) {
  for (const char* line : {"open ", "open /tmp/la", "snapshot ", "snapshot \"a b"}) {
    EXPECT_TRUE(host::CompleteLine(*shell, line).fileName) << line;
  }
}

}  // namespace
