// Property lists: values through XML, damaged input, truncations at every length.
#include "TestSupport.h"

#include "platform/cocoa/PropertyList.h"

#include <gtest/gtest.h>

using platform::cocoa::PropertyList;
using platform::cocoa::PropertyValue;
using platform::testing::dataPath;
using platform::testing::readText;

namespace {

// Checks that values keep their type and content when written as XML and parsed again. The other
// tests here feed the parser cut, damaged and mutated input: it must return nothing or leave out
// the unreadable entry, and must not crash. Values are compared as whole dictionaries, with
// describe giving the text for a failure.
TEST(PropertyListTest, EveryTypeSurvivesXml)
{
    // The samples sit at likely trouble spots: 1 << 40 does not fit 32 bits, 0.1 needs enough
    // digits to compare equal, the text holds characters XML must escape, the data holds a zero
    // byte, and an empty dictionary must not vanish.
    PropertyValue::Dictionary all{
        {"bool", true},
        {"int", -42},
        {"big", std::int64_t{1} << 40},
        {"real", 0.1},
        {"string", "\u00C9t\u00E9 & <tags> \"q\""},
        {"data", PropertyValue::Data{0, 1, 2, 255}},
        {"array", PropertyValue::Array{1, "two", false}},
        {"dict", PropertyValue::Dictionary{{"nested", 1.5}}},
        {"empty", PropertyValue::Dictionary{}},
    };
    auto back = PropertyList::parse(PropertyList::toXml(PropertyValue(all)));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, PropertyValue(all)) << back->describe();
}

TEST(PropertyListTest, DamagedInputGivesNothing)
{
    for (const char* name : {"truncated-xml.plist", "truncated-binary.plist", "not-a-plist.plist", "empty.plist",
             "binary-garbage.plist"})
        EXPECT_FALSE(PropertyList::readFile(dataPath(std::string("malformed/") + name))) << name;
    // A missing file gives the same empty result as a damaged one.
    EXPECT_FALSE(PropertyList::readFile(dataPath("missing.plist")));
    // An array at the root is a valid property list. It is Preferences that insists on a
    // dictionary, not the parser.
    auto array = PropertyList::readFile(dataPath("malformed/root-is-array.plist"));
    ASSERT_TRUE(array);
    EXPECT_TRUE(array->is(PropertyValue::Type::Array));
}

TEST(PropertyListTest, EveryTruncationIsSafe)
{
    for (const char* name : {"preferences/com.orvanelsoft.XTension.Tallisk7.Bundle.plist",
             "preferences/binary-domain.plist"}) {
        std::string whole = readText(dataPath(name));
        // An empty fixture would let the loop below run zero times and pass without testing
        // anything.
        ASSERT_FALSE(whole.empty());
        // Tries each prefix from zero bytes to one short of the whole. The result is ignored,
        // since a file that lacks just its final newline may still parse.
        for (std::size_t length = 0; length < whole.size(); ++length)
            (void)PropertyList::parse(std::string_view(whole).substr(0, length));
        EXPECT_TRUE(PropertyList::parse(whole)) << name;
    }
}

// Inside a well-formed list, what cannot be read costs only its own entry.
TEST(PropertyListTest, AnEntryThatCannotBeReadIsLeftOutAndTheRestKept)
{
    struct Case {
        const char* name;
        const char* entries;  // between <key>good</key><integer>1</integer> and <key>last</key><true/>
        PropertyValue::Dictionary expected;  // besides "good" and "last"
    };
    // Cases with an empty expectation lose the entry a and nothing else. In the array the bad item
    // goes and 2 moves up to first place. In the last case 0x10 is read as 16, the date is 86401
    // seconds after the start of 2001, and AAEC /w== decodes to 0, 1, 2, 255 despite the spaces.
    const Case cases[] = {
        {"unknown element", "<colour>red</colour>", {}},
        {"unknown element as a value", "<key>a</key><colour>red</colour>", {}},
        {"key without a value", "<key>a</key>", {}},
        {"integer beyond 64 bits", "<key>a</key><integer>99999999999999999999999</integer>", {}},
        {"integer that is a word", "<key>a</key><integer>twelve</integer>", {}},
        {"real beyond a double", "<key>a</key><real>1e999</real>", {}},
        {"date that is no date", "<key>a</key><date>yesterday</date>", {}},
        {"data that is no base64", "<key>a</key><data>%%%</data>", {}},
        {"entity reference", "<key>a</key><string>&ext;</string>", {}},
        {"bad item of an array", "<key>a</key><array><integer>x</integer><integer>2</integer></array>",
            {{"a", PropertyValue::Array{2}}}},
        {"bad entry of a nested dictionary", "<key>a</key><dict><key>b</key><colour/><key>c</key><false/></dict>",
            {{"a", PropertyValue::Dictionary{{"c", false}}}}},
        {"values of every kind", "<key>h</key><integer>0x10</integer><key>n</key><integer>-7</integer>"
            "<key>r</key><real>+2.5</real><key>d</key><date>2001-01-02T00:00:01Z</date>"
            "<key>b</key><data> AAEC /w== </data>",
            {{"h", 16}, {"n", -7}, {"r", 2.5}, {"d", PropertyValue::Date{86401}},
                {"b", PropertyValue::Data{0, 1, 2, 255}}}},
    };
    for (const Case& c : cases) {
        // The entity ext is declared here, so the reference to it is well-formed; the string using
        // it is still left out and not expanded. The entry last follows the tested ones to show
        // that reading goes on after a bad one.
        const std::string xml = std::string("<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY ext \"x\">]>"
                                            "<plist version=\"1.0\"><dict><key>good</key><integer>1</integer>")
            + c.entries + "<key>last</key><true/></dict></plist>";
        auto value = PropertyList::parse(xml);
        ASSERT_TRUE(value) << c.name;
        // The table is constant, so the two surrounding entries are added to a copy.
        PropertyValue::Dictionary expected = c.expected;
        expected["good"] = 1;
        expected["last"] = true;
        EXPECT_EQ(*value, PropertyValue(expected)) << c.name << ": " << value->describe();
    }
}

