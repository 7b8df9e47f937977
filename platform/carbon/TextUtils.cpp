/*
 * Reads a length-prefixed decimal text in one pass and pins the result to 32 bits.
 */
#include "platform/carbon/TextUtils.h"

#include <cstdint>
#include <limits>

namespace platform::carbon {

void StringToNum(const unsigned char* text, int32_t* number) {
  if (number == nullptr) return;
  *number = 0;
  if (text == nullptr) return;
  const int length = text[0];
  int i = 1;
  while (i <= length && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i <= length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  // One above the largest int32_t, because -2147483648 has that magnitude.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i <= length && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Pinning at each digit keeps a long text from overflowing 64 bits: "9999999999" stops at
    // 2147483648 and becomes 2147483647 below.
    if (value > kLimit) value = kLimit;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  *number = static_cast<int32_t>(value);
}

}  // namespace platform::carbon
