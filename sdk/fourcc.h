// Four-character codes, held as their four bytes in reading order ('KTQR' is 4B 54 51 52 in memory).
// Three-letter codes carry a NUL fourth byte ('QLY' is 51 4C 59 00).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct FourCC {
  std::array<uint8_t, 4> bytes{};

  constexpr FourCC() = default;
  // From a literal of three or four characters: FourCC("KTQR"), FourCC("QLY").
  template <std::size_t N>
  consteval FourCC(const char (&s)[N]) {  // NOLINT(google-explicit-constructor)
    static_assert(N == 4 || N == 5, "a four-character code has three or four characters");
    for (std::size_t i = 0; i + 1 < N; ++i) bytes[i] = static_cast<uint8_t>(s[i]);
  }

  // An OSType integer, most significant byte first: 0x54494646 is 'TIFF' on every machine.
  static constexpr FourCC FromOSType(uint32_t v) {
    FourCC c;
    c.bytes = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
               static_cast<uint8_t>(v)};
    return c;
  }
  constexpr uint32_t ToOSType() const {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
  }
  // From up to four characters of text, e.g. a command-line argument; missing bytes are NUL.
  static FourCC FromText(std::string_view s) {
    FourCC c;
    for (std::size_t i = 0; i < 4 && i < s.size(); ++i) c.bytes[i] = static_cast<uint8_t>(s[i]);
    return c;
  }
  // The code as text, trailing NUL bytes left out.
  std::string Text() const {
    std::string s(bytes.begin(), bytes.end());
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
  }

  friend constexpr bool operator==(const FourCC&, const FourCC&) = default;
};

static_assert(sizeof(FourCC) == 4);
static_assert(FourCC("TIFF").ToOSType() == 0x54494646);
static_assert(FourCC("QLY").ToOSType() == 0x514C5900);
