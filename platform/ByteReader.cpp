// The bounded byte reader.
#include "platform/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Shifts the most significant byte in first, whichever end it lies at: bytes 01 02 give 0x0102 in
// big order and 0x0201 otherwise.
uint64_t Assemble(const uint8_t* p, std::size_t width, ByteOrder order)
{
    uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const uint8_t b = order == ByteOrder::kBig ? p[i] : p[width - 1 - i];
        v = (v << 8) | b;
    }
    return v;
}

}  // namespace

std::size_t MemorySource::readAt(uint64_t offset, void* out, std::size_t count)
{
    // Returning 0 at or past the end is what `fill` takes as its sign to stop; the test also keeps
    // the subtraction below from wrapping.
    if (offset >= bytes_.size()) return 0;
    const std::size_t n = static_cast<std::size_t>(std::min<uint64_t>(count, bytes_.size() - offset));
    if (n != 0) std::memcpy(out, bytes_.data() + offset, n);
    return n;
}

// The window is at least 16 bytes, so even a requested window of 0 covers the widest integer read,
// 8 bytes.
ByteReader::ByteReader(ByteSource& source, std::size_t budget, std::size_t window)
    : size_(source.size()), source_(&source), budget_(budget), window_(std::max<std::size_t>(window, 16))
{
}

// Makes [at, at + need) available in the buffer, fetching a window from `at` within the budget.
bool ByteReader::fill(uint64_t at, std::size_t need) const
{
    // Already buffered? With 64 bytes held from offset 100, 4 bytes at 160 are a hit, but 8 bytes
    // at 160 run past the end and cause a fetch from 160.
    if (at >= bufferAt_ && at - bufferAt_ <= buffer_.size() && buffer_.size() - (at - bufferAt_) >= need) return true;
    const std::size_t left = budget_ - fetched_;
    if (need > left) return false;
    // Takes a full window if budget and source allow, but at least `need`. With need 8, window
    // 4096, 100 bytes of budget left and 50 bytes to the end, it asks for 50.
    const std::size_t want =
        static_cast<std::size_t>(std::min<uint64_t>(std::max(need, std::min(window_, left)), size_ - at));
    buffer_.resize(want);
    std::size_t got = 0;
    while (got < want) {
        const std::size_t n = source_->readAt(at + got, buffer_.data() + got, want - got);
        if (n == 0) break;
        got += n;
    }
    // Counts bytes fetched, not bytes used, so going back to an offset no longer buffered spends
    // budget again.
    fetched_ += got;
    buffer_.resize(got);
    bufferAt_ = at;
    return got >= need;
}

bool ByteReader::spanAt(uint64_t offset, uint64_t count, std::span<const uint8_t>& out) const
{
    // Written as a subtraction after the first test, so a huge `count` cannot overflow `offset +
    // count`.
    if (offset > size_ || count > size_ - offset) return false;
    if (source_ == nullptr) {
        out = bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
        return true;
    }
    if (count == 0) {
        out = {};
        return true;
    }
    if (count > budget_ || !fill(offset, static_cast<std::size_t>(count))) return false;
    // This span points into the shared buffer, and a later fetch overwrites it; use or copy the
    // bytes before reading on.
    out = std::span<const uint8_t>(buffer_).subspan(static_cast<std::size_t>(offset - bufferAt_),
                                                    static_cast<std::size_t>(count));
    return true;
}

bool ByteReader::seek(uint64_t position)
{
    if (position > size_) return false;
    pos_ = position;
    return true;
}

bool ByteReader::skip(uint64_t count)
{
    if (count > remaining()) return false;
    pos_ += count;
    return true;
}

// Shortens the request at the end of the data, but a failed fetch gives 0, not a partial count.
std::size_t ByteReader::read(void* out, std::size_t count)
{
    const std::size_t n = static_cast<std::size_t>(std::min<uint64_t>(count, remaining()));
    return n != 0 && copy(out, n) ? n : 0;
}

bool ByteReader::copy(void* out, std::size_t count)
{
    std::span<const uint8_t> s;
    if (!take(count, s)) return false;
    if (!s.empty()) std::memcpy(out, s.data(), s.size());
    return true;
}

// The position moves only after success, so a failed read can be retried or replaced by another
// from the same place.
bool ByteReader::take(uint64_t count, std::span<const uint8_t>& out)
{
    if (!spanAt(pos_, count, out)) return false;
    pos_ += out.size();
    return true;
}

bool ByteReader::u8(uint8_t& v)
{
    std::span<const uint8_t> s;
    if (!take(1, s)) return false;
    v = s[0];
    return true;
}

bool ByteReader::u16(uint16_t& v, ByteOrder order)
{
    if (!u16At(pos_, v, order)) return false;
    pos_ += 2;
    return true;
}

bool ByteReader::u32(uint32_t& v, ByteOrder order)
{
    if (!u32At(pos_, v, order)) return false;
    pos_ += 4;
    return true;
}

bool ByteReader::u64(uint64_t& v, ByteOrder order)
{
    std::span<const uint8_t> s;
    if (!spanAt(pos_, 8, s)) return false;
    v = Assemble(s.data(), 8, order);
    pos_ += 8;
    return true;
}

// Leaves the position alone, though it may refill the buffer and so invalidate earlier spans.
bool ByteReader::u16At(uint64_t offset, uint16_t& v, ByteOrder order) const
{
    std::span<const uint8_t> s;
    if (!spanAt(offset, 2, s)) return false;
    v = static_cast<uint16_t>(Assemble(s.data(), 2, order));
    return true;
}

bool ByteReader::u32At(uint64_t offset, uint32_t& v, ByteOrder order) const
{
    std::span<const uint8_t> s;
    if (!spanAt(offset, 4, s)) return false;
    v = static_cast<uint32_t>(Assemble(s.data(), 4, order));
    return true;
}

}  // namespace platform
