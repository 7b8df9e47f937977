/*
 * Pins the results of 16.16 fixed-point arithmetic, in which 0x10000 is 1.0. A table checks
 * ordinary quotients, products and roundings; the later tests check the limits and the halves. The
 * bit pattern 0x80000000 also serves as the mixed value, so sums stop at kSumMin instead of
 * reaching it.
 */
#include "sdk/fixed.h"

#include <gtest/gtest.h>

namespace {

struct FixCase {
  const char* what;
  Fixed got;
  Fixed want;
};

TEST(Fixed, ReferenceResults) {
  // Quotients are rounded, not cut: 65536 / 10 is 6553.6 and gives 6554, which is 0x199A.
  const FixCase cases[] = {
      {"tenth of a point", FixDiv(0x10000, 0xA0000), 0x199A},
      {"one percent", FixDiv(0x10000, 0x640000), 0x028F},
      {"one percent of 12 pt", FixDiv(0xC0000, 0x640000), 0x1EB8},
      {"10 %", FixDiv(10 << 16, 100 << 16), 0x199A},
      {"50 %", FixDiv(50 << 16, 100 << 16), 0x8000},
      {"150 %", FixDiv(150 << 16, 100 << 16), 0x18000},
      {"200 %", FixDiv(200 << 16, 100 << 16), 0x20000},
      {"odd half rounds up", FixDiv(3, 0x20000), 2},
      {"negative odd half rounds up", FixDiv(-3, 0x20000), -1},
      {"resolution per centimetre", FixRound(FixDiv(300 << 16, 0x64C9)), 762},
      {"scale 100", FixRound(FixMul(0x640000, 0x10000)), 100},
      {"scale 10", FixRound(FixMul(0x640000, 0x1999)), 10},
      {"mixed times 12 stays mixed", FixMul(static_cast<Fixed>(0x80000000u), 0xC0000), static_cast<Fixed>(0x80000000u)},
      {"mixed times 1 stays mixed", FixMul(static_cast<Fixed>(0x80000000u), 0x10000), static_cast<Fixed>(0x80000000u)},
      {"mixed times a half", FixMul(static_cast<Fixed>(0x80000000u), 0x8000), static_cast<Fixed>(0xC0000000u)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Fixed, PinsInsteadOfOverflowing) {
  EXPECT_EQ(FixMul(0x7FFFFFFF, 0x7FFFFFFF), fixed::kMax);
  EXPECT_EQ(FixMul(0x7FFFFFFF, -0x7FFFFFFF), fixed::kMin);
  EXPECT_EQ(FixDiv(0x7FFFFFFF, 1), fixed::kMax);
  EXPECT_EQ(FixDiv(5, 0), fixed::kMax);
  EXPECT_EQ(FixDiv(-5, 0), fixed::kMin);
  // The sign of the dividend picks the limit, and zero counts as positive.
  EXPECT_EQ(FixDiv(0, 0), fixed::kMax);
  EXPECT_EQ(FixNeg(fixed::kMin), fixed::kMin);
  EXPECT_EQ(FixNeg(0x10000), -0x10000);
  EXPECT_EQ(FixRound(0x7FFFFFFF), 0x8000);
  // Sums never become the mixed value.
  EXPECT_EQ(FixAdd(fixed::kSumMin, -1), fixed::kSumMin);
  // The exact difference lies below the 32-bit range.
  EXPECT_EQ(FixSub(fixed::kMin + 1, 0x10000), fixed::kSumMin);
  EXPECT_EQ(FixAdd(0x7FFF0000, 0x20000), fixed::kMax);
}

TEST(Fixed, HalvesRoundTowardPlusInfinity) {
  EXPECT_EQ(FixMul(0x18000, 0x10000 + 0), 0x18000);
  EXPECT_EQ(FixMul(3, 0x8000), 2);    // 1.5 units -> 2
  EXPECT_EQ(FixMul(-3, 0x8000), -1);  // -1.5 units -> -1
  EXPECT_EQ(FixRound(0x18000), 2);
  EXPECT_EQ(FixRound(-0x18000), -1);
  // Here a negative half moves away from zero: -1.5 units give -2, where FixMul above gives -1.
  EXPECT_EQ(Float64ToFixed(-1.5 / 65536.0), -2);
  EXPECT_EQ(Float64ToFixed(72.0), 72 << 16);
}

}  // namespace
