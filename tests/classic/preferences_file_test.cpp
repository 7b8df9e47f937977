// The preferences file of the host-9 build: read only at exactly 224 bytes, written whole, the defaults while
// Command, Option and Shift are held.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_preferences.h"
#include "palette_host.h"
#include "platform/carbon/Events.h"

namespace {

using classictest::PaletteHost;

// The check that no file exists would pass with a wrong name as well; the save tests, which expect
// 224 bytes at this same path, are what tie the name to the one the code writes.
std::filesystem::path FileOf(PaletteHost& h) { return h.preferencesFolder() / "Tallisk 5 Preferences"; }

// A file that can't be opened gives an empty vector, so a missing file fails a size check instead
// of stopping the run.
std::vector<uint8_t> Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The whole object is taken, padding included, so equality here is stricter than comparing field
// by field.
std::vector<uint8_t> Bytes(const TalliskPrefs& p) {
  const auto* b = reinterpret_cast<const uint8_t*>(&p);
  return {b, b + sizeof p};
}

TEST(PreferencesFile, FirstStartReportsOnceAndKeepsTheDefaults) {
  PaletteHost h;  // reads the preferences as set-up does
  // Counted before the explicit read below, so it covers only the read made while the host was set
  // up.
  EXPECT_EQ(h.app().reports().size(), 1u) << "the missing file goes to the error reporter";
  TalliskPrefs defaults;
  LoadDefaultUserPrefs();
  defaults = G_PREFS;
  GetPreferences();
  EXPECT_EQ(Bytes(G_PREFS), Bytes(defaults));
  EXPECT_FALSE(std::filesystem::exists(FileOf(h)));
}

TEST(PreferencesFile, SavedWholeAndReadBack) {
  PaletteHost h;
  G_PREFS.nudgeArrows = 1;
  G_PREFS.left = 123;
  EXPECT_EQ(SavePreferences(), 0);
  const std::vector<uint8_t> saved = Read(FileOf(h));
  ASSERT_EQ(saved.size(), 224u);
  EXPECT_EQ(saved, Bytes(G_PREFS));
  // The defaults overwrite both fields first (left goes back to 400), so 123 can only come out of
  // the file.
  LoadDefaultUserPrefs();
  GetPreferences();
  EXPECT_EQ(G_PREFS.nudgeArrows, 1);
  EXPECT_EQ(G_PREFS.left, 123);
}

TEST(PreferencesFile, OtherLengthsAreIgnoredAndReplacedAtTheNextSave) {
  for (std::size_t length : {220u, 300u, 0u, 223u}) {
    SCOPED_TRACE(length);
    PaletteHost h;
    // Written after the host has done its own read, hence the explicit GetPreferences. Had the
    // filler been taken, left would be 0x0101, which is 257 and not 400.
    Write(FileOf(h), std::vector<uint8_t>(length, 0x01));
    GetPreferences();
    EXPECT_EQ(G_PREFS.contextPanes, 1) << "the defaults";
    EXPECT_EQ(G_PREFS.left, 400);
    EXPECT_EQ(SavePreferences(), 0);
    EXPECT_EQ(Read(FileOf(h)).size(), 224u);
  }
}

TEST(PreferencesFile, CommandOptionShiftHeldKeepsTheDefaults) {
  PaletteHost h;
  G_PREFS.shiftReturnKeeps = 1;
  ASSERT_EQ(SavePreferences(), 0);
  // Virtual keys 55, 56 and 58 are Command, Shift and Option.
  for (uint16_t key : {55, 56, 58}) platform::carbon::Input::pressKey(key);
  GetPreferences();
  EXPECT_EQ(G_PREFS.shiftReturnKeeps, 0);
  platform::carbon::Input::releaseKey(55);
  GetPreferences();
  EXPECT_EQ(G_PREFS.shiftReturnKeeps, 1) << "two of the three keys do not count";
  // The key state is shared by the whole process, so keys left down would reach later tests.
  platform::carbon::Input::releaseAllKeys();
}

TEST(PreferencesFile, ClosingThePaletteSavesItsPlace) {
  PaletteHost h;
  ASSERT_TRUE(h.open("status.json"));
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  h.dm().close(*h.master());
  const std::vector<uint8_t> saved = Read(FileOf(h));
  ASSERT_EQ(saved.size(), 224u);
  EXPECT_EQ(saved[0x10], 0) << "closed by the user: not open at launch";
  // The low byte comes first: 0x90 | 0x01 << 8 is 144 + 256 = 400.
  EXPECT_EQ(saved[0x08] | saved[0x09] << 8, 400);
  EXPECT_EQ(saved[0x0C] | saved[0x0D] << 8, 510);
}

}  // namespace
