// The control tree of classic dialog windows and the calls over it.
#include "platform/carbon/Controls.h"

#include <utility>

#include "platform/PascalStrings.h"

namespace platform::carbon {

Control::Control(Window* window, Control* parent, int32_t id) : window_(window), parent_(parent), id_(id) {}

// Children are held by unique_ptr, so the returned pointer stays valid while the vector grows,
// until clearChildren or the end of the parent.
Control* Control::addChild(int32_t id) {
    children_.push_back(std::make_unique<Control>(window_, this, id));
    return children_.back().get();
}

void Control::clearChildren() { children_.clear(); }

// Searches a child's whole subtree before its next sibling: if child 1 embeds a 5 and a later
// sibling is also 5, the embedded one is found.
Control* Control::find(int32_t id) {
    for (auto& c : children_) {
        if (c->id() == id) return c.get();
        if (Control* found = c->find(id)) return found;
    }
    return nullptr;
}

// Counts the call even when the value stays the same.
void Control::setValue(int32_t v) {
    value_ = v;
    ++valueSets_;
}

void Control::setFontStyle(const ControlFontStyleRec& style) {
    fontStyle_ = style;
    ++fontStyleSets_;
}

// The root gets id 0 and no parent. It and the port point back to this window, which works because
// a Window cannot be copied.
Window::Window(std::string title) : title_(std::move(title)), root_(this, nullptr, 0) { port_.window = this; }

OSStatus GetRootControl(WindowRef window, ControlRef* outControl) {
    if (outControl == nullptr) return paramErr;
    *outControl = nullptr;
    // A null window is reported as a missing root, not as paramErr.
    if (window == nullptr) return errNoRootControl;
    *outControl = window->root();
    return noErr;
}

OSStatus CountSubControls(ControlRef control, uint16_t* outCount) {
    if (control == nullptr || outCount == nullptr) return paramErr;
    *outCount = static_cast<uint16_t>(control->children().size());
    return noErr;
}

OSStatus GetIndexedSubControl(ControlRef control, uint16_t index, ControlRef* outSub) {
    if (control == nullptr || outSub == nullptr) return paramErr;
    *outSub = nullptr;
    // Index 1 is the first child; 0 and anything past the count are refused, with the output
    // already null.
    if (index < 1 || index > control->children().size()) return paramErr;
    *outSub = control->children()[index - 1].get();
    return noErr;
}

OSStatus GetControlID(ControlRef control, ControlID* outId) {
    if (control == nullptr || outId == nullptr) return paramErr;
    outId->signature = 0;
    outId->id = control->id();
    return noErr;
}

// The search starts below the root, so the root itself is not found by its id 0. A miss leaves the
// output null.
OSStatus GetControlByID(WindowRef window, const ControlID* id, ControlRef* outControl) {
    if (window == nullptr || id == nullptr || outControl == nullptr) return paramErr;
    *outControl = window->root()->find(id->id);
    return *outControl == nullptr ? errUnknownControl : noErr;
}

OSErr SetControlFontStyle(ControlRef control, const ControlFontStyleRec* style) {
    if (control == nullptr || style == nullptr) return static_cast<OSErr>(paramErr);
    control->setFontStyle(*style);
    return 0;
}

void SetControlTitle(ControlRef control, const unsigned char* title) {
    if (control == nullptr || title == nullptr) return;
    control->setTitle(PascalStrings::toPlatformString(title));
}

void SetControlValue(ControlRef control, int16_t value) {
    if (control != nullptr) control->setValue(value);
}

int16_t GetControlValue(ControlRef control) {
    // Narrows to 16 bits: a stored 70000 reads as 4464 here, while GetControl32BitValue returns it
    // whole.
    return control == nullptr ? 0 : static_cast<int16_t>(control->value());
}

void SetControl32BitValue(ControlRef control, int32_t value) {
    if (control != nullptr) control->setValue(value);
}

int32_t GetControl32BitValue(ControlRef control) { return control == nullptr ? 0 : control->value(); }

CGrafPtr GetWindowPort(WindowRef window) { return window == nullptr ? nullptr : window->port(); }

void QDFlushPortBuffer(CGrafPtr port, void*) {
    if (port != nullptr) ++port->flushes;
}

}  // namespace platform::carbon
