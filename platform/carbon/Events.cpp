/*
 * Keeps one simulated keyboard, mouse and current port, which the Input setters and SetPort write
 * and the query calls read. The mouse is stored in global coordinates and GetMouse shifts it by
 * the origin of the current port's window. Ticks are derived from Clock, and a timed button press
 * is compared with them when Button is called.
 */
#include "platform/carbon/Events.h"

#include <cstring>

#include "platform/Clock.h"

namespace platform::carbon {

namespace {

struct InputState {
    uint8_t keys[16] = {};
    Point mouse;
    bool button = false;
    bool timedButton = false;
    uint32_t releaseTick = 0;
    CGrafPtr port = nullptr;
};

InputState& State() {
    static InputState state;
    return state;
}

// A port's origin in global coordinates: its window's top-left.
Point Origin(CGrafPtr port) {
    Point p;
    if (port != nullptr && port->window != nullptr) p = port->window->origin();
    return p;
}

}  // namespace

void GetKeys(KeyMap keys) { std::memcpy(keys, State().keys, sizeof State().keys); }

void GetMouse(Point* where) {
    if (where == nullptr) return;
    *where = State().mouse;
    GlobalToLocal(where);
}

void LocalToGlobal(Point* where) {
    if (where == nullptr) return;
    const Point o = Origin(State().port);
    where->v = static_cast<int16_t>(where->v + o.v);
    where->h = static_cast<int16_t>(where->h + o.h);
}

void GlobalToLocal(Point* where) {
    if (where == nullptr) return;
    // Without a current port the origin is 0, 0 and the point stays global.
    const Point o = Origin(State().port);
    where->v = static_cast<int16_t>(where->v - o.v);
    where->h = static_cast<int16_t>(where->h - o.h);
}

bool Button() {
    InputState& s = State();
    // The timed hold ends when the button is asked about, not by a timer: a hold of 30 ticks begun
    // at tick 100 reads as up from tick 130.
    if (s.timedButton && TickCount() >= s.releaseTick) {
        s.timedButton = false;
        s.button = false;
    }
    return s.button;
}
bool StillDown() { return Button(); }

void GetPort(CGrafPtr* port) {
    if (port != nullptr) *port = State().port;
}
void SetPort(CGrafPtr port) { State().port = port; }
void SetPortWindowPort(WindowRef window) { State().port = window == nullptr ? nullptr : window->port(); }

// A tick reached by adding sixtieths of a second must not read as the one before it.
uint32_t TickCount() { return static_cast<uint32_t>(Clock::now() * 60.0 + 1e-6); }

void Delay(uint32_t ticks, uint32_t* finalTicks) {
    Clock::blockFor(ticks / 60.0);
    if (finalTicks != nullptr) *finalTicks = TickCount();
}

void Input::pressKey(uint16_t key) {
    // Codes from 128 up are ignored, as the map has 128 bits. Key 56 is bit 0 of byte 7.
    if (key < 128) State().keys[key / 8] = static_cast<uint8_t>(State().keys[key / 8] | (1u << (key % 8)));
}
void Input::releaseKey(uint16_t key) {
    if (key < 128) State().keys[key / 8] = static_cast<uint8_t>(State().keys[key / 8] & ~(1u << (key % 8)));
}
void Input::releaseAllKeys() { std::memset(State().keys, 0, sizeof State().keys); }
bool Input::isKeyDown(uint16_t key) { return key < 128 && (State().keys[key / 8] & (1u << (key % 8))) != 0; }
void Input::setMouse(Point global) { State().mouse = global; }
Point Input::mouse() { return State().mouse; }
void Input::setButton(bool down) {
    State().button = down;
    // Cancels a running timed hold, which would otherwise release the button later.
    State().timedButton = false;
}
void Input::holdButtonFor(uint32_t ticks) {
    State().button = true;
    State().timedButton = true;
    State().releaseTick = TickCount() + ticks;
}
void Input::reset() { State() = InputState{}; }

}  // namespace platform::carbon
