// Host function groups: tables of host functions keyed by call number, handed out at set-up.
//
// Protocol:
//  1. At set-up the XTension acquires each group through the set-up record, by group id, with the list of call
//     numbers it may use (none for component groups and the groups of other XTensions).
//  2. The host answers 0 and fills the handle, or refuses (non-zero) when a listed number has no implementation in
//     the version it runs as; a missing host call therefore shows at activation.
//  3. The XTension then calls entries by number (standard groups) or by function number counted from 0 (component
//     and other XTensions' groups) for as long as the host keeps it loaded.
#pragma once

#include <cstdint>

using XTHostFn = void (*)();

struct XTFuncEntry {
  int32_t number = 0;
  XTHostFn fn = nullptr;
};

// A group handle points at the host's table, entries sorted by number. Valid until the host quits.
struct XTFuncGroup {
  uint32_t groupId = 0;
  int32_t count = 0;
  const XTFuncEntry* entries = nullptr;
};
using XTFuncGroupH = const XTFuncGroup*;

// The entry for a call number, or null when the group has none.
inline XTHostFn XTFindEntry(XTFuncGroupH group, int32_t number) {
  if (group == nullptr) return nullptr;
  int32_t lo = 0;
  int32_t hi = group->count;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (group->entries[mid].number < number) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo < group->count && group->entries[lo].number == number) return group->entries[lo].fn;
  return nullptr;
}

// Component groups, acquired by 32-bit id without a call-number list.
namespace compgroup {
inline constexpr uint32_t kUnicodeConv = 0x4C544101;
inline constexpr uint32_t kUnicodeProp = 0x4C544201;
inline constexpr uint32_t kUnicodeNorm = 0x4C544301;
inline constexpr uint32_t kUnicodeMisc = 0x4C544401;
// Graphics groups 'A' to 'L' in the third byte; the last byte is the version (2, or 1 in the host-8 build).
constexpr uint32_t Graphics(int index, uint32_t version = 2) {
  return 0x4C470000u | (static_cast<uint32_t>('A' + index) << 8) | version;
}
inline constexpr int kGraphicsCount = 12;
inline constexpr uint32_t kStringArray = 0x51534101;
inline constexpr uint32_t kMutableString = 0x51534301;
inline constexpr uint32_t kAccessorString = 0x51534201;
inline constexpr uint32_t kOpenType = 0x4C4F4101;
}  // namespace compgroup

// Which host builds know a standard group.
namespace groupbuilds {
inline constexpr uint8_t k2016 = 1 << 0;
inline constexpr uint8_t k10 = 1 << 1;
inline constexpr uint8_t kHost9 = 1 << 2;
inline constexpr uint8_t kHost8 = 1 << 3;
inline constexpr uint8_t kHost7 = 1 << 4;
inline constexpr uint8_t kHost6 = 1 << 5;
inline constexpr uint8_t kModern = k2016 | k10;
inline constexpr uint8_t kAll = 0x3F;
inline constexpr uint8_t kNewest = k2016;                  // groups only the 2015/2016 host has
inline constexpr uint8_t kSince9 = kModern | kHost9;       // not in host 8 and older
inline constexpr uint8_t kSince8 = kSince9 | kHost8;
}  // namespace groupbuilds
