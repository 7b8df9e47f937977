// The classic host's event record (xtapplication 141): one mutable record per event, changed in place by the
// XTensions (the shortcut catcher sets Option and swallows keys by setting the kind to 0).
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 2)
struct EventRecord {
  uint16_t what = 0;       // event kind (eventkind::)
  uint32_t message = 0;    // key events: (virtual key << 8) | character code in the low word
  uint32_t when = 0;       // ticks
  int16_t v = 0;           // mouse, global
  int16_t h = 0;
  uint16_t modifiers = 0;  // eventmod::
};
#pragma pack(pop)
static_assert(offsetof(EventRecord, message) == 2 && offsetof(EventRecord, when) == 6 &&
              offsetof(EventRecord, v) == 10 && offsetof(EventRecord, h) == 12 &&
              offsetof(EventRecord, modifiers) == 14 && sizeof(EventRecord) == 16);

namespace eventkind {
inline constexpr uint16_t kNull = 0;  // no event pending
inline constexpr uint16_t kMouseDown = 1;
inline constexpr uint16_t kMouseUp = 2;
inline constexpr uint16_t kKeyDown = 3;
inline constexpr uint16_t kKeyUp = 4;
inline constexpr uint16_t kAutoKey = 5;
}  // namespace eventkind

namespace eventmod {
inline constexpr uint16_t kCommand = 0x0100;
inline constexpr uint16_t kShift = 0x0200;
inline constexpr uint16_t kOption = 0x0800;
inline constexpr uint16_t kControl = 0x1000;
}  // namespace eventmod

inline uint8_t EventCharacter(const EventRecord& e) { return static_cast<uint8_t>(e.message & 0xFF); }
inline uint8_t EventVirtualKey(const EventRecord& e) { return static_cast<uint8_t>((e.message >> 8) & 0xFF); }
