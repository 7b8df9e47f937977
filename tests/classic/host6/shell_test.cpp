// The host-6 shell: the 220-byte big-endian preferences record with the smaller palette, and the host words read
// from the host's own string lists.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/editions/tk4.01_shell.h"
#include "classic/src/tk5.0_preferences.h"
#include "classic_host.h"
#include "platform/carbon/Resources.h"

namespace {

namespace carbon = platform::carbon;

using classictest::Host6;

// Checks the default preferences in file byte order and GetQuarkString's lookup by list and index.
// The two word tests start a host first and then open a resource file of their own, which becomes
// the current one. That order makes a word taken from the wrong file visible, and the own file is
// closed again before the host is destroyed.
TEST(Host6Shell, DefaultsAreThe220GoldenBigEndianBytes) {
  LoadDefaultUserPrefs();
  std::vector<uint8_t> got(sizeof G_PREFS);
  std::memcpy(got.data(), static_cast<const void*>(&G_PREFS), got.size());
  // The swap works on the copied bytes, so G_PREFS itself stays in the machine's order.
  SwapPrefsByteOrder(got.data(), got.size());
  // After eight leading bytes come four 16-bit numbers, high byte first: 200, 200, 386 and 50.
  std::vector<uint8_t> want = {0, 0, 1, 1, 0, 0, 0, 0, 0x00, 0xC8, 0x00, 0xC8, 0x01, 0x82, 0x00, 0x32, 0, 0, 0, 1};
  for (uint8_t vk : {0x7A, 0x78, 0x63, 0x76, 0x62, 0x64, 0x6B, 0x71}) {
    const std::vector<uint8_t> r = {0x00, vk, 0x00, 0x10, 0x12, 0x80, 0x12, 0x00, 0x00, 0x01,
                                    0,    0,  0,    0,    0,    0,    0,    0,    0,    0};
    want.insert(want.end(), r.begin(), r.end());
  }
  // The 20 leading bytes and eight records of 20 make 180, so the last 40 bytes have to be zero.
  want.resize(220, 0);
  EXPECT_EQ(got, want);
}

// The XTension's own file sits current above the host's and holds a string list 500 of its own, so a word read from
// the wrong file shows.
constexpr int16_t kOwnFile = 128;

void OpenOwnFile() {
  auto file = std::make_unique<carbon::ResourceFile>();
  std::vector<std::string> words(64);
  // String indexes count from one, so element 63 answers index 64.
  words[63] = "Own None";
  file->addStringList(500, std::move(words));
  carbon::OpenResourceFile(kOwnFile, std::move(file));
}

struct WordCase {
  int16_t index;
  int16_t list;
  const char* want;
};

TEST(Host6Shell, HostWordsComeFromTheHostsStringListsWithTheCurrentFileKept) {
  classictest::ClassicHost host(Host6());
  OpenOwnFile();
  for (const WordCase& c : {WordCase{64, 500, "None"}, WordCase{4, 545, "New Color"}, WordCase{40, 504, "Tabs:"},
                            WordCase{94, 513, "Tabs"}, WordCase{439, 500, " dpi"}, WordCase{5, 500, ""},
                            WordCase{1, 999, ""}}) {
    Str255 out;
    // An unknown index or list has to empty the buffer, and the old text would show if it were
    // left alone.
    pstr::Assign(out, "stale");
    GetQuarkString(out, c.index, c.list);
    EXPECT_EQ(pstr::View(out), c.want) << c.list << "/" << c.index;
    EXPECT_EQ(carbon::CurResFile(), kOwnFile) << c.list << "/" << c.index;
  }
  carbon::CloseResFile(kOwnFile);
}

TEST(Host6Shell, WithoutTheHostsFileTheWordComesFromTheCurrentChain) {
  classictest::ClassicHost host(Host6({"xtspell 1298"}));
  OpenOwnFile();
  // The own file has a list 500 and answers first. It has no list 545, so that word is found
  // further down the chain.
  for (const WordCase& c : {WordCase{64, 500, "Own None"}, WordCase{4, 545, "New Color"}}) {
    Str255 out;
    GetQuarkString(out, c.index, c.list);
    EXPECT_EQ(pstr::View(out), c.want) << c.list << "/" << c.index;
  }
  EXPECT_EQ(carbon::CurResFile(), kOwnFile);
  carbon::CloseResFile(kOwnFile);
}

}  // namespace
