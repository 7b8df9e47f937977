// The host's legacy text wrappers under their host names, over the numbered calls: character attributes of the
// current selection by the legacy numbers, the selection's paragraph format, a story's tab sets, handle copies and
// page redraws.
#pragma once

#include <cstdint>

#include "sdk/calls/text_formatting.h"

// Sets a character attribute of the current box's selection by its legacy number: -101 font (16 bits), -104 scale
// (horizontal), -113 scale (vertical), -105 colour (16 bits), -107 shade, -110 baseline shift. Non-zero: refused.
XTResult xesetattrib(int16_t attribute, int32_t value);
// The paragraph format of the text's selection; mixed fields hold their mixed values.
XTResult getparafmt(XTTextHandle text, xtparaformat* format);
// Sets paragraph attribute n over the paragraphs of the text's selection. Non-zero: refused.
XTResult setparafmt(XTTextHandle text, int16_t n, int32_t value);
// The story's tab set of the index (a paragraph's tab index): its count and a new handle of its 16-byte entries,
// which the caller disposes. Non-zero, with no handle: the story has no such set.
XTResult gettabspec(XTTextHandle text, int16_t index, xttabsetrec* tabs);
// Replaces *h with a new copy of the handle (the caller still owns the original and disposes of both).
XTResult HandToHand(XTHandle* h);
// Selects start to end of the current box's story; flag 1 also shows the selection.
XTResult xesetsel(int32_t start, int32_t end, int16_t flag);
// Redraws a page (its sequence number) of the current document.
void redrawpage(int16_t page);
