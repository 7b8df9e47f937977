// The Text tab's fitting: the box to its text in the tab's step sequences, and the text to its box.
#pragma once

#include <cstdint>

#include "common/BoxFitting.h"
#include "sdk/fixed.h"
#include "sdk/xtypes.h"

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
