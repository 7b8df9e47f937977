// What the host-8 build compiles differently: the 220-byte preferences record without the nudge step, and local
// strings compared by the platform instead of the host.
#include <gtest/gtest.h>

#include <vector>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_preferences.h"

namespace {

static_assert(sizeof(TalliskPrefs) == 220);

TEST(Host8Build, DefaultsAreThe220GoldenBytes) {
  LoadDefaultUserPrefs();
  const auto* b = reinterpret_cast<const uint8_t*>(&G_PREFS);
  const std::vector<uint8_t> got(b, b + sizeof G_PREFS);
  std::vector<uint8_t> want = {0, 0, 1, 1, 0, 0, 0, 0, 0x90, 0x01, 0x2C, 0x01, 0xFE, 0x01, 0x3B, 0x00, 1, 0, 0, 0};
  for (uint8_t vk : {0x7A, 0x78, 0x63, 0x76, 0x62, 0x64, 0x6B, 0x71}) {
    const std::vector<uint8_t> r = {vk, 0x00, 0x10, 0x00, 0x80, 0x12, 0x00, 0x12, 0x01, 0x00,
                                    0,  0,    0,    0,    0,    0,    0,    0,    0,    0};
    want.insert(want.end(), r.begin(), r.end());
  }
  want.resize(220, 0);
  EXPECT_EQ(got, want);
}

// No host is running: the comparison is the platform's own.
TEST(Host8Build, StringsAreComparedByThePlatform) {
  Str255 a;
  Str255 b;
  pstr::Assign(a, "Guide");
  pstr::Assign(b, "Guide");
  EXPECT_TRUE(StringsAreEqual(a, b));
  pstr::Assign(b, "Guides");
  EXPECT_FALSE(StringsAreEqual(a, b));
  pstr::Assign(b, "guide");
  EXPECT_FALSE(StringsAreEqual(a, b));
}

}  // namespace
