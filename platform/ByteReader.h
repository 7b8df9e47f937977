// A cursor over bytes that refuses any read past their end: the one reader that picture files (and every other
// outside input read as bytes) go through, in the host and in the product. It reads either a byte range held in
// memory or a source read by offset (a file that is never loaded whole), a window at a time and within a budget of
// bytes fetched. A read that does not fit consumes nothing and answers false; offsets and counts are 64-bit so that
// no value taken from a file can wrap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Api.h"

namespace platform {

enum class ByteOrder { kBig, kLittle };

// Where a reader gets bytes it does not hold: by offset, so that a reader seeks instead of loading.
class PLATFORM_API ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t size() const = 0;
    // Copies up to `count` bytes from `offset`; answers how many (0 at or past the end, or on a read error).
    virtual std::size_t readAt(uint64_t offset, void* out, std::size_t count) = 0;
};

// Bytes held in memory as a source (tests, fuzzing, a segment of another file).
class PLATFORM_API MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint64_t size() const override { return bytes_.size(); }
    std::size_t readAt(uint64_t offset, void* out, std::size_t count) override;

private:
    std::span<const uint8_t> bytes_;
};

class PLATFORM_API ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes), size_(bytes.size()) {}
    // Over a source: at most `budget` bytes fetched in all, `window` bytes (at least 16) at a time.
    ByteReader(ByteSource& source, std::size_t budget, std::size_t window = 4096);

    uint64_t size() const { return size_; }
    uint64_t position() const { return pos_; }
    uint64_t remaining() const { return size_ - pos_; }
    // The bytes in memory (empty over a source).
    std::span<const uint8_t> bytes() const { return bytes_; }
    // Bytes fetched from the source so far.
    std::size_t fetched() const { return fetched_; }

    // Moves to an absolute position (the end itself included); false, position unchanged, beyond the end.
    bool seek(uint64_t position);
    bool skip(uint64_t count);
    // Copies up to `count` bytes from the position and moves past them; answers how many were copied.
    std::size_t read(void* out, std::size_t count);
    // Copies exactly `count` bytes and moves past them; false (nothing consumed) when they are not all there.
    bool copy(void* out, std::size_t count);
    // The next `count` bytes as a span, moving past them; false (nothing consumed) when fewer remain. Over a
    // source the span lives until the next read.
    bool take(uint64_t count, std::span<const uint8_t>& out);

    // Fixed-width reads at the position; false at the end (nothing consumed).
    bool u8(uint8_t& v);
    bool u16(uint16_t& v, ByteOrder order = ByteOrder::kBig);
    bool u32(uint32_t& v, ByteOrder order = ByteOrder::kBig);
    bool u64(uint64_t& v, ByteOrder order = ByteOrder::kBig);
    bool u16be(uint16_t& v) { return u16(v, ByteOrder::kBig); }
    bool u32be(uint32_t& v) { return u32(v, ByteOrder::kBig); }
    bool u16le(uint16_t& v) { return u16(v, ByteOrder::kLittle); }
    bool u32le(uint32_t& v) { return u32(v, ByteOrder::kLittle); }

    // Reads at an absolute offset, leaving the position alone; false when the value does not lie inside.
    bool u16At(uint64_t offset, uint16_t& v, ByteOrder order) const;
    bool u32At(uint64_t offset, uint32_t& v, ByteOrder order) const;
    // The `count` bytes at `offset`; false when they do not all lie inside (or, over a source, beyond the budget).
    // Over a source the span lives until the next read.
    bool spanAt(uint64_t offset, uint64_t count, std::span<const uint8_t>& out) const;

private:
    bool fill(uint64_t at, std::size_t need) const;

    std::span<const uint8_t> bytes_;
    uint64_t size_ = 0;
    uint64_t pos_ = 0;
    ByteSource* source_ = nullptr;
    std::size_t budget_ = 0;
    std::size_t window_ = 0;
    // What was fetched from the source: bytes [bufferAt_, bufferAt_ + buffer_.size()).
    mutable std::size_t fetched_ = 0;
    mutable std::vector<uint8_t> buffer_;
    mutable uint64_t bufferAt_ = 0;
};

}  // namespace platform
