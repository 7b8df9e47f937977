// Colour wells.
#include "platform/cocoa/ColorWell.h"

#include <cstdio>

namespace platform::cocoa {

ColorWell::ColorWell(std::optional<WellColour> colour, std::string outletName)
    : View(std::move(outletName)), colour_(colour)
{
}

std::string ColorWell::describe() const
{
    if (!colour_) return "colour none";
    // "#" and three two-digit bytes make seven characters, plus the terminating null. Red 255,
    // green 128 and blue 0 give "#FF8000".
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", colour_->red, colour_->green, colour_->blue);
    return std::string("colour ") + hex;
}

}  // namespace platform::cocoa
