// A cursor over a byte range that refuses any read past its end: the one reader that picture files (and every other
// outside input read as bytes) go through, in the host and in the product. A read that does not fit consumes
// nothing and answers false; offsets and counts are 64-bit so that no value taken from a file can wrap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Api.h"

namespace platform {

enum class ByteOrder { kBig, kLittle };

class PLATFORM_API ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    std::span<const uint8_t> bytes() const { return bytes_; }

    // Moves to an absolute position (the end itself included); false, position unchanged, beyond the end.
    bool seek(uint64_t position);
    bool skip(uint64_t count);
    // Copies up to `count` bytes from the position and moves past them; answers how many were copied.
    std::size_t read(void* out, std::size_t count);
    // The next `count` bytes as a span, moving past them; false (nothing consumed) when fewer remain.
    bool take(uint64_t count, std::span<const uint8_t>& out);

    // Fixed-width reads at the position; false at the end (nothing consumed).
    bool u8(uint8_t& v);
    bool u16(uint16_t& v, ByteOrder order);
    bool u32(uint32_t& v, ByteOrder order);
    bool u16be(uint16_t& v) { return u16(v, ByteOrder::kBig); }
    bool u32be(uint32_t& v) { return u32(v, ByteOrder::kBig); }
    bool u16le(uint16_t& v) { return u16(v, ByteOrder::kLittle); }
    bool u32le(uint32_t& v) { return u32(v, ByteOrder::kLittle); }

    // Reads at an absolute offset, leaving the position alone; false when the value does not lie inside.
    bool u16At(uint64_t offset, uint16_t& v, ByteOrder order) const;
    bool u32At(uint64_t offset, uint32_t& v, ByteOrder order) const;
    // The `count` bytes at `offset`; false when they do not all lie inside.
    bool spanAt(uint64_t offset, uint64_t count, std::span<const uint8_t>& out) const;

private:
    std::span<const uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace platform
