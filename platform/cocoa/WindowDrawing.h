// A window drawn as a person would see it on screen, into a picture (cairo for shapes, pango for text): the frame
// and title bar with its buttons, then every shown view at its rect (see WindowGeometry), with an attached sheet
// over it. The same window on the same packages gives the same pixels: one font, no hinting, grey antialiasing.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::cocoa {

class View;
class Window;

// A text as drawn: the room it has and the size it takes (pango's logical extent).
struct DrawnText {
    std::string text;
    Rect box;
    Size size;
};

// One part of the picture: the title bar (no view) or a shown view, with its rect and its texts.
struct DrawnPart {
    const View* view = nullptr;
    Rect rect;
    std::vector<DrawnText> texts;
};

// Pixels row by row from the top left, each 0xAARRGGBB (premultiplied, as cairo keeps them).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class PLATFORM_API WindowDrawing {
public:
    // The pixel size of the controls' font, and of the title bar's.
    static constexpr double kFontSize = 11;

    // The parts drawn, in drawing order: the title bar first, then the views in tree order.
    static std::vector<DrawnPart> parts(const Window& window);
    // The window drawn at one pixel a point (an empty picture for an empty frame).
    static Picture draw(const Window& window);
    // Draws the window and writes it as a PNG file; false with the reason when it cannot be written.
    static bool writePng(const Window& window, const std::string& path, std::string* error);
    // The size a line of text takes in the controls' font.
    static Size measureText(const std::string& text, double pixelSize = kFontSize, bool bold = false);
};

}  // namespace platform::cocoa
