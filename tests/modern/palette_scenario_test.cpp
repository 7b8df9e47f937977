// A person's session through the host's shell, in both modern builds: the palette is shown from the menu, items are
// selected, and after each tick the palette shows the tab that fits the selection.
#include <gtest/gtest.h>

#include <sstream>

#include "host/shell/shell.h"
#include "palette_host.h"

namespace {

using palettetest::PaletteHost;
using palettetest::PaletteOptions;

class PaletteSession : public ::testing::TestWithParam<HostVersion> {
 protected:
  // Runs one command; the test fails when the command does.
  std::string run(host::Shell& shell, const std::string& line) {
    // Only out_ is emptied, so the result holds this command's output alone, while err_ gathers
    // messages over the whole test.
    out_.str("");
    EXPECT_TRUE(shell.execute(line)) << line << ": " << err_.str();
    return out_.str();
  }
  std::ostringstream out_;
  std::ostringstream err_;
};

INSTANTIATE_TEST_SUITE_P(ModernBuilds, PaletteSession, ::testing::Values(HostVersion::k2016, HostVersion::k10),
                         [](const auto& info) { return info.param == HostVersion::k10 ? "Host10" : "Host2016"; });

// Starts with Hide because the palette is already open after a launch with no stored preferences.
TEST_P(PaletteSession, ShowFromTheMenuAndFollowTheSelection) {
  PaletteOptions options;
  options.version = GetParam();
  PaletteHost h(options);
  h.launch();
  host::Shell shell(h.app(), out_, err_);

  run(shell, "menu \"Hide Tallisk Palette\"");
  EXPECT_EQ(run(shell, "palette"), "no palette is open\n");
  EXPECT_NE(run(shell, "menus").find("  \"Show Tallisk Palette\""), std::string::npos);
  run(shell, "menu \"Show Tallisk Palette\"");

  // The content tool comes first because a text box selected with the item tool does not bring up
  // the Text tab.
  run(shell, "tool content");
  run(shell, "select Text");
  run(shell, "tick");
  std::string shown = run(shell, "palette");
  EXPECT_NE(shown.find("window 1 \"Tallisk\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("tabControl: tabs \"Text\" (item 0 of 5)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("characterCountTextField"), std::string::npos) << shown;

  run(shell, "select Picture");
  run(shell, "tick");
  shown = run(shell, "palette");
  EXPECT_NE(shown.find("tabControl: tabs \"Picture\" (item 1 of 5)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("picturePanelBackgroundView"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("characterCountTextField"), std::string::npos) << "only the shown tab's controls";

  // Without a name the command clears the selection, which leads to the Document tab.
  run(shell, "select");
  run(shell, "tick");
  shown = run(shell, "palette");
  EXPECT_NE(shown.find("tabControl: tabs \"Document\" (item 3 of 5)"), std::string::npos) << shown;
  const bool hasMinimise = shown.find("minimizePaletteButton") != std::string::npos;
  // The minimise button belongs to the 2016 build only, so its absence on host 10 is checked as
  // well.
  EXPECT_EQ(hasMinimise, GetParam() == HostVersion::k2016);
  const bool hasShortcuts = shown.find("shortcutPopUp_applyTools") != std::string::npos;
  EXPECT_FALSE(hasShortcuts) << "the Preferences tab is not shown";

  // The tab is picked directly and read without a tick in between, so the selection has no part in
  // the result.
  run(shell, "tab Preferences");
  shown = run(shell, "palette");
  EXPECT_NE(shown.find("tabControl: tabs \"Preferences\" (item 4 of 5)"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("shortcutPopUp_applyTools") != std::string::npos, GetParam() == HostVersion::k2016);
}

// Checks where keys go by focus, then that the close box leaves the menu offering Show, as hiding
// from the menu does.
TEST_P(PaletteSession, KeysCloseBoxAndAlerts) {
  PaletteOptions options;
  options.version = GetParam();
  PaletteHost h(options);
  h.launch();
  host::Shell shell(h.app(), out_, err_);
  const bool modern2016 = GetParam() == HostVersion::k2016;

  run(shell, "focus palette");
  // The builds differ here: on 2016 Escape is swallowed, while on host 10 it reaches the palette
  // window.
  EXPECT_EQ(run(shell, "key Escape"), modern2016 ? "key Escape: swallowed\n" : "key Escape: to the window \"Tallisk\"\n");
  run(shell, "focus layout");
  // With the focus on the layout, Command-W must go there and not to the palette, which is still
  // open for the close-box step below.
  EXPECT_EQ(run(shell, "key w command"), "key w command: to the layout\n");
  EXPECT_EQ(run(shell, "alerts"), "no alerts\n");

  run(shell, "close-box");
  run(shell, "tick");
  EXPECT_EQ(run(shell, "palette"), "no palette is open\n");
  // Failing commands go straight to the shell, since run() would fail the test. With the palette
  // closed there is no close box to use.
  EXPECT_FALSE(shell.execute("close-box"));
  EXPECT_NE(run(shell, "menus").find("\"Show Tallisk Palette\""), std::string::npos);
  EXPECT_FALSE(shell.execute("menu \"Hide Tallisk Palette\""));
  // Searched rather than compared whole, because err_ may still hold text from the failed
  // close-box command.
  EXPECT_NE(err_.str().find("no menu item \"Hide Tallisk Palette\""), std::string::npos);
}

}  // namespace
