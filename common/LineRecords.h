// A text box's composed-line list as the host hands it out (xtgetsettext 2828, its result through xtutility 3186):
// 76-byte records, the last one the end record; and the rule by which a text offset picks the line whose baseline
// the baseline guide takes. Both lineages build it.
#pragma once

#include <cstdint>

#include "sdk/fixed.h"
#include "sdk/geometry.h"
#include "sdk/xtypes.h"

struct LineList {
  int32_t first = 0;        // the box's first text offset
  fixedpoint origin{};      // the box's top-left in spread coordinates
  int32_t count = 0;        // records held, the end record included
  const uint8_t* data = nullptr;

  int32_t OffsetOf(int32_t record) const;    // relative to `first`
  Fixed BaselineOf(int32_t record) const;    // from the box's top
  int32_t FitValue() const;                  // the end record's; call only with count >= 1
};

// Fills `lines` with the box's list; the count is the handle's size over 76, taken as a 16-bit number.
LineList ReadLineList(boxid box, XTHandle lines);

// The line record of the story offset: the one before the first record that starts after it (the first line when
// that is the first record; the last line when none does). -1 when the list holds no line before its end record.
int32_t LineRecordOfOffset(const LineList& lines, int32_t offset);
