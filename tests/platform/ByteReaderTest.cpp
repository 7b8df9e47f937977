// The bounded byte reader: both byte orders, reads at an offset, and refusals that consume nothing.
#include "platform/ByteReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using platform::ByteOrder;
using platform::ByteReader;

namespace {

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
  for (uint64_t offset : {uint64_t{13}, uint64_t{16}, uint64_t{0xFFFFFFFF}, std::numeric_limits<uint64_t>::max(),
                          std::numeric_limits<uint64_t>::max() - 2}) {
    EXPECT_FALSE(r.u32At(offset, l, ByteOrder::kBig)) << offset;
    EXPECT_FALSE(r.spanAt(offset, 4, s)) << offset;
  }
  EXPECT_TRUE(r.u32At(12, l, ByteOrder::kLittle));
  EXPECT_FALSE(r.spanAt(8, std::numeric_limits<uint64_t>::max(), s));
  EXPECT_TRUE(r.spanAt(16, 0, s)) << "an empty span at the end";
  EXPECT_TRUE(r.seek(16));
  EXPECT_FALSE(r.seek(17));
  EXPECT_EQ(r.position(), 16u);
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

}  // namespace
