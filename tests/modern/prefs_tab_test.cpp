// The Preferences tab: its controls and the preferences they store, the two keyboard shortcuts, the About sheet and
// the user guide.
#include <gtest/gtest.h>

#include <string>

#include "modern/Shortcuts.h"
#include "palette_host.h"
#include "platform/KeyCodes.h"
#include "platform/Record.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/TextField.h"

namespace {

using palettetest::PaletteHost;
using palettetest::PaletteOptions;
using platform::cocoa::Button;
using platform::cocoa::PopUpButton;
using platform::cocoa::PropertyValue;
using platform::cocoa::TextField;

// Tab numbers as shownTab() reports them.
constexpr int kTextTab = 0;
constexpr int kDocumentTab = 3;
constexpr uint8_t kContentTool = 1;

struct TextCase {
  // The members are the key's row, then shift, option and control. This order differs from that of
  // the text, where control comes first.
  Shortcut shortcut;
  const char* text;
};
class ShortcutTexts : public ::testing::TestWithParam<TextCase> {};
// The expected glyphs are U+2303 for control, U+2325 for option and U+21E7 for shift. The key's
// number is its row plus five: row 9 gives F14, row 0 gives F5. The second case sets all three
// modifiers and so fixes their order.
INSTANTIATE_TEST_SUITE_P(Glyphs, ShortcutTexts,
                         ::testing::Values(TextCase{{9, true, false, false}, "\u21E7F14"},
                                           TextCase{{8, true, true, true}, "\u2303\u2325\u21E7F13"},
                                           TextCase{{0, false, false, false}, "F5"},
                                           TextCase{{10, false, true, false}, "\u2325F15"}));
TEST_P(ShortcutTexts, ControlOptionShiftThenTheKey) { EXPECT_EQ(ShortcutText(GetParam().shortcut), GetParam().text); }

// One key press, with key and modifiers written as the names that KeyCodes understands, and
// whether it should match shift-F14.
struct MatchCase {
  const char* name;
  const char* key;
  const char* modifiers;
  bool matches;
};
// Lets a failing case be reported by its name instead of by the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const MatchCase& c) { return os << c.name; }
class ShortcutMatching : public ::testing::TestWithParam<MatchCase> {};
// Shift must be down, and control and option must be up, because the shortcut leaves them unset.
// Command is ignored: with it held, shift-F14 still matches.
INSTANTIATE_TEST_SUITE_P(ShiftF14, ShortcutMatching,
                         ::testing::Values(MatchCase{"shift-F14", "F14", "shift", true},
                                           MatchCase{"F14 without shift", "F14", "", false},
                                           MatchCase{"control too", "F14", "shift+control", false},
                                           MatchCase{"option too", "F14", "shift+option", false},
                                           MatchCase{"command is not looked at", "F14", "command+shift", true},
                                           MatchCase{"another key", "F13", "shift", false}));
TEST_P(ShortcutMatching, HoldsEachModifierExactlyAsSet) {
  const MatchCase& c = GetParam();
  // An empty modifier string has to end up as 0, no modifiers, and value_or(0) ensures that
  // whether or not the lookup gives a result.
  const auto event = platform::KeyCodes::keyDown(c.key, platform::KeyCodes::modifiersNamed(c.modifiers).value_or(0));
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(ShortcutMatches(Shortcut{9, true, false, false}, *event), c.matches);
}

// Every row against the virtual key codes of the keyboard (the platform's own table), so a swapped pair shows.
TEST(ShortcutKeys, AreTheFunctionKeysOfTheTable) {
  // The position in this array is the row number, so the order matters: F5 is row 0 and F15 is row
  // 10.
  const char* const rows[] = {"F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15"};
  for (int row = 0; row < 11; ++row) {
    const auto event = platform::KeyCodes::keyDown(rows[row], 0);
    ASSERT_TRUE(event.has_value()) << rows[row];
    EXPECT_EQ(ShortcutKeyCode(row), event->keyCode) << rows[row];
  }
  // One past the last row and one before the first are both answered with 0xFFFF, so a row out of
  // range does not turn into the code of one of the eleven keys.
  EXPECT_EQ(ShortcutKeyCode(11), 0xFFFF);
  EXPECT_EQ(ShortcutKeyCode(-1), 0xFFFF);
}

// Each test gets its own host, already launched with the default preferences. A test that needs
// other stored values has to quit first, store them and launch again.
class PreferencesTab : public ::testing::Test {
 protected:
  void SetUp() override { h_.launch(); }
  // Finds a control by its outlet name and type. A function that returns a value cannot use
  // ASSERT_NE, so a missing control is recorded with its name and null goes back to the caller.
  template <class T>
  T* c(const std::string& outlet) {
    T* control = h_.control<T>(outlet);
    EXPECT_NE(control, nullptr) << outlet;
    return control;
  }
  // A key-down in the layout window: whether the host still gets it.
  bool reachesHost(const char* key, const char* modifiers) {
    const auto event = platform::KeyCodes::keyDown(key, platform::KeyCodes::modifiersNamed(modifiers).value_or(0));
    // sendEvent gives the event back if it is to go on to the host and nothing if a shortcut used
    // it up.
    return platform::cocoa::Application::shared().sendEvent(*event).has_value();
  }
  PaletteHost h_;
};

TEST_F(PreferencesTab, ShowsTheDefaults) {
  EXPECT_TRUE(c<Button>("contextSensitivePaletteButton")->isOn());
  // The index in this menu is the stored number itself, and the default of recentAppsCount is 1.
  EXPECT_EQ(c<PopUpButton>("recentOpenWithPopUp")->indexOfSelectedItem(), 1);
  EXPECT_EQ(c<PopUpButton>("shortcutPopUp_applyTools")->titleOfSelectedItem(), "F14");
  EXPECT_EQ(c<PopUpButton>("shortcutPopUp_applyCase")->titleOfSelectedItem(), "F13");
  EXPECT_TRUE(c<Button>("shiftShortcut_applyTools")->isOn());
  EXPECT_FALSE(c<Button>("controlShortcut_applyCase")->isOn());
  EXPECT_EQ(c<TextField>("applyToolsShortcutTextField")->stringValue(), "\u21E7F14");
  EXPECT_EQ(c<TextField>("applyCaseShortcutTextField")->stringValue(), "\u21E7F13");
}

TEST_F(PreferencesTab, ControlsStoreTheirPreferencesAndRefreshTheTexts) {
  c<Button>("contextSensitivePaletteButton")->performClick();
  c<PopUpButton>("recentOpenWithPopUp")->choose(4);
  // Row 2 is F7. Shift is on by default and the two clicks add control and option, so the text
  // must show three glyphs before the key.
  c<PopUpButton>("shortcutPopUp_applyCase")->choose(2);
  c<Button>("controlShortcut_applyCase")->performClick();
  c<Button>("optionShortcut_applyCase")->performClick();
  EXPECT_EQ(c<TextField>("applyCaseShortcutTextField")->stringValue(), "\u2303\u2325\u21E7F7");
  // The other shortcut's text must stay as it was, which shows that the two sets of controls are
  // not mixed up.
  EXPECT_EQ(c<TextField>("applyToolsShortcutTextField")->stringValue(), "\u21E7F14");
  // Quitting writes the preferences, so the stored values are read after it.
  h_.quit();
  EXPECT_EQ(h_.storedPreference("contextSensitivePalette"), PropertyValue(false));
  EXPECT_EQ(h_.storedPreference("recentAppsCount"), PropertyValue(4));
  EXPECT_EQ(h_.storedPreference("keystrokeType_applyCase"), PropertyValue(2));
  EXPECT_EQ(h_.storedPreference("keystrokeUseControl_applyCase"), PropertyValue(true));
  EXPECT_EQ(h_.storedPreference("keystrokeUseOption_applyCase"), PropertyValue(true));
  EXPECT_EQ(h_.storedPreference("keystrokeUseShift_applyTools"), PropertyValue(true));
}

TEST_F(PreferencesTab, StoredSettingsAreShownAtTheNextStart) {
  // SetUp has already launched the host. Quitting comes before storing, since the save at quit
  // would otherwise overwrite the values prepared here.
  h_.quit();
  PropertyValue::Dictionary stored;
  stored["keystrokeType_applyTools"] = PropertyValue(0);
  stored["keystrokeUseShift_applyTools"] = PropertyValue(false);
  stored["keystrokeUseControl_applyTools"] = PropertyValue(true);
  h_.storePreferences(PropertyValue(stored));
  h_.launch();
  EXPECT_EQ(c<PopUpButton>("shortcutPopUp_applyTools")->titleOfSelectedItem(), "F5");
  // The stored settings turn shift off and control on. Option is not stored and comes from its
  // default, off, so control is the only glyph before F5.
  EXPECT_EQ(c<TextField>("applyToolsShortcutTextField")->stringValue(), "\u2303F5");
}

// What a shortcut that is used does: the Text tab's tool (fit box height, the default row) or its case change
// (sentence case, the default), or nothing when the key goes on to the host.
enum class Effect { kNone, kTool, kCase };
// One key press on a selected item. A key that reaches the host must have no effect, which is why
// those rows leave out the last member.
struct KeyCase {
  const char* name;
  const char* item;
  const char* key;
  const char* modifiers;
  bool reaches;
  Effect effect = Effect::kNone;
};
std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.name; }
// WithParamInterface adds the parameter without a second Test base, which TestWithParam would
// bring in beside the one from PreferencesTab.
class ShortcutKeysInTheHost : public PreferencesTab, public ::testing::WithParamInterface<KeyCase> {};
INSTANTIATE_TEST_SUITE_P(
    Defaults, ShortcutKeysInTheHost,
    ::testing::Values(KeyCase{"shift-F14 on a text box is used", "Text", "F14", "shift", false, Effect::kTool},
                      KeyCase{"shift-F13 on a text box is used", "Text", "F13", "shift", false, Effect::kCase},
                      KeyCase{"command-shift-F14 is used", "Text", "F14", "command+shift", false, Effect::kTool},
                      KeyCase{"F14 alone reaches the host", "Text", "F14", "", true},
                      KeyCase{"control-shift-F14 reaches the host", "Text", "F14", "shift+control", true},
                      KeyCase{"shift-F14 on a picture reaches the host", "Picture", "F14", "shift", true},
                      KeyCase{"another key reaches the host", "Text", "F12", "shift", true}));

