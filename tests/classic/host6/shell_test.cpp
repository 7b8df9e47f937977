// The host-6 shell: the 220-byte big-endian preferences record with the smaller palette.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "classic/editions/tk4.01_shell.h"
#include "classic/src/tk5.0_preferences.h"

namespace {

TEST(Host6Shell, DefaultsAreThe220GoldenBigEndianBytes) {
  LoadDefaultUserPrefs();
  std::vector<uint8_t> got(sizeof G_PREFS);
  std::memcpy(got.data(), static_cast<const void*>(&G_PREFS), got.size());
  SwapPrefsByteOrder(got.data(), got.size());
  std::vector<uint8_t> want = {0, 0, 1, 1, 0, 0, 0, 0, 0x00, 0xC8, 0x00, 0xC8, 0x01, 0x82, 0x00, 0x32, 0, 0, 0, 1};
  for (uint8_t vk : {0x7A, 0x78, 0x63, 0x76, 0x62, 0x64, 0x6B, 0x71}) {
    const std::vector<uint8_t> r = {0x00, vk, 0x00, 0x10, 0x12, 0x80, 0x12, 0x00, 0x00, 0x01,
                                    0,    0,  0,    0,    0,    0,    0,    0,    0,    0};
    want.insert(want.end(), r.begin(), r.end());
  }
  want.resize(220, 0);
  EXPECT_EQ(got, want);
}

}  // namespace
