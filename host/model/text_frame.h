// The text frame of a text box or text path: what the box record's text fields hold and the composer reads.
#pragma once

#include <cstdint>

#include "sdk/fixed.h"

namespace host::model {

inline constexpr int kMaxTextColumns = 30;

struct TextFrame {
  Fixed inset_top = 0, inset_left = 0, inset_bottom = 0, inset_right = 0;
  bool multiple_insets = false;  // the four insets differ; only rectangular boxes (shape 5) keep it
  uint8_t columns = 1;
  Fixed gutter = IntToFixed(12);
  uint8_t vertical_alignment = 0;  // 0 top, 1 centre, 2 bottom, 3 justified
  Fixed first_baseline = 0;        // the least distance from the inner top to the first baseline
  Fixed angle = 0, skew = 0;       // of the text inside the box, degrees
  uint8_t path_orientation[2] = {1, 1};  // text paths: the two orientation flags
  uint8_t path_alignment = 0;            // text paths

  bool operator==(const TextFrame&) const = default;
};

}  // namespace host::model