TEST_P(ShortcutKeysInTheHost, AreUsedOnlyOnATextSelection) {
  const KeyCase& k = GetParam();
  host::model::Model& m = h_.app().model();
  const host::model::BoxId text = m.FindItemByName(m.current_layout(), "Text");
  // The mixed capitals make the case change visible: sentence case turns this into "Three short
  // words". The text has 17 characters, hence the range from 0 to 17.
  ASSERT_TRUE(m.SetText(text, u"three SHORT words"));
  m.StoryOf(text)->Select(0, 17);
  // A copy, because FindItem points to the live box, which the tool may resize.
  const fixedrect bounds = m.FindItem(text)->bounds;
  h_.tool(kContentTool);
  h_.select(k.item);
  // The range is set again after the tool and the item were chosen, so the key finds the whole
  // text selected whatever those steps did to the selection.
  m.StoryOf(text)->Select(0, 17);
  EXPECT_EQ(reachesHost(k.key, k.modifiers), k.reaches);
  // Both effects are measured in every case. A shortcut that ran the other action, or both, would
  // fail, and so would one that changed the text box while the picture was selected.
  const bool cased = m.StoryOf(text)->text == u"Three short words";
  const bool fitted = m.FindItem(text)->bounds.bottom != bounds.bottom;
  EXPECT_EQ(cased, k.effect == Effect::kCase) << "the case change";
  EXPECT_EQ(fitted, k.effect == Effect::kTool) << "the box fitted to its text";
}

