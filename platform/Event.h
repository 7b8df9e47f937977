// An input event in the manner of NSEvent: its type, virtual key code, characters, modifier flags and the number of
// the window it belongs to (0 for none). The numbers are those of AppKit.
#pragma once

#include "platform/Api.h"

#include <cstdint>
#include <string>

namespace platform {

enum class EventType : int {
    None = 0,
    LeftMouseDown = 1,
    LeftMouseUp = 2,
    RightMouseDown = 3,
    RightMouseUp = 4,
    MouseMoved = 5,
    LeftMouseDragged = 6,
    KeyDown = 10,
    KeyUp = 11,
    FlagsChanged = 12,
};

namespace ModifierFlag {
constexpr std::uint64_t CapsLock = 1u << 16;
constexpr std::uint64_t Shift = 1u << 17;    // 0x20000
constexpr std::uint64_t Control = 1u << 18;  // 0x40000
constexpr std::uint64_t Option = 1u << 19;   // 0x80000
constexpr std::uint64_t Command = 1u << 20;  // 0x100000
constexpr std::uint64_t NumericPad = 1u << 21;
constexpr std::uint64_t Function = 1u << 23;
constexpr std::uint64_t DeviceIndependentMask = 0xffff0000u;
}  // namespace ModifierFlag

// The event-mask bit of a type (NSEventMaskFromType): key-down is 1 << 10.
constexpr std::uint64_t eventMaskOf(EventType type)
{
    return std::uint64_t{1} << static_cast<int>(type);
}

struct PLATFORM_API Event {
    EventType type = EventType::None;
    std::uint16_t keyCode = 0;
    std::string characters;                   // UTF-8
    std::string charactersIgnoringModifiers;  // UTF-8; Shift still applies, as in AppKit
    std::uint64_t modifierFlags = 0;
    int windowNumber = 0;

    bool has(std::uint64_t flag) const { return (modifierFlags & flag) != 0; }

    // The first UTF-16 unit of charactersIgnoringModifiers (an arrow key gives U+F700-U+F703), 0 when empty.
    char16_t firstCharacterIgnoringModifiers() const;

    // e.g. `key-down 107 "\xef\x9c\x91" shift window 2`.
    std::string describe() const;
};

}  // namespace platform
