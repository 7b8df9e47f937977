// Tab switching by the selection's status, the hold after a person's choice of tab, and the preferences that govern
// it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "palette_host.h"
#include "platform/cocoa/Application.h"

namespace {

using palettetest::PaletteHost;
using palettetest::PaletteOptions;
using platform::cocoa::PropertyValue;

// Codes passed to the model's SetTool. With a picture selected, 0, 1 and 16 all lead to the
// Picture tab, whereas 7 leads to Document even with a text box selected.
constexpr uint8_t kItemTool = 0;
constexpr uint8_t kContentTool = 1;
constexpr uint8_t kPictureContentTool = 16;
constexpr uint8_t kOtherTool = 7;

// startTab must be 0, 1 or 3, the tabs StartOn() can reach. A row with equal startTab and tab
// expects no switch.
struct SwitchCase {
  const char* name;
  const char* item;  // "" selects nothing
  uint8_t tool;
  int startTab;      // the tab shown before the tick
  int tab;           // the tab shown after it
};

std::ostream& operator<<(std::ostream& os, const SwitchCase& c) { return os << c.name; }

class TabSwitching : public ::testing::TestWithParam<std::tuple<HostVersion, SwitchCase>> {};

// Two hosts times eight rows give sixteen tests. Rows that expect a switch start on a different
// tab, so the result cannot be left over from the start.
INSTANTIATE_TEST_SUITE_P(
    BySelection, TabSwitching,
    ::testing::Combine(
        ::testing::Values(HostVersion::k2016, HostVersion::k10),
        ::testing::Values(SwitchCase{"text box, content tool: Text", "Text", kContentTool, 3, 0},
                          SwitchCase{"text box, item tool: stays", "Text", kItemTool, 3, 3},
                          SwitchCase{"picture, content tool: Picture", "Picture", kContentTool, 0, 1},
                          SwitchCase{"picture, picture tool: Picture", "Picture", kPictureContentTool, 0, 1},
                          SwitchCase{"picture, item tool: Picture", "Picture", kItemTool, 3, 1},
                          SwitchCase{"empty box: stays", "Empty", kContentTool, 1, 1},
                          SwitchCase{"nothing selected: Document", "", kContentTool, 0, 3},
                          SwitchCase{"another tool: Document", "Text", kOtherTool, 1, 3})),
    [](const ::testing::TestParamInfo<std::tuple<HostVersion, SwitchCase>>& info) {
      std::string name = std::get<0>(info.param) == HostVersion::k10 ? "Host10_" : "Host2016_";
      for (const char* p = std::get<1>(info.param).name; *p != '\0'; ++p) {
        // gtest allows only letters, digits and underscores in names, so "text box, item tool:
        // stays" becomes "textboxitemtoolstays". The cast is needed because isalnum is undefined
        // for negative char values.
        if (std::isalnum(static_cast<unsigned char>(*p)) != 0) name += *p;
      }
      return name;
    });

// Brings the palette to a tab by a selection that fits it, so that no hold is left.
void StartOn(PaletteHost& h, int tab) {
  // Set first, because a text box selected with the item tool would leave the tab as it was.
  h.tool(kContentTool);
  if (tab == 0) h.select("Text");
  if (tab == 1) h.select("Picture");
  if (tab == 3) h.selectNothing();
  h.tick();
}

TEST_P(TabSwitching, TheTickShowsTheTabThatFitsTheSelection) {
  const auto& [version, c] = GetParam();
  PaletteOptions options;
  options.version = version;
  PaletteHost h(options);
  h.launch();
  StartOn(h, c.startTab);
  // Without this check a row expecting no switch could fail or pass for the wrong reason.
  ASSERT_EQ(h.shownTab(), c.startTab);
  if (c.item[0] != '\0') {
    h.select(c.item);
  } else {
    h.selectNothing();
  }
  // Selection and tool are both in place before the one tick, so the palette is judged on the
  // pair.
  h.tool(c.tool);
  h.tick();
  EXPECT_EQ(h.shownTab(), c.tab);
}

TEST(TabHold, APersonsChoiceHoldsUntilTheSelectionsOwnTabIsShown) {
  PaletteHost h;
  h.launch();
  h.select("Picture");
  h.tool(kContentTool);
  h.tick();
  ASSERT_EQ(h.shownTab(), 1);

  // The person picks the Text tab although a picture is selected: it stays.
  ASSERT_TRUE(h.tabs()->selectItem(0));
  h.tick(3);
  EXPECT_EQ(h.shownTab(), 0);

  // A text selection fits the tab shown: the hold goes, and the next selection switches again.
  h.select("Text");
  h.tick();
  EXPECT_EQ(h.shownTab(), 0);
  // Only this switch shows that the hold is gone, as tab 0 was shown both before and after the
  // Text selection.
  h.select("Picture");
  h.tick();
  EXPECT_EQ(h.shownTab(), 1);
}

// Text and Picture would otherwise switch to tabs 0 and 1 with the content tool, so staying on 2
// is a real hold.
TEST(TabHold, TheItemTabStaysWhateverIsSelected) {
  PaletteHost h;
  h.launch();
  h.tool(kContentTool);
  ASSERT_TRUE(h.tabs()->selectItem(2));
  for (const char* item : {"Text", "Picture", "Empty"}) {
    h.select(item);
    h.tick();
    EXPECT_EQ(h.shownTab(), 2) << item;
  }
}

TEST(TabHold, PreferencesTabIsReleasedWhenThePaletteIsNotKey) {
  PaletteHost h;
  h.launch();
  h.select("Text");
  h.tool(kContentTool);
  h.tick();
  ASSERT_EQ(h.shownTab(), 0);

  ASSERT_TRUE(h.tabs()->selectItem(4));
  // The hold on the Preferences tab lasts only while the palette is the key window, so the test
  // makes it key explicitly.
  h.palette()->makeKeyWindow();
  h.tick(2);
  EXPECT_EQ(h.shownTab(), 4) << "held while the palette has the keyboard";

  platform::cocoa::Application::shared().setKeyWindow(nullptr);
  h.tick();
  // One tick after the palette loses the keyboard, the text selection made earlier decides again
  // and brings back tab 0.
  EXPECT_EQ(h.shownTab(), 0);
}

TEST(TabHold, NoSwitchingWhenContextSwitchingIsOff) {
  PaletteHost h;
  // Written before launch() so that the bundle finds the setting on disk when it starts.
  h.storePreferences(PropertyValue(PropertyValue::Dictionary{{"contextSensitivePalette", false}}));
  h.launch();
  h.select("Picture");
  h.tool(kContentTool);
  h.tick(3);
  // Tab 0 is the one shown from the start. With switching on, the picture would have led to tab 1
  // and the empty selection to tab 3.
  EXPECT_EQ(h.shownTab(), 0);
  h.selectNothing();
  h.tick();
  EXPECT_EQ(h.shownTab(), 0);
}

TEST(TabHold, ChosenTabIsStoredAsCurrentTab) {
  PaletteHost h;
  h.launch();
  h.tool(kItemTool);
  h.select("Empty");
  ASSERT_TRUE(h.tabs()->selectItem(2));
  // The palette is open after launch, so choosing the item closes it. The value is then read from
  // the file, so it must have been written by that time.
  ASSERT_TRUE(h.chooseMenuItem());
  EXPECT_EQ(h.storedPreference("currentTab"), PropertyValue(2));
}

TEST(TabHold, ReopenedPaletteShowsTheTabItClosedOn) {
  PaletteHost h;
  h.launch();
  h.select("Picture");
  h.tool(kContentTool);
  h.tick();
  ASSERT_EQ(h.shownTab(), 1);
  // The first choice closes the palette on tab 1 and the second reopens it. The selection is
  // cleared in between, and the ticks while it is closed must not change the tab.
  ASSERT_TRUE(h.chooseMenuItem());
  h.selectNothing();
  h.tick(5);
  ASSERT_TRUE(h.chooseMenuItem());
  EXPECT_TRUE(h.palette()->isVisible());
  EXPECT_EQ(h.shownTab(), 1);
  // The first tick after reopening applies the empty selection, which moves the palette from tab 1
  // to Document.
  h.tick();
  EXPECT_EQ(h.shownTab(), 3);
}

}  // namespace
