// Little-endian reads and writes at byte offsets of the records the host hands out as byte images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace byterec {

template <typename T>
T Load(const uint8_t* base, std::size_t offset) {
  static_assert(std::is_integral_v<T>);
  using U = std::make_unsigned_t<T>;
  U v = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<U>(static_cast<U>(base[offset + i]) << (8 * i));
  return static_cast<T>(v);
}

template <typename T>
void Store(uint8_t* base, std::size_t offset, T value) {
  static_assert(std::is_integral_v<T>);
  using U = std::make_unsigned_t<T>;
  const U v = static_cast<U>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) base[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace byterec
