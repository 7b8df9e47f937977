// Signed 16.16 fixed-point arithmetic shared by the host and every XTension.
// Results beyond the 32-bit range pin to 0x7FFFFFFF / 0x80000000; no signed overflow happens.
#pragma once

#include <cstdint>

using Fixed = int32_t;

namespace fixed {

inline constexpr Fixed kOne = 0x10000;
inline constexpr Fixed kMax = 0x7FFFFFFF;
inline constexpr Fixed kMin = static_cast<Fixed>(0x80000000u);
// Bounds of a sum that must never turn into the mixed value 0x80000000.
inline constexpr Fixed kSumMin = static_cast<Fixed>(0x80000001u);

constexpr Fixed Pin(int64_t v) {
  if (v > kMax) return kMax;
  if (v < kMin) return kMin;
  return static_cast<Fixed>(v);
}

// Floor division of a signed 64-bit value by a positive divisor.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace fixed

// ⌊(a·b + 2^15) / 2^16⌋: halves round toward +∞.
constexpr Fixed FixMul(Fixed a, Fixed b) {
  const int64_t p = static_cast<int64_t>(a) * static_cast<int64_t>(b);
  return fixed::Pin(fixed::FloorDiv(p + 0x8000, 0x10000));
}

// ⌊a·2^16 / b + ½⌋ exactly; b = 0 gives the pinned extreme of a's sign.
constexpr Fixed FixDiv(Fixed a, Fixed b) {
  if (b == 0) return a >= 0 ? fixed::kMax : fixed::kMin;
  int64_t num = static_cast<int64_t>(a) * 0x10000 * 2 + b;  // (2a·2^16 + b) / 2b = a·2^16/b + ½
  int64_t den = static_cast<int64_t>(b) * 2;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  return fixed::Pin(fixed::FloorDiv(num, den));
}

// ⌊(x + 0x8000) / 0x10000⌋ in 64 bits: whole-number rounding, halves up.
constexpr int32_t FixRound(Fixed x) {
  return static_cast<int32_t>(fixed::FloorDiv(static_cast<int64_t>(x) + 0x8000, 0x10000));
}

constexpr Fixed FixNeg(Fixed x) { return x == fixed::kMin ? fixed::kMin : -x; }

// Sums and differences of lengths, pinned to [0x80000001, 0x7FFFFFFF].
namespace fixed {
constexpr Fixed PinSum(int64_t s) {
  if (s < kSumMin) return kSumMin;
  if (s > kMax) return kMax;
  return static_cast<Fixed>(s);
}
}  // namespace fixed
constexpr Fixed FixAdd(Fixed a, Fixed b) { return fixed::PinSum(static_cast<int64_t>(a) + b); }
constexpr Fixed FixSub(Fixed a, Fixed b) { return fixed::PinSum(static_cast<int64_t>(a) - b); }

constexpr Fixed IntToFixed(int32_t v) { return fixed::Pin(static_cast<int64_t>(v) * 0x10000); }
constexpr double FixedToFloat64(Fixed v) { return static_cast<double>(v) / 65536.0; }

// Nearest, halves away from zero, pinned (the host's own arithmetic).
constexpr Fixed Float64ToFixed(double d) {
  const double s = d * 65536.0;
  if (s >= 2147483647.0) return fixed::kMax;
  if (s <= -2147483648.0) return fixed::kMin;
  return static_cast<Fixed>(s < 0 ? s - 0.5 : s + 0.5);
}