// A string that XML could not carry back is not read from a binary list, and is written replaced, so that a saved
// file always reads again.
TEST(PropertyListTest, WhatIsWrittenReadsBack)
{
    // XML 1.0 does not allow the control characters 1 and 2, and a lone A7 byte is not UTF-8. Each
    // becomes U+FFFD, in keys as well as in values.
    const PropertyValue odd(PropertyValue::Dictionary{{"a\x01", "x\x02y"}, {"b", std::string("\xA7z")}});
    auto back = PropertyList::parse(PropertyList::toXml(odd));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back,
        PropertyValue(PropertyValue::Dictionary{{"a\uFFFD", "x\uFFFDy"}, {"b", std::string("\uFFFDz")}}));
    for (const char* name : {"binary-string-not-utf8.plist", "key-holding-a-nul.plist", "string-holding-a-nul.plist"}) {
        const std::string bytes = readText(std::string(TALLISK_PLATFORM_TEST_DATA) + "/../../../fuzz/crashes/preferences/" + name);
        ASSERT_FALSE(bytes.empty()) << name;
        // The parser may refuse these files. If it accepts one, what it returns must survive being
        // written and read again.
        if (auto value = PropertyList::parse(bytes)) {
            EXPECT_TRUE(PropertyList::parse(PropertyList::toXml(*value))) << name;
        }
    }
}

TEST(PropertyListTest, ValueReadings)
{
    EXPECT_EQ(PropertyValue(true).integerValue(), 1);
    // Reals are cut toward zero, not rounded, so 2.9 reads as 2.
    EXPECT_EQ(PropertyValue(2.9).integerValue(), 2);
    EXPECT_TRUE(PropertyValue(3).boolValue());
    // A reading that does not fit the type gives a neutral value instead of failing: 0 for a word,
    // empty text for a number, and null from find on anything but a dictionary.
    EXPECT_EQ(PropertyValue("x").integerValue(), 0);
    EXPECT_EQ(PropertyValue(1).stringValue(), "");
    EXPECT_EQ(PropertyValue(1).find("k"), nullptr);
    EXPECT_EQ(PropertyValue(PropertyValue::Dictionary{{"a", 1}, {"b", PropertyValue::Array{"x", true}}}).describe(),
        "{\"a\" = 1; \"b\" = (\"x\", true);}");
}

}  // namespace

namespace {

// Damaged preferences are outside input: mutated copies of the fixtures (bytes changed, dropped, duplicated) must
// parse or be refused without any fault (run under AddressSanitizer in CI).
TEST(PropertyListMutationTest, MutatedFilesAreSafe)
{
    // A fixed seed makes every run try the same mutations, so a failure can be repeated. The
    // sequence runs on from the first file into the second.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short cycles, so they are dropped before
        // the remainders below are taken.
        return (seed >> 8) & 0xffffff;
    };
    for (const char* name : {"preferences/com.orvanelsoft.XTension.Tallisk7.Bundle.plist",
             "preferences/binary-domain.plist"}) {
        const std::string whole = readText(dataPath(name));
        for (int round = 0; round < 1500; ++round) {
            // Each round starts from the intact file, so a mutant is at most four edits away from
            // valid input.
            std::string mutated = whole;
            int edits = 1 + static_cast<int>(next() % 4);
            // Erasing can empty the string, and the remainder by its size below would then divide
            // by zero.
            for (int e = 0; e < edits && !mutated.empty(); ++e) {
                std::size_t at = next() % mutated.size();
                switch (next() % 3) {
                case 0:
                    mutated[at] = static_cast<char>(next() & 0xff);
                    break;
                case 1:
                    // Drops one to eight bytes; near the end std::string shortens the count to
                    // what is left.
                    mutated.erase(at, 1 + next() % 8);
                    break;
                default:
                    // Repeats up to 16 bytes in place. substr makes a copy first, so the insertion
                    // does not read from the string it is changing.
                    mutated.insert(at, mutated.substr(at, 1 + next() % 16));
                    break;
                }
            }
            (void)PropertyList::parse(mutated);
        }
    }
}

}  // namespace
