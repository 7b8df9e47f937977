// Property lists: values through XML, damaged input, truncations at every length.
#include "TestSupport.h"

#include "platform/cocoa/PropertyList.h"

#include <gtest/gtest.h>

using platform::cocoa::PropertyList;
using platform::cocoa::PropertyValue;
using platform::testing::dataPath;
using platform::testing::readText;

namespace {

TEST(PropertyListTest, EveryTypeSurvivesXml)
{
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
    EXPECT_FALSE(PropertyList::readFile(dataPath("missing.plist")));
    auto array = PropertyList::readFile(dataPath("malformed/root-is-array.plist"));
    ASSERT_TRUE(array);
    EXPECT_TRUE(array->is(PropertyValue::Type::Array));
}

TEST(PropertyListTest, EveryTruncationIsSafe)
{
    for (const char* name : {"preferences/com.orvanelsoft.XTension.Tallisk7.Bundle.plist",
             "preferences/binary-domain.plist"}) {
        std::string whole = readText(dataPath(name));
        ASSERT_FALSE(whole.empty());
        for (std::size_t length = 0; length < whole.size(); ++length)
            (void)PropertyList::parse(std::string_view(whole).substr(0, length));
        EXPECT_TRUE(PropertyList::parse(whole)) << name;
    }
}

TEST(PropertyListTest, ValueReadings)
{
    EXPECT_EQ(PropertyValue(true).integerValue(), 1);
    EXPECT_EQ(PropertyValue(2.9).integerValue(), 2);
    EXPECT_TRUE(PropertyValue(3).boolValue());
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
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xffffff;
    };
    for (const char* name : {"preferences/com.orvanelsoft.XTension.Tallisk7.Bundle.plist",
             "preferences/binary-domain.plist"}) {
        const std::string whole = readText(dataPath(name));
        for (int round = 0; round < 1500; ++round) {
            std::string mutated = whole;
            int edits = 1 + static_cast<int>(next() % 4);
            for (int e = 0; e < edits && !mutated.empty(); ++e) {
                std::size_t at = next() % mutated.size();
                switch (next() % 3) {
                case 0:
                    mutated[at] = static_cast<char>(next() & 0xff);
                    break;
                case 1:
                    mutated.erase(at, 1 + next() % 8);
                    break;
                default:
                    mutated.insert(at, mutated.substr(at, 1 + next() % 16));
                    break;
                }
            }
            (void)PropertyList::parse(mutated);
        }
    }
}

}  // namespace
