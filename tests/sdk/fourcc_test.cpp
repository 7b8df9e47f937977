/*
 * Checks that a FourCC keeps its letters in reading order in memory, while its OSType number
 * carries the first letter in the most significant byte.
 */
#include "sdk/fourcc.h"

#include <gtest/gtest.h>

#include <cstring>

#include "sdk/activation.h"

namespace {

TEST(FourCC, BytesLieInReadingOrder) {
  const FourCC id("KTQR");
  uint8_t mem[4];
  std::memcpy(mem, &id, 4);
  EXPECT_EQ(mem[0], 0x4B);
  EXPECT_EQ(mem[1], 0x54);
  EXPECT_EQ(mem[2], 0x51);
  EXPECT_EQ(mem[3], 0x52);
  // The 32-bit XTension id is the value with those bytes in memory, not the multi-character literal.
  uint32_t v = XTIdValue(id);
  std::memcpy(mem, &v, 4);
  EXPECT_EQ(mem[0], 'K');
  EXPECT_EQ(XTIdCode(v), id);
}

TEST(FourCC, ThreeLetterCodesEndInNul) {
  const FourCC qly("QLY");
  EXPECT_EQ(qly.bytes[3], 0);
  // Q, L and Y (0x51, 0x4C, 0x59) fill the upper three bytes and the closing NUL the lowest.
  EXPECT_EQ(qly.ToOSType(), 0x514C5900u);
  EXPECT_EQ(qly.Text(), "QLY");
  EXPECT_NE(qly, FourCC("QLYI"));
  EXPECT_EQ(FourCC::FromText("QLY"), qly);
}

TEST(FourCC, OSTypeIsMostSignificantByteFirst) {
  EXPECT_EQ(FourCC::FromOSType(0x54494646), FourCC("TIFF"));
  EXPECT_EQ(FourCC("PDF ").ToOSType(), 0x50444620u);
  EXPECT_EQ(FourCC("..CT").ToOSType(), 0x2E2E4354u);
}

}  // namespace
