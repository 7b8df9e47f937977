// Windows, their control trees and ports, as the classic XTensions reach them (the Control Manager and QuickDraw
// calls they make). The host's dialog framework builds each open dialog window's tree; what the product sets on a
// control (font style, value) and every port flush are kept, so tests and the shell can read them.
#pragma once

#include "platform/Api.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::carbon {

using OSStatus = int32_t;
using OSErr = int16_t;
inline constexpr OSStatus noErr = 0;
inline constexpr OSStatus paramErr = -50;
inline constexpr OSStatus errUnknownControl = -30584;
inline constexpr OSStatus errNoRootControl = -30601;

struct ControlID {
    uint32_t signature = 0;
    int32_t id = 0;
};

struct Point {
    int16_t v = 0;
    int16_t h = 0;
};

struct RGBColor {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
};

// Which fields of a font style apply.
inline constexpr int16_t kControlUseFontMask = 0x0001;
inline constexpr int16_t kControlUseFaceMask = 0x0002;
inline constexpr int16_t kControlUseSizeMask = 0x0004;
inline constexpr int16_t kControlUseForeColorMask = 0x0008;
inline constexpr int16_t kControlUseBackColorMask = 0x0010;
inline constexpr int16_t kControlUseModeMask = 0x0020;
inline constexpr int16_t kControlUseJustMask = 0x0040;

struct ControlFontStyleRec {
    int16_t flags = 0;
    int16_t font = 0;
    int16_t size = 0;
    int16_t style = 0;
    int16_t mode = 0;
    int16_t just = 0;
    RGBColor foreColor;
    RGBColor backColor;
};

class Window;

class PLATFORM_API Control {
public:
    Control(Window* window, Control* parent, int32_t id);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Window* window() const { return window_; }
    Control* parent() const { return parent_; }
    int32_t id() const { return id_; }

    // Embeds a new control at the end; it lives as long as this one.
    Control* addChild(int32_t id);
    // Removes and destroys every embedded control.
    void clearChildren();
    const std::vector<std::unique_ptr<Control>>& children() const { return children_; }
    // The first control of the subtree (depth first, this one excluded) with the id, or null.
    Control* find(int32_t id);

    int32_t value() const { return value_; }
    // The product's SetControlValue: counted.
    void setValue(int32_t v);
    int valueSets() const { return valueSets_; }
    // The framework's own change of the value (a host call, a click): not counted.
    void assignValue(int32_t v) { value_ = v; }

    // The title the product gave the control (UTF-8); empty until it gives one.
    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }

    const ControlFontStyleRec& fontStyle() const { return fontStyle_; }
    void setFontStyle(const ControlFontStyleRec& style);
    int fontStyleSets() const { return fontStyleSets_; }

private:
    Window* window_;
    Control* parent_;
    int32_t id_;
    std::vector<std::unique_ptr<Control>> children_;
    int32_t value_ = 0;
    int valueSets_ = 0;
    std::string title_;
    ControlFontStyleRec fontStyle_;
    int fontStyleSets_ = 0;
};

// A window's drawing port; flushes are counted.
struct GrafPort {
    Window* window = nullptr;
    int flushes = 0;
};
using CGrafPtr = GrafPort*;

class PLATFORM_API Window {
public:
    explicit Window(std::string title);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }
    Control* root() { return &root_; }
    GrafPort* port() { return &port_; }
    // The content's top-left in global pixels (the host moves it with the window).
    Point origin() const { return origin_; }
    void setOrigin(int16_t v, int16_t h) { origin_ = Point{v, h}; }

private:
    Point origin_;
    std::string title_;
    Control root_;
    GrafPort port_;
};

using WindowRef = Window*;
using ControlRef = Control*;

// The calls the product makes.
PLATFORM_API OSStatus GetRootControl(WindowRef window, ControlRef* outControl);
PLATFORM_API OSStatus CountSubControls(ControlRef control, uint16_t* outCount);
// Index counts from 1.
PLATFORM_API OSStatus GetIndexedSubControl(ControlRef control, uint16_t index, ControlRef* outSub);
PLATFORM_API OSStatus GetControlID(ControlRef control, ControlID* outId);
// The first control of the window's tree with the id (the signature is not compared).
PLATFORM_API OSStatus GetControlByID(WindowRef window, const ControlID* id, ControlRef* outControl);
PLATFORM_API OSErr SetControlFontStyle(ControlRef control, const ControlFontStyleRec* style);
// Titles the control with a length-prefixed Mac OS Roman string.
PLATFORM_API void SetControlTitle(ControlRef control, const unsigned char* title);
PLATFORM_API void SetControlValue(ControlRef control, int16_t value);
PLATFORM_API int16_t GetControlValue(ControlRef control);
PLATFORM_API void SetControl32BitValue(ControlRef control, int32_t value);
PLATFORM_API int32_t GetControl32BitValue(ControlRef control);
PLATFORM_API CGrafPtr GetWindowPort(WindowRef window);
// Flushes the port's drawing (the region is not used).
PLATFORM_API void QDFlushPortBuffer(CGrafPtr port, void* region);

}  // namespace platform::carbon
