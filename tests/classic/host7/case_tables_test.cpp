// The older builds' own Mac OS Roman case tables, both directions.
#include <gtest/gtest.h>

#include <cstdint>

#include "classic/editions/tk4.01_case_tables.h"

namespace {

struct CasePair {
  uint16_t lower, upper;
};

// The accented pairs, and the ASCII letters at both ends.
constexpr CasePair kPairs[] = {
    {'a', 'A'}, {'m', 'M'}, {'z', 'Z'}, {135, 231}, {136, 203}, {137, 229}, {138, 128}, {139, 204}, {140, 129},
    {141, 130}, {142, 131}, {143, 233}, {144, 230}, {145, 232}, {146, 234}, {147, 237}, {148, 235}, {149, 236},
    {150, 132}, {151, 238}, {152, 241}, {153, 239}, {154, 133}, {155, 205}, {156, 242}, {157, 244}, {158, 243},
    {159, 134}, {190, 174}, {207, 206},
};

TEST(CaseTables, EveryPairConvertsBothWays) {
  for (const CasePair& p : kPairs) {
    uint16_t c = p.lower;
    EXPECT_TRUE(ConvertCharToUpperCase(&c)) << p.lower;
    EXPECT_EQ(c, p.upper) << p.lower;
    c = p.upper;
    EXPECT_TRUE(ConvertCharToLowerCase(&c)) << p.upper;
    EXPECT_EQ(c, p.lower) << p.upper;
  }
}

// ø/Ø (191/175) and ÿ/Ÿ (216/217) keep their case; a letter already in the asked case, the characters next to the
// letter ranges and the table's partners in the wrong direction answer false and stay as they were.
TEST(CaseTables, OtherCharactersAreLeftAlone) {
  const struct {
    uint16_t c;
    bool upward;
  } cases[] = {{191, true}, {175, false}, {216, true}, {217, false}, {191, false}, {216, false},
               {'A', true}, {'a', false}, {'@', true}, {'[', false}, {'`', true}, {'{', true},
               {231, true}, {135, false}, {174, true}, {190, false}, {255, true}};
  for (const auto& k : cases) {
    uint16_t c = k.c;
    EXPECT_FALSE(k.upward ? ConvertCharToUpperCase(&c) : ConvertCharToLowerCase(&c)) << k.c;
    EXPECT_EQ(c, k.c);
  }
}

}  // namespace
