// The common library's strings: the bounded local string, host string conversions and comparisons.
#include <gtest/gtest.h>

#include <string>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic_host.h"
#include "platform/PascalStrings.h"
#include "sdk/calls/platform_strings.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"

namespace {

using classictest::ClassicHost;

QXStringRef Host(const std::string& utf8) {
  QXStringRef s = nullptr;
  EXPECT_EQ(XTCall<qxstring::FromPlatformString>(utf8, &s), 0);
  return s;
}

std::string Local(const std::string& utf8) {
  // The host string is owned here and released after the conversion. The length byte starts at 7,
  // so a conversion that wrote nothing would return seven stray bytes instead of passing as empty.
  QXStringRef s = Host(utf8);
  Str255 buffer;
  buffer[0] = 7;
  GetLocalStringFromQXStringRef(s, buffer);
  XTCall<qxstring::Release>(s);
  return std::string(pstr::View(buffer));
}

std::string Repeat(const std::string& unit, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

TEST(ClassicStrings, HostStringsComeBackInRomanOrUtf8CutAtACharacter) {
  ClassicHost h;
  struct Case {
    const char* name;
    std::string text;
    std::string want;
  };
  // Text that Mac Roman can hold comes back in it, so the two UTF-8 bytes of the accented e become
  // 0x8E and the three of the ellipsis 0xC9. A character outside Mac Roman, such as the arrow,
  // makes the whole text come back as UTF-8.
  const Case cases[] = {
      {"plain", "Caption", "Caption"},
      {"roman_accents", "Caf\xC3\xA9 \xE2\x80\xA6", "Caf\x8E \xC9"},
      {"roman_300_cut_to_254", std::string(300, 'a'), std::string(254, 'a')},
      {"not_roman_in_utf8", "\xE2\x86\x92 x", "\xE2\x86\x92 x"},
      // 100 arrows are 300 bytes in UTF-8: 84 whole arrows fit in 254 bytes.
      {"long_not_roman_cut_at_a_character", Repeat("\xE2\x86\x92", 100), Repeat("\xE2\x86\x92", 84)},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Local(c.text), c.want);
  }
  Str255 buffer;
  // A nonzero length beforehand shows that the null case really writes the buffer.
  buffer[0] = 3;
  GetLocalStringFromQXStringRef(nullptr, buffer);
  EXPECT_EQ(buffer[0], 0) << "a null host string empties the buffer";
  EXPECT_EQ(h.app().liveObjects("string"), 0);
}

TEST(ClassicStrings, BoundedCopiesStopAt255) {
  Str255 s;
  pstr::Assign(s, std::string(300, 'x'));
  EXPECT_EQ(s[0], 255);
  pstr::Assign(s, "Edit '");
  // The prefix takes 6 bytes, so 249 of the 255 letters fit and the closing quote and dots are
  // dropped entirely.
  pstr::Append(s, std::string(255, 'n'));
  pstr::Append(s, "'...");
  EXPECT_EQ(s[0], 255);
  EXPECT_EQ(pstr::View(s).substr(0, 7), "Edit 'n");
  // The optional last argument lowers the limit below 255, here to 63 of 200 characters.
  pstr::Assign(s, std::string(200, 'y'), 63);
  EXPECT_EQ(s[0], 63);
}

TEST(ClassicStrings, Comparisons) {
  ClassicHost h;
  Str255 a;
  Str255 b;
  pstr::Assign(a, "Tallisk");
  pstr::Assign(b, "Tallisk");
  EXPECT_TRUE(StringsAreEqual(a, b));
  pstr::Assign(b, "tallisk");
  EXPECT_FALSE(StringsAreEqual(a, b)) << "case counts";
  // A proper prefix must differ, so the lengths count as well as the shared bytes.
  pstr::Assign(b, "Tallis");
  EXPECT_FALSE(StringsAreEqual(a, b));

  QXStringRef x = Host("Guide");
  QXStringRef y = Host("Guide");
  QXStringRef z = Host("Guides");
  QXStringRef e1 = Host("");
  QXStringRef e2 = Host("");
  EXPECT_TRUE(QXStringsAreEqual(x, y));
  EXPECT_FALSE(QXStringsAreEqual(x, z));
  EXPECT_FALSE(QXStringsAreEqual(e1, e2)) << "two empty strings are not equal";
  EXPECT_FALSE(QXStringsAreEqual(x, nullptr));
  // Releasing these five strings first lets the count below reveal a reference kept by the
  // comparisons.
  for (QXStringRef s : {x, y, z, e1, e2}) XTCall<qxstring::Release>(s);
  EXPECT_EQ(h.app().liveObjects("string"), 0);
}

TEST(ClassicStrings, PlatformConversionRefusesWhatTheEncodingLacks) {
  // The length byte 9 is a sentinel: a refused conversion must not even clear it.
  unsigned char out[256] = {9, 'k'};
  EXPECT_FALSE(platform::PascalStrings::fromPlatformString("\xE2\x86\x92", platform::PascalEncoding::kMacRoman,
                                                           out, sizeof out));
  EXPECT_EQ(out[0], 9) << "a refused conversion leaves the buffer alone";
  // 0xC3 opens a two-byte UTF-8 sequence whose second byte is absent.
  EXPECT_FALSE(platform::PascalStrings::fromPlatformString("\xC3", platform::PascalEncoding::kUtf8, out, sizeof out))
      << "broken UTF-8";
  // The size includes the length byte, so 2 leaves room for one character. The call still succeeds
  // and keeps only the first letter.
  EXPECT_TRUE(platform::PascalStrings::fromPlatformString("ab", platform::PascalEncoding::kUtf8, out, 2));
  EXPECT_EQ(out[0], 1);
}

}  // namespace
