// The record the host hands a display-list owner's draw procedure (registered with xtxmetalist 1773) for each of the
// owner's entries: measure it (message 1: the procedure sets the entry's width and height in the rectangle) and draw
// it (message 0: the procedure paints inside the rectangle with QuickDraw). The procedure sets `handled` when it
// answered the message; the host then uses the size, or skips its own drawing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/dialog_records.h"
#include "sdk/geometry.h"

namespace xmldrawmsg {
inline constexpr int16_t kDraw = 0;
inline constexpr int16_t kMeasure = 1;
}  // namespace xmldrawmsg

struct xmldrawrec {
  int16_t message = 0;
  Rect* rect = nullptr;                  // measure: the procedure sets right and bottom to the entry's size from left and top
  const xmlownerentry* entry = nullptr;  // the owner's 4-byte entry
  uint8_t handled = 0;
};
static_assert(offsetof(xmldrawrec, rect) == 8 && sizeof(xmlownerentry) == 4);
