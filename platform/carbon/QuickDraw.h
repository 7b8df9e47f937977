// The QuickDraw colour drawing the classic XTensions do in a host port (the swatches of colour lists and fields):
// the foreground colour, and rectangles painted in it or framed. Nothing reaches a screen; each operation is kept in
// order so that the host can show and draw what was painted.
#pragma once

#include "platform/Api.h"
#include "platform/carbon/Controls.h"

#include <cstdint>
#include <vector>

namespace platform::carbon {

struct Rect {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

PLATFORM_API void RGBForeColor(const RGBColor* colour);
PLATFORM_API void GetForeColor(RGBColor* colour);
// Fills the rectangle in the foreground colour.
PLATFORM_API void PaintRect(const Rect* r);
// Draws the rectangle's one-pixel outline in the foreground colour.
PLATFORM_API void FrameRect(const Rect* r);

// The width in pixels of a length-prefixed string in the system font at 12 points. The widths come from a fixed
// table of the font's advances (one for every byte), so the answer is the same on every machine.
PLATFORM_API int16_t StringWidth(const unsigned char* s);

struct QuickDrawOperation {
    enum class Kind { Paint, Frame };
    Kind kind = Kind::Paint;
    Rect rect;
    RGBColor colour;
};

// What was painted and framed since the last call, oldest first; the foreground colour is left as it is.
PLATFORM_API std::vector<QuickDrawOperation> TakeQuickDrawOperations();
// Black foreground and nothing recorded, as a new port starts.
PLATFORM_API void ResetQuickDraw();

}  // namespace platform::carbon
