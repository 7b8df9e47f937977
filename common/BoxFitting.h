// Fitting a text box to its text by moving its bottom (and, in the modern builds, its right) edge in fixed steps,
// read from the end record of the box's composed lines. Both lineages build it; the classic builds fit the height
// only and end with a redraw of the document window.
#pragma once

#include <cstdint>

#include "sdk/fixed.h"
#include "sdk/xtypes.h"

inline constexpr Fixed kFitStepCoarse = 0xC0000;  // 12 pt
inline constexpr Fixed kFitStepFine = 0x10000;    // 1 pt
inline constexpr Fixed kFitStepFinest = FixDiv(0x10000, 0xA0000);  // 0.1 pt

// Fits the text box: grows while the text overflows, else shrinks while there is room to spare and steps back once;
// then moves the box so that its anchor point stays where it was. `final` redraws the page. 0 when done, otherwise
// the host's refusal. A box whose line list has no end record is left as it is (0).
int32_t FitBoxToText(boxid box, Fixed step, uint8_t final, uint8_t doWidth, uint8_t doHeight);
// The classic form: the height only.
int32_t FitBoxToText(boxid box, Fixed step, uint8_t final);

// The fit value and record count of a fresh line list of the box into `lines`; false when it has no end record.
bool ReadLineListFit(boxid box, XTHandle lines, int32_t* fit, int32_t* count);
