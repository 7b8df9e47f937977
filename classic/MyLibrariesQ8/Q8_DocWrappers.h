// The host's legacy document wrappers the palette panes use: the current document's measurement units and the
// measurement text conversions over local strings.
#pragma once

#include <cstdint>

#include "sdk/fixed.h"
#include "sdk/xtypes.h"

// The current document's horizontal and vertical measure codes; non-zero when there is none.
int16_t xtget_dochvmeasure(uint8_t* horizontal, uint8_t* vertical);
// Sets both measure codes of the current document; non-zero when the host refuses them.
int16_t xtset_dochvmeasure(uint8_t horizontal, uint8_t vertical);
// The text parsed as a length in the field unit (a text with its own unit is taken in that one); 0 when it does
// not parse.
Fixed str2valbufEX(const Str255& text, int16_t unit);
// The value formatted in the field unit; an empty text when the host cannot format it.
void val2strbufEX(Fixed value, int16_t unit, Str255& text);
