// The eight shortcuts caught at idle from the host's current event, with the palette open.
#include <gtest/gtest.h>

#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_keystrokes.h"
#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_preferences.h"
#include "palette_host.h"
#include "platform/carbon/Events.h"
#include "sdk/classic_event.h"

namespace {

using classictest::PaletteHost;

class Shortcuts : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::carbon::Input::releaseAllKeys();
    ASSERT_TRUE(h.open("status.json"));
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
    h.click(12);  // View: no shortcut's pane
  }
  void TearDown() override { platform::carbon::Input::releaseAllKeys(); }

  // A key-down of (virtual key, character) with the modifiers, then the idle callback.
  EventRecord& Press(uint8_t virtualKey, uint8_t character, uint16_t modifiers,
                     uint16_t kind = eventkind::kKeyDown) {
    EventRecord& e = h.dm().currentEvent();
    e.what = kind;
    e.message = static_cast<uint32_t>(virtualKey) << 8 | character;
    e.modifiers = modifiers;
    MyHandleIdle(nullptr, nullptr);
    return e;
  }

  PaletteHost h;
};

constexpr uint16_t kShiftControl = eventmod::kShift | eventmod::kControl;

TEST_F(Shortcuts, AShortcutBringsItsPaneForward) {
  Press(122, 0x10, kShiftControl | 0x80);  // F1: Text+
  EXPECT_EQ(h.shownPane(), "Text+");
  h.click(12);
  Press(107, 0x10, kShiftControl, eventkind::kAutoKey);  // F14: Picture
  EXPECT_EQ(h.shownPane(), "Picture");
  h.click(12);
  Press(122, 0x10, eventmod::kShift);  // not the shortcut's modifiers
  Press(96, 0x10, kShiftControl);      // F5 is no shortcut
  Press(122, 0x10, kShiftControl, eventkind::kKeyUp);
  EXPECT_EQ(h.shownPane(), "View");
}

TEST_F(Shortcuts, NothingIsCaughtSwitchedOutClosedOrWithoutADocument) {
  switchout_callback(nullptr, nullptr);
  Press(122, 0x10, kShiftControl);
  EXPECT_EQ(h.shownPane(), "View");
  switchin_callback(nullptr, nullptr);

  const int16_t open = G_TALLISKOPEN;
  G_TALLISKOPEN = 0;
  Press(122, 0x10, kShiftControl);
  EXPECT_EQ(h.shownPane(), "View");
  G_TALLISKOPEN = static_cast<uint8_t>(open);

  ASSERT_TRUE(h.model().CloseProject(h.model().current_project()));
  Press(122, 0x10, kShiftControl);
  EXPECT_EQ(h.shownPane(), "View");
}

TEST_F(Shortcuts, OptionHeldIsAlwaysSeen) {
  G_PREFS.shortcuts[4].modifierMask = eventmod::kOption | eventmod::kControl;  // F7 with Option and Control
  platform::carbon::Input::pressKey(58);
  EventRecord& e = Press(98, 0x10, eventmod::kControl);
  EXPECT_EQ(e.modifiers & eventmod::kOption, eventmod::kOption);
  EXPECT_EQ(h.shownPane(), "Text+");
}

// The keyboard hands F1 to F4 as z, x, c, v with no modifiers while the function key is held.
TEST_F(Shortcuts, SwappedFunctionKeysMatchWithAnEmptyMask) {
  G_PREFS.shortcuts[7].virtualKey = 122;  // F1 with no modifiers, on the Picture pane's shortcut
  G_PREFS.shortcuts[7].modifierMask = 0;
  Press(0x06, 0x7A, 0);
  EXPECT_EQ(h.shownPane(), "View") << "z without F1 held is z";
  platform::carbon::Input::pressKey(122);
  Press(0x06, 0x7A, 0);
  EXPECT_EQ(h.shownPane(), "Picture");
}

}  // namespace