TEST_F(PreferencesTab, ShortcutsWorkWhileThePaletteIsClosed) {
  ASSERT_TRUE(h_.chooseMenuItem());
  ASSERT_FALSE(h_.palette()->isVisible());
  h_.tool(kContentTool);
  h_.select("Text");
  // The event does not come back, so the shortcut was used although the palette is hidden.
  EXPECT_FALSE(reachesHost("F14", "shift"));
}

TEST_F(PreferencesTab, TheSameKeyForBothShortcutsAppliesTheTextToolOnly) {
  // Row 9 is F14, and shift is on by default for both, so shift-F14 now fits the two shortcuts at
  // once.
  c<PopUpButton>("shortcutPopUp_applyCase")->choose(9);
  h_.tool(kContentTool);
  h_.select("Text");
  const auto* story = h_.app().model().StoryOf(h_.app().model().FindItemByName(h_.app().model().current_layout(), "Text"));
  ASSERT_NE(story, nullptr);
  // Copied, since the story is the live one and would change along with a case change.
  const std::u16string before = story->text;
  EXPECT_FALSE(reachesHost("F14", "shift"));
  EXPECT_EQ(story->text, before) << "no case change";
}

TEST_F(PreferencesTab, TheAboutSheetHoldsBackTabSwitchingUntilItCloses) {
  h_.tool(kContentTool);
  h_.selectNothing();
  h_.tick();
  // With the content tool and nothing selected, the palette moves to the Document tab at a tick.
  // The test needs this start, so that a later move to the Text tab can be told from no move.
  ASSERT_EQ(h_.shownTab(), kDocumentTab);
  c<Button>("aboutButton")->performClick();
  ASSERT_NE(h_.palette()->attachedSheet(), nullptr);
  EXPECT_EQ(h_.palette()->attachedSheet()->title(), "About Tallisk");
  // Without the sheet this selection would bring up the Text tab at the next tick.
  h_.select("Text");
  h_.tick();
  EXPECT_EQ(h_.shownTab(), kDocumentTab);
  // The button is looked up in the sheet, which is a window of its own, and not in the palette.
  auto* close = h_.palette()->attachedSheet()->find<Button>("closeAboutWindowButton");
  ASSERT_NE(close, nullptr);
  close->performClick();
  EXPECT_EQ(h_.palette()->attachedSheet(), nullptr);
  // Nothing is selected anew here. The selection made while the sheet was up is still in force,
  // and the first tick after closing acts on it.
  h_.tick();
  EXPECT_EQ(h_.shownTab(), kTextTab);
}

