// Geometry types exchanged with the host: all lengths are Fixed, 1 pt = 0x10000.
#pragma once

#include <cstdint>

#include "sdk/fixed.h"

struct fixedpoint {
  Fixed v = 0;  // vertical
  Fixed h = 0;  // horizontal
  friend bool operator==(const fixedpoint&, const fixedpoint&) = default;
};

struct fixedrect {
  Fixed top = 0;
  Fixed left = 0;
  Fixed bottom = 0;
  Fixed right = 0;
  friend bool operator==(const fixedrect&, const fixedrect&) = default;
};

// Dialog items, windows and view rectangles, in whole pixels.
struct Rect {
  int16_t top = 0;
  int16_t left = 0;
  int16_t bottom = 0;
  int16_t right = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

static_assert(sizeof(fixedpoint) == 8);
static_assert(sizeof(fixedrect) == 16);
static_assert(sizeof(Rect) == 8);
