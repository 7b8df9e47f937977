// The main screen's frames.
#include "platform/cocoa/Screen.h"

namespace platform::cocoa {

namespace {
// Keeps the main screen's frame and menu bar height in one static shared by all callers, so a size
// set by one is seen by the others until reset.
struct ScreenState {
    Rect frame = makeRect(0, 0, 1440, 900);
    double menuBar = 25;
};

ScreenState& state()
{
    static ScreenState screen;
    return screen;
}
}  // namespace

Rect Screen::mainFrame()
{
    return state().frame;
}

Rect Screen::visibleFrame()
{
    Rect visible = state().frame;
    // Only the height shrinks: 900 - 25 leaves 875.
    visible.size.height -= state().menuBar;
    return visible;
}

void Screen::setMainFrame(Rect frame, double menuBarHeight)
{
    state().frame = frame;
    state().menuBar = menuBarHeight;
}

void Screen::reset()
{
    state() = ScreenState{};
}

}  // namespace platform::cocoa
