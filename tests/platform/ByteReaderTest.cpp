// The bounded byte reader: both byte orders, reads at an offset, and refusals that consume nothing.
#include "platform/ByteReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using platform::ByteOrder;
using platform::ByteReader;

namespace {

// A reader runs either over bytes held in memory or over a source fetched by offset under a byte
// budget, and both kinds must refuse in the same way. Calls that need an exact count return false
// and leave the position where it was, while read copies what is left and returns the number.
// Calls ending in At take their own offset. Many checks therefore depend on the position left by
// the call before them, and the order of lines matters.
TEST(ByteReader, ReadsBothByteOrdersAndMovesOnlyOnSuccess) {
  const std::vector<uint8_t> bytes = {0x12, 0x34, 0x56, 0x78, 0x9A};
  ByteReader r(bytes);
  uint16_t s = 0;
  uint32_t l = 0;
  ASSERT_TRUE(r.u16be(s));
  EXPECT_EQ(s, 0x1234);
  ASSERT_TRUE(r.seek(0));
  ASSERT_TRUE(r.u16le(s));
  EXPECT_EQ(s, 0x3412);
  // From offset 1 the bytes are 34 56 78 9A, giving 0x3456789A in big order and 0x9A785634 in
  // little order; both reads end at 5.
  ASSERT_TRUE(r.seek(1));
  ASSERT_TRUE(r.u32be(l));
  EXPECT_EQ(l, 0x3456789Au);
  ASSERT_TRUE(r.seek(1));
  ASSERT_TRUE(r.u32le(l));
  EXPECT_EQ(l, 0x9A785634u);
  EXPECT_EQ(r.position(), 5u);
  EXPECT_FALSE(r.u16be(s)) << "nothing left";
  ASSERT_TRUE(r.seek(2));
  EXPECT_FALSE(r.u32be(l)) << "three bytes left";
  EXPECT_EQ(r.position(), 2u) << "a refused read consumes nothing";
  EXPECT_EQ(l, 0x9A785634u) << "nor writes its out value";
}

TEST(ByteReader, OffsetsAndCountsFromAFileCannotWrap) {
  const std::vector<uint8_t> bytes(16, 0xAB);
  ByteReader r(bytes);
  uint32_t l = 0;
  std::span<const uint8_t> s;
  // The last valid offset for four bytes is 12. The values near the top catch a check that adds
  // first: the maximum minus 2, plus 4, wraps round to 1 and would look in range.
  for (uint64_t offset : {uint64_t{13}, uint64_t{16}, uint64_t{0xFFFFFFFF}, std::numeric_limits<uint64_t>::max(),
                          std::numeric_limits<uint64_t>::max() - 2}) {
    EXPECT_FALSE(r.u32At(offset, l, ByteOrder::kBig)) << offset;
    EXPECT_FALSE(r.spanAt(offset, 4, s)) << offset;
  }
  EXPECT_TRUE(r.u32At(12, l, ByteOrder::kLittle));
  // Here the count is the huge part: 8 plus the maximum wraps to 7, which is below 16.
  EXPECT_FALSE(r.spanAt(8, std::numeric_limits<uint64_t>::max(), s));
  EXPECT_TRUE(r.spanAt(16, 0, s)) << "an empty span at the end";
  EXPECT_TRUE(r.seek(16));
  EXPECT_FALSE(r.seek(17));
  EXPECT_EQ(r.position(), 16u);
  // Six bytes remain from 10, so skip and take refuse seven and the later take of six still finds
  // them.
  ASSERT_TRUE(r.seek(10));
  EXPECT_FALSE(r.skip(7));
  EXPECT_FALSE(r.take(7, s));
  EXPECT_TRUE(r.take(6, s));
  EXPECT_EQ(s.size(), 6u);
  ASSERT_TRUE(r.seek(14));
  uint8_t out[8] = {};
  EXPECT_EQ(r.read(out, sizeof out), 2u) << "a read copies what there is";
  EXPECT_EQ(r.remaining(), 0u);
  ByteReader empty;
  EXPECT_EQ(empty.read(out, 1), 0u);
  EXPECT_FALSE(empty.u8(out[0]));
}

// Over a source read by offset: the same refusals, and never more bytes fetched than the budget allows.
TEST(ByteReader, OverASourceRefusesEveryReadPastTheEndOrTheBudget) {
  const uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8};
  // The source covers three of the eight bytes, so a read that ran over would find real memory and
  // go unnoticed without these checks.
  platform::MemorySource source(std::span<const uint8_t>(bytes, 3));
  ByteReader r(source, 64);
  uint16_t v16 = 0;
  uint32_t v32 = 0;
  EXPECT_TRUE(r.u16(v16));
  EXPECT_EQ(v16, 0x0102);
  EXPECT_FALSE(r.u16(v16));
  EXPECT_EQ(r.position(), 2u);
  EXPECT_FALSE(r.u32(v32));
  EXPECT_FALSE(r.skip(2));
  EXPECT_FALSE(r.seek(4));
  EXPECT_TRUE(r.seek(3));
  uint8_t out[8];
  EXPECT_FALSE(r.copy(out, 1));
  EXPECT_TRUE(r.bytes().empty()) << "a source's bytes are not held";

  platform::MemorySource whole(bytes);
  // The window may not stretch the budget: the fetch stops at four bytes although a window would
  // be larger.
  ByteReader small(whole, 4, 2);  // four bytes may be fetched, in windows of at least 16
  EXPECT_TRUE(small.u32(v32, ByteOrder::kLittle));
  EXPECT_EQ(v32, 0x04030201u);
  EXPECT_FALSE(small.u8(out[0])) << "the budget is spent";
  EXPECT_EQ(small.fetched(), 4u);
  ByteReader windowed(whole, 64);
  uint32_t at = 0;
  EXPECT_TRUE(windowed.u32At(4, at, ByteOrder::kBig));
  EXPECT_EQ(at, 0x05060708u);
  EXPECT_FALSE(windowed.u32At(5, at, ByteOrder::kBig));
  // u32At did not move the position, so this read starts at 0 and gets all eight bytes.
  EXPECT_EQ(windowed.read(out, sizeof out), 8u) << "a read copies what there is";
}

}  // namespace
