// The host-9 build's arrow-key hook (callback 407): the deltas the host proposes replaced by the Item+ pane's nudge
// step (a tenth with Option) while an arrow key is held, nothing otherwise, the record's field and byte cleared on
// every call, a step of 0 stopping the moves, and a damaged preferences file's step made 1 pt again.
#include <gtest/gtest.h>

#include <fstream>

#include "classic/src/tk5.0_pane_itemplus.h"
#include "classic/src/tk5.0_preferences.h"
#include "palette_host.h"
#include "platform/carbon/Events.h"
#include "sdk/callback_codes.h"

namespace {

using classictest::PaletteHost;
using platform::carbon::Input;

constexpr uint16_t kLeft = 123, kRight = 124, kDown = 125, kUp = 126, kOption = 58;

xtboxmoverec Proposed(Fixed dh, Fixed dv) {
  xtboxmoverec r{};
  r.dh = dh;
  r.dv = dv;
  r.moveFlags = 0x1234;
  r.moveByte = 7;
  return r;
}

TEST(ArrowKeyNudge, HeldArrowsMoveByTheStepAndATenthWithOption) {
  PaletteHost h;
  G_PREFS.nudgeStep = IntToFixed(4);
  const struct {
    uint16_t key;
    bool option;
    Fixed dh, dv, wantH, wantV;
  } cases[] = {
      {kRight, false, fixed::kOne, 0, IntToFixed(4), 0},
      {kLeft, false, -fixed::kOne, 0, -IntToFixed(4), 0},
      {kUp, false, 0, -fixed::kOne, 0, -IntToFixed(4)},
      {kDown, true, 0, fixed::kOne / 10, 0, FixDiv(IntToFixed(4), IntToFixed(10))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Input::pressKey(c.key);
    if (c.option) Input::pressKey(kOption);
    xtboxmoverec r = Proposed(c.dh, c.dv);
    EXPECT_EQ(preboxmove_callback(&r, nullptr), 0);
    EXPECT_EQ(r.dh, c.wantH);
    EXPECT_EQ(r.dv, c.wantV);
    EXPECT_EQ(r.moveFlags, 0);
    EXPECT_EQ(r.moveByte, 0);
    Input::releaseAllKeys();
  }
}

TEST(ArrowKeyNudge, WithoutAnArrowKeyTheHostsDeltasStandAndAZeroStepStops) {
  PaletteHost h;
  G_PREFS.nudgeStep = IntToFixed(4);
  xtboxmoverec r = Proposed(fixed::kOne, 0);
  preboxmove_callback(&r, nullptr);
  EXPECT_EQ(r.dh, fixed::kOne);
  EXPECT_EQ(r.moveFlags, 0) << "cleared whatever moved the box";
  G_PREFS.nudgeStep = 0;
  Input::pressKey(kRight);
  r = Proposed(fixed::kOne, 0);
  preboxmove_callback(&r, nullptr);
  EXPECT_EQ(r.dh, 0);
  Input::releaseAllKeys();
}

TEST(ArrowKeyNudge, ANegativeStepFromADamagedFileBecomesOnePoint) {
  PaletteHost h;
  G_PREFS.nudgeStep = -fixed::kOne;
  ASSERT_EQ(SavePreferences(), 0);
  LoadDefaultUserPrefs();
  GetPreferences();
  EXPECT_EQ(G_PREFS.nudgeStep, fixed::kOne);
  G_PREFS.nudgeStep = 0x7FFFFFFF;
  ASSERT_EQ(SavePreferences(), 0);
  GetPreferences();
  EXPECT_EQ(G_PREFS.nudgeStep, 0x7FFFFFFF) << "the field's whole range is kept";
}

}  // namespace
