// Input events: the first character and the text form.
#include "platform/Event.h"

#include "platform/Quoting.h"

#include <unicode/unistr.h>

namespace platform {

char16_t Event::firstCharacterIgnoringModifiers() const
{
    if (charactersIgnoringModifiers.empty())
        return 0;
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(charactersIgnoringModifiers);
    if (text.isEmpty())
        return 0;
    // A character above U+FFFF takes two units and only its high surrogate is answered: U+1F600
    // gives 0xD83D.
    return static_cast<char16_t>(text.charAt(0));
}

namespace {
const char* typeName(EventType type)
{
    // Without a default label a compiler can warn about an enumerator that has no name here. The
    // "?" below serves a number cast to the type that matches no enumerator.
    switch (type) {
    case EventType::None:
        return "none";
    case EventType::LeftMouseDown:
        return "mouse-down";
    case EventType::LeftMouseUp:
        return "mouse-up";
    case EventType::RightMouseDown:
        return "right-mouse-down";
    case EventType::RightMouseUp:
        return "right-mouse-up";
    case EventType::MouseMoved:
        return "mouse-moved";
    case EventType::LeftMouseDragged:
        return "mouse-dragged";
    case EventType::KeyDown:
        return "key-down";
    case EventType::KeyUp:
        return "key-up";
    case EventType::FlagsChanged:
        return "flags-changed";
    }
    return "?";
}
}  // namespace

// Builds the text in a fixed order, so equal events give equal text. Caps Lock, the numeric pad
// and function flags are left out, as are charactersIgnoringModifiers; a window number of 0 adds
// nothing.
std::string Event::describe() const
{
    std::string text = typeName(type);
    text += " " + std::to_string(keyCode) + " " + quoted(characters);
    if (has(ModifierFlag::Control))
        text += " control";
    if (has(ModifierFlag::Option))
        text += " option";
    if (has(ModifierFlag::Shift))
        text += " shift";
    if (has(ModifierFlag::Command))
        text += " command";
    if (windowNumber != 0)
        text += " window " + std::to_string(windowNumber);
    return text;
}

}  // namespace platform
