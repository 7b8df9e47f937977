/*
 * Checks strict conversion between UTF-8 and UTF-16: a table of cases must decode to the expected
 * text or be refused, and accepted text must encode back to the same bytes.
 */
#include <gtest/gtest.h>

#include "host/model/text_utf.h"

namespace host::model {
namespace {

struct Utf8Case {
  const char* what;
  std::string bytes;
  // Holds std::nullopt for bytes that must be refused, which keeps a refusal distinct from the
  // valid empty string.
  std::optional<std::u16string> expected;
};

const Utf8Case kUtf8Cases[] = {
    {"ASCII", "Tallisk", u"Tallisk"},
    {"two-byte", "caf\xC3\xA9", u"caf\u00E9"},
    {"three-byte", "\xE2\x82\xAC", u"\u20AC"},
    {"four-byte becomes a surrogate pair", "\xF0\x9F\x93\x84", u"\U0001F4C4"},
    {"empty", "", u""},
    {"truncated sequence", "caf\xC3", std::nullopt},
    {"stray continuation byte", "\x80", std::nullopt},
    {"overlong slash", "\xC0\xAF", std::nullopt},
    {"encoded surrogate", "\xED\xA0\x80", std::nullopt},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
    {"invalid lead byte", "\xFF", std::nullopt},
};

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, AcceptsOnlyWellFormedText) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(Utf8ToUtf16(c.bytes), c.expected) << c.what;
  if (c.expected) {
    EXPECT_EQ(Utf16ToUtf8(*c.expected), c.bytes) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decoding, ::testing::ValuesIn(kUtf8Cases));

TEST(Utf16Encoding, AnUnpairedSurrogateBecomesAReplacementCharacter) {
  // The literal is split because a hex escape takes as many hex digits as follow, and b is one.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t{0xD800}, u'b'}), "a\xEF\xBF\xBD" "b");
}

}  // namespace
}  // namespace host::model