TEST_F(PreferencesTab, ClosingThePaletteWithTheSheetUpEndsTheSheet) {
  c<Button>("aboutButton")->performClick();
  ASSERT_NE(h_.palette()->attachedSheet(), nullptr);
  // This hides the palette, and the sheet has to go with it. The second choice below shows the
  // palette again.
  ASSERT_TRUE(h_.chooseMenuItem());
  EXPECT_EQ(h_.palette()->attachedSheet(), nullptr);
  ASSERT_TRUE(h_.chooseMenuItem());
  h_.tool(kContentTool);
  h_.select("Text");
  h_.tick();
  EXPECT_EQ(h_.shownTab(), kTextTab);
}

TEST_F(PreferencesTab, TheUserGuideOpensFromTheBundle) {
  // Clears what was recorded before, so that the single entry expected below stems from this
  // click.
  platform::Record::clear();
  c<Button>("userGuideButton")->performClick();
  const auto opened = platform::Record::entries(platform::RecordEntry::Kind::OpenFile);
  ASSERT_EQ(opened.size(), 1u);
  // Only the end of the path is compared, since the folder in front of the bundle depends on where
  // the test runs.
  EXPECT_NE(opened[0].target.find("Orvanel Tallisk 7.xnt/Contents/Resources/Tallisk7UserGuide.pdf"),
            std::string::npos)
      << opened[0].target;
  EXPECT_EQ(opened[0].detail, "");
}

// Does not use the fixture, whose SetUp launches a host with the default options; the version has
// to be set before the host is built.
TEST(PreferencesTabHost10, HasNoShortcutsAndOpensItsOwnGuide) {
  PaletteOptions o;
  o.version = HostVersion::k10;
  PaletteHost h(o);
  h.launch();
  // Asked of the host directly, because null is the expected answer and the fixture's helper would
  // report it as a failure.
  EXPECT_EQ(h.control<PopUpButton>("shortcutPopUp_applyTools"), nullptr);
  h.tool(kContentTool);
  h.select("Text");
  const auto event = platform::KeyCodes::keyDown("F14", platform::KeyCodes::modifiersNamed("shift").value_or(0));
  // The same key on the same selection is used up under the default options. Here it must come
  // back for the host.
  EXPECT_TRUE(platform::cocoa::Application::shared().sendEvent(*event).has_value());
  platform::Record::clear();
  h.control<Button>("userGuideButton")->performClick();
  const auto opened = platform::Record::entries(platform::RecordEntry::Kind::OpenFile);
  ASSERT_EQ(opened.size(), 1u);
  // This host version opens a guide with another file name than the one in the test above.
  EXPECT_NE(opened[0].target.find("Tallisk6UserGuide.pdf"), std::string::npos);
}

}  // namespace
