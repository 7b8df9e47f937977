// Fitting a text box to its text by moving its bottom and/or right edge in fixed steps.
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

// The step sequence of the Text tab inside one box-geometry undo record: 12 pt, then (after a 0) 1 pt and 0.1 pt
// (host 10: 12 pt, then 1 pt as the last pass).
void FitSelectedBoxToText(boxid box, bool doHeight, bool doWidth);
// Fit both: height and width together, then each alone, inside one outer record (host 10: the single pass).
void FitSelectedBoxBothWays(boxid box);

// Whether the box's text overflows, from a fresh line list.
bool IsBoxOverflowing(boxid box);

// One 1 % size step over every style run of the box's story; a refused size sets `stop`. Whether any size was
// asked for (a story without runs has nothing to step).
bool ChangeTextSize(boxid box, bool increase, bool* stop);
// Scales the story's sizes up in 1 % steps until its text overflows the box, then down until it no longer does,
// each phase ending after 10 s on the clock; inside one text undo record, with the document's text-fit preference
// cleared while it runs.
void ResizeTextToFitBox(boxid box, int16_t docID);
