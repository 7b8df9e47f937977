// The preferences record of the host-9 build: its default bytes and the palette place taken from it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_preferences.h"
#include "platform/carbon/Displays.h"

namespace {

std::vector<uint8_t> Bytes(const void* p, std::size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  return {b, b + n};
}

// One record is 20 bytes, and only the first differs between the eight defaults.
std::vector<uint8_t> Shortcut(uint8_t vk) {
  return {vk, 0x00, 0x10, 0x00, 0x80, 0x12, 0x00, 0x12, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

TEST(ClassicPreferences, DefaultsAreTheGoldenBytes) {
  // The filler makes a byte that LoadDefaultUserPrefs leaves unwritten show up as 0xEE, even where
  // the wanted value is zero.
  std::memset(static_cast<void*>(&G_PREFS), 0xEE, sizeof G_PREFS);
  LoadDefaultUserPrefs();
  std::vector<uint8_t> want = {0, 0, 1, 1, 0, 0, 0, 0, 0x90, 0x01, 0x2C, 0x01, 0xFE, 0x01, 0x3B, 0x00, 1, 0, 0, 0};
  // The order matters, since each record is compared at its own index in the shortcut array.
  for (uint8_t vk : {0x7A, 0x78, 0x63, 0x76, 0x62, 0x64, 0x6B, 0x71}) {
    const auto r = Shortcut(vk);
    want.insert(want.end(), r.begin(), r.end());
  }
  want.insert(want.end(), {0x00, 0x00, 0x01, 0x00});
  // 20 leading bytes, 8 records of 20 and 4 more make 184; the remaining 40 up to 224 must be
  // zero.
  want.resize(224, 0);
  EXPECT_EQ(Bytes(&G_PREFS, sizeof G_PREFS), want);
}

TEST(ClassicPreferences, ShortcutDefaultsOutsideTheEightAreKeyZero) {
  // -1 and 8 lie just outside the valid indexes 0 to 7.
  for (int16_t n : {-1, 8, 100}) {
    const keyinforec r = GetTalliskShortcutsDefaultKeyInfo(n);
    EXPECT_EQ(r.virtualKey, 0);
    EXPECT_EQ(r.modifiers, 0);
    EXPECT_EQ(r.modifierMask, 0);
    EXPECT_EQ(r.keyClass, 5) << "virtual key 0 is a letter";
  }
}

// Gives each test one display, a zeroed location buffer and the default preferences.
// LoadPalettesPosition reads G_PREFS and leaves its result in G_WINDOWLOCATION, which Location
// then decodes.
class PalettePlace : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::carbon::Displays::setCount(1);
    G_WINDOWLOCATION = new uint8_t[kWindowLocationSize]();
    LoadDefaultUserPrefs();
  }
  void TearDown() override {
    delete[] G_WINDOWLOCATION;
    // Cleared so that the global doesn't keep pointing at freed memory between tests.
    G_WINDOWLOCATION = nullptr;
  }
  wlocrec Location() {
    wlocrec loc;
    // The buffer is raw bytes with the record at its start; copying it out avoids reading it
    // through a cast pointer, and the copy is unaffected by a later load.
    std::memcpy(&loc, G_WINDOWLOCATION, sizeof loc);
    return loc;
  }
};

// A place is kept only if both coordinates are on the display: 1919, 1079 is the last position
// accepted, while 1920 or 1080 is already off. One bad coordinate replaces both, so -5, 80 becomes
// 400, 300. The stored size is ignored: 300 x 20 still gives 510 x 59.
TEST_F(PalettePlace, StoredPlaceFixedSizeAndTheSingleMonitorFallback) {
  struct Case {
    int16_t left, top, width, height;
    int16_t wantLeft, wantTop;
  };
  // One display of 1920 x 1080.
  for (const Case& c : {Case{120, 80, 300, 20, 120, 80}, Case{400, 300, 510, 59, 400, 300},
                        Case{-5, 80, 510, 59, 400, 300}, Case{120, -1, 510, 59, 400, 300},
                        Case{1920, 80, 510, 59, 400, 300}, Case{120, 1080, 510, 59, 400, 300},
                        Case{1919, 1079, 510, 59, 1919, 1079}}) {
    SCOPED_TRACE(::testing::Message() << c.left << "," << c.top);
    G_PREFS.left = c.left;
    G_PREFS.top = c.top;
    G_PREFS.width = c.width;
    G_PREFS.height = c.height;
    LoadPalettesPosition();
    const wlocrec loc = Location();
    EXPECT_EQ(loc.left, c.wantLeft);
    EXPECT_EQ(loc.top, c.wantTop);
    EXPECT_EQ(loc.width, 510);
    EXPECT_EQ(loc.height, 59);
  }
}

// With more than one monitor the stored place stands, even off every screen.
TEST_F(PalettePlace, TwoMonitorsKeepTheStoredPlace) {
  platform::carbon::Displays::setCount(2);
  for (int16_t left : {2500, -5}) {
    G_PREFS.left = left;
    G_PREFS.top = 80;
    LoadPalettesPosition();
    EXPECT_EQ(Location().left, left);
    EXPECT_EQ(Location().top, 80);
  }
  // The display count is shared state, so it's put back for tests that don't use this fixture.
  platform::carbon::Displays::setCount(1);
}

}  // namespace
