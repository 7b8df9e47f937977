// xtcolor, xtcolorlist, xtcx, xtcc: the colours of the current document, the host's colour dialogs and the
// conversion of a colour for the screen. The first argument 0 of xtcolor is the current document's colour list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/fourcc.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

// Special colour ids.
namespace colourid {
inline constexpr int16_t kNone = -3;        // no colour
inline constexpr int16_t kMixed = -2;       // several colours
inline constexpr int16_t kEndOfList = -4;   // past the last colour of the list
}  // namespace colourid

// A colour's value: its colour space ('QRGB', 'CMYK') and up to four 16-bit components.
struct xtcolorspec {
  FourCC space;
  uint16_t components[4] = {};
};
static_assert(sizeof(xtcolorspec) == 12 && offsetof(xtcolorspec, components) == 4);

// The working buffer that goes with a colour value; its contents are the host's.
struct xtcolorbuffer {
  uint8_t bytes[32] = {};
};

// Three 16-bit screen components.
struct xtrgbcomponents {
  uint16_t red = 0, green = 0, blue = 0;
};
static_assert(sizeof(xtrgbcomponents) == 6);

namespace xtcolor {
// The id of the document's first colour (list, 0); -4 when it has none.
XT_HOSTCALL(xtcolor, 344, FirstColor, int16_t, (int32_t, int32_t))
// The id of the colour after `previous` in the host's order (list, 0, previous); -4 after the last or for an unknown id.
XT_HOSTCALL(xtcolor, 347, NextColor, int16_t, (int32_t, int32_t, int16_t))
// The colour's value (list, id, 1, &value, buffer); non-zero for an unknown id, nothing written.
XT_HOSTCALL(xtcolor, 358, GetColorSpec, XTResult, (int32_t, int16_t, int32_t, xtcolorspec*, xtcolorbuffer*))
// Non-zero when the user may edit the colour (list, id, 100); 0 for "None", mixed and an unknown id.
XT_HOSTCALL(xtcolor, 369, IsColorEditable, int32_t, (int32_t, int16_t, int32_t))
// The id of the colour with that name (list, name, flags); -1 when there is none.
XT_HOSTCALL(xtcolor, 4867, FindColorByName, int16_t, (int32_t, QXStringRef, int32_t))
// The colour's name (list, id, flags, 0, &name): a new host string of at most 255 characters.
XT_HOSTCALL(xtcolor, 4869, GetColorName, XTResult, (int32_t, int16_t, int32_t, int32_t, QXStringRef*))
}  // namespace xtcolor

namespace xtcolorlist {
// The host's New Color dialog: the new colour's id, -1 when the user cancelled.
XT_HOSTCALL(xtcolorlist, 2902, NewColorDialog, int16_t, ())
// The host's Edit Color dialog for one colour (id).
XT_HOSTCALL(xtcolorlist, 2904, EditColorDialog, XTResult, (int16_t))
}  // namespace xtcolorlist

namespace xtcx {
// Converts a colour value into another colour space for an output (value, buffer, 'QRGB', 'XDSP', &result,
// 0x10000, 0); the result is a value in the target space.
XT_HOSTCALL(xtcx, 407, ConvertColor, XTResult,
            (const xtcolorspec*, xtcolorbuffer*, FourCC, FourCC, xtcolorspec*, int32_t, int32_t))
}  // namespace xtcx

namespace xtcc {
// The three screen components of a converted colour value ('QRGB', &result, &rgb); non-zero for another space.
XT_HOSTCALL(xtcc, 265, GetRGBComponents, XTResult, (FourCC, const xtcolorspec*, xtrgbcomponents*))
}  // namespace xtcc
