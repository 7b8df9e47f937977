// The bounded byte reader.
#include "platform/ByteReader.h"

#include <cstring>

namespace platform {

namespace {

uint32_t Assemble(const uint8_t* p, std::size_t width, ByteOrder order)
{
    uint32_t v = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const uint8_t b = order == ByteOrder::kBig ? p[i] : p[width - 1 - i];
        v = (v << 8) | b;
    }
    return v;
}

}  // namespace

bool ByteReader::spanAt(uint64_t offset, uint64_t count, std::span<const uint8_t>& out) const
{
    if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
    out = bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
    return true;
}

bool ByteReader::seek(uint64_t position)
{
    if (position > bytes_.size()) return false;
    pos_ = static_cast<std::size_t>(position);
    return true;
}

bool ByteReader::skip(uint64_t count)
{
    if (count > remaining()) return false;
    pos_ += static_cast<std::size_t>(count);
    return true;
}

std::size_t ByteReader::read(void* out, std::size_t count)
{
    const std::size_t n = count < remaining() ? count : remaining();
    if (n > 0) std::memcpy(out, bytes_.data() + pos_, n);
    pos_ += n;
    return n;
}

bool ByteReader::take(uint64_t count, std::span<const uint8_t>& out)
{
    if (!spanAt(pos_, count, out)) return false;
    pos_ += out.size();
    return true;
}

bool ByteReader::u8(uint8_t& v)
{
    if (remaining() < 1) return false;
    v = bytes_[pos_++];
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
    v = Assemble(s.data(), 4, order);
    return true;
}

}  // namespace platform
