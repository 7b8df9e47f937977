// Windows printed as text.
#include "platform/cocoa/WindowText.h"

#include "platform/Quoting.h"
#include "platform/cocoa/Window.h"

#include <cstdio>

namespace platform::cocoa {

namespace {

// Builds the text of a window from the top down: its headline, then the named views found by
// walking the content view's tree, then the same again for an attached sheet. The walk appends to
// one string passed along by reference, so lines come out parents first.
std::string number(double value)
{
    char text[32];
    // Six significant digits without trailing zeros, so 570.0 prints as 570 and 12.50 as 12.5.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

void describeViews(const View& view, std::string& out)
{
    if (view.isHidden())
        return;
    if (!view.outletName().empty())
        out += "  " + view.outletName() + ": " + view.describe() + "\n";
    // Children are visited even when this view has no outlet name and printed nothing; the indent
    // stays two spaces at any depth.
    for (View* child : view.childViews()) {
        if (view.showsChild(child))
            describeViews(*child, out);
    }
}

}  // namespace

std::string WindowText::headline(const Window& window)
{
    Rect frame = window.frame();
    std::string line = "window " + std::to_string(window.windowNumber()) + " " + quoted(window.title()) + " frame ("
        + number(frame.origin.x) + ", " + number(frame.origin.y) + ", " + number(frame.size.width) + ", "
        + number(frame.size.height) + ")";
    line += window.isVisible() ? " visible" : " not-visible";
    if (window.isKeyWindow())
        line += " key";
    if (window.isMainWindow())
        line += " main";
    if (window.sheetParent())
        line += " sheet";
    if (!window.hasCloseBox())
        line += " no-close-box";
    if (window.isButtonHidden(WindowButton::Close))
        line += " close-button-hidden";
    if (window.isButtonHidden(WindowButton::Miniaturize))
        line += " minimise-button-hidden";
    if (window.isButtonHidden(WindowButton::Zoom))
        line += " zoom-button-hidden";
    return line;
}

std::string WindowText::describe(const Window& window)
{
    std::string out = headline(window) + "\n";
    if (window.contentView())
        describeViews(*window.contentView(), out);
    // The recursion also covers a sheet attached to the sheet, each with its own headline.
    if (const auto& sheet = window.attachedSheet())
        out += describe(*sheet);
    return out;
}

}  // namespace platform::cocoa
