// The host-7 shell: the 220-byte big-endian preferences record, the host words and the host-string conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/editions/tk4.01_shell.h"
#include "classic/src/tk5.0_preferences.h"
#include "classic_host.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"

namespace {

host::HostProfile Host7() {
  host::HostProfile p;
  p.version = HostVersion::k7;
  return p;
}

// The default record as the file holds it.
std::vector<uint8_t> DefaultFileBytes() {
  LoadDefaultUserPrefs();
  std::vector<uint8_t> bytes(sizeof G_PREFS);
  std::memcpy(bytes.data(), static_cast<const void*>(&G_PREFS), bytes.size());
  SwapPrefsByteOrder(bytes.data(), bytes.size());
  return bytes;
}

TEST(Host7Shell, DefaultsAreThe220GoldenBigEndianBytes) {
  std::vector<uint8_t> want = {0, 0, 1, 1, 0, 0, 0, 0, 0x00, 0xC8, 0x00, 0xC8, 0x01, 0xFE, 0x00, 0x3C, 0, 0, 0, 1};
  for (uint8_t vk : {0x7A, 0x78, 0x63, 0x76, 0x62, 0x64, 0x6B, 0x71}) {
    const std::vector<uint8_t> r = {0x00, vk, 0x00, 0x10, 0x12, 0x80, 0x12, 0x00, 0x00, 0x01,
                                    0,    0,  0,    0,    0,    0,    0,    0,    0,    0};
    want.insert(want.end(), r.begin(), r.end());
  }
  want.resize(220, 0);
  EXPECT_EQ(DefaultFileBytes(), want);
}

TEST(Host7Shell, HostWordsByTheHostsStringNumbers) {
  classictest::ClassicHost host(Host7());
  struct Case {
    int16_t index;
    int16_t list;
    const char* want;
  };
  // The list id is not consulted; an unknown index leaves the buffer as it was.
  for (const Case& c : {Case{4, 545, "New Color"}, Case{239, 500, "Edit Colors"}, Case{451, 500, "Same as Clip"},
                        Case{5, 500, "unchanged"}, Case{-1, 500, "unchanged"}}) {
    Str255 out;
    pstr::Assign(out, "unchanged");
    GetQuarkString(out, c.index, c.list);
    EXPECT_EQ(pstr::View(out), c.want) << c.index;
  }
}

TEST(Host7Shell, CStringConversionStopsAtTheDestinationsCapacity) {
  classictest::ClassicHost host(Host7());
  const std::string text(600, 'x');
  QXStringRef s = nullptr;
  ASSERT_EQ(XTCall<qxstring::FromCString>(text.c_str(), static_cast<int32_t>(text.size()), &s), 0);
  char out[256 + 8];
  std::memset(out, '#', sizeof out);
  GetCStringFromQXStringRef(s, out, 0, 256);
  EXPECT_EQ(std::strlen(out), 255u);
  EXPECT_EQ(out[256], '#');

  GetCStringFromQXStringRef(s, out, 0, 4);
  EXPECT_STREQ(out, "xxx");
  XTCall<qxstring::Release>(s);
}

}  // namespace
