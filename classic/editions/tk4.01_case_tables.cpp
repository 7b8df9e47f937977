/*
 * Changes the case of one Mac OS Roman character in place: ASCII letters by their fixed distance
 * of 32, accented letters by searching one pair table that serves both directions.
 */
#include "classic/editions/tk4.01_case_tables.h"

#include <array>
#include <utility>

namespace {

// Mac OS Roman (lower, upper): exactly these pairs besides the ASCII letters.
constexpr std::array<std::pair<uint8_t, uint8_t>, 27> kPairs = {{
    {135, 231}, {136, 203}, {137, 229}, {138, 128}, {139, 204}, {140, 129}, {141, 130}, {142, 131}, {143, 233},
    {144, 230}, {145, 232}, {146, 234}, {147, 237}, {148, 235}, {149, 236}, {150, 132}, {151, 238}, {152, 241},
    {153, 239}, {154, 133}, {155, 205}, {156, 242}, {157, 244}, {158, 243}, {159, 134}, {190, 174}, {207, 206},
}};

}  // namespace

bool ConvertCharToUpperCase(uint16_t* c) {
  if (*c >= 'a' && *c <= 'z') {
    *c = static_cast<uint16_t>(*c - 32);
    return true;
  }
  for (const auto& [lower, upper] : kPairs) {
    // For example 138 matches a lower value and becomes 128; 128 itself matches none, so it stays
    // and the answer is false.
    if (*c == lower) {
      *c = upper;
      return true;
    }
  }
  return false;
}

bool ConvertCharToLowerCase(uint16_t* c) {
  if (*c >= 'A' && *c <= 'Z') {
    *c = static_cast<uint16_t>(*c + 32);
    return true;
  }
  for (const auto& [lower, upper] : kPairs) {
    if (*c == upper) {
      *c = lower;
      return true;
    }
  }
  return false;
}
