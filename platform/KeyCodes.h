// The virtual key codes and characters of a US keyboard by key name, so that the shell and tests can build key events:
// "a".."z", "0".."9", "F1".."F15", "Up", "Down", "Left", "Right", "Escape", "Return", "Tab", "Space", "Delete",
// "ForwardDelete", "Home", "End", "PageUp", "PageDown", and the punctuation keys by their character.
#pragma once

#include "platform/Api.h"
#include "platform/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class PLATFORM_API KeyCodes {
public:
    // The virtual key code of a key name (case-insensitive for names longer than one character).
    static std::optional<std::uint16_t> codeOf(std::string_view name);

    // A key-down event of the named key with those modifiers (Shift makes letters capitals and shifts digits and
    // punctuation in `characters`), for the window numbered `windowNumber`.
    static std::optional<Event> keyDown(std::string_view name, std::uint64_t modifiers, int windowNumber = 0);

    // Modifier flags from names joined by '+' or ',': "shift", "control"/"ctrl", "option"/"alt", "command"/"cmd".
    static std::optional<std::uint64_t> modifiersNamed(std::string_view names);
};

}  // namespace platform
