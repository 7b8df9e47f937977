// Virtual key codes and characters of a US keyboard.
#include "platform/KeyCodes.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace platform {

namespace {

// One key of the table. The name must be lower case, because keyNamed compares it with a lowered
// name; a key that Shift does not change repeats its character.
struct Key {
    std::string_view name;
    std::uint16_t code;
    char32_t character;  // unshifted
    char32_t shifted;    // with Shift
};

// Searched from the front by name, so each name must be unique, while the order by code is only
// for reading. "delete" is the backward delete with 0x7f; "forwarddelete" is a key of its own.
constexpr std::array keys{
    Key{"a", 0, U'a', U'A'}, Key{"s", 1, U's', U'S'}, Key{"d", 2, U'd', U'D'}, Key{"f", 3, U'f', U'F'},
    Key{"h", 4, U'h', U'H'}, Key{"g", 5, U'g', U'G'}, Key{"z", 6, U'z', U'Z'}, Key{"x", 7, U'x', U'X'},
    Key{"c", 8, U'c', U'C'}, Key{"v", 9, U'v', U'V'}, Key{"b", 11, U'b', U'B'}, Key{"q", 12, U'q', U'Q'},
    Key{"w", 13, U'w', U'W'}, Key{"e", 14, U'e', U'E'}, Key{"r", 15, U'r', U'R'}, Key{"y", 16, U'y', U'Y'},
    Key{"t", 17, U't', U'T'}, Key{"1", 18, U'1', U'!'}, Key{"2", 19, U'2', U'@'}, Key{"3", 20, U'3', U'#'},
    Key{"4", 21, U'4', U'$'}, Key{"6", 22, U'6', U'^'}, Key{"5", 23, U'5', U'%'}, Key{"=", 24, U'=', U'+'},
    Key{"9", 25, U'9', U'('}, Key{"7", 26, U'7', U'&'}, Key{"-", 27, U'-', U'_'}, Key{"8", 28, U'8', U'*'},
    Key{"0", 29, U'0', U')'}, Key{"]", 30, U']', U'}'}, Key{"o", 31, U'o', U'O'}, Key{"u", 32, U'u', U'U'},
    Key{"[", 33, U'[', U'{'}, Key{"i", 34, U'i', U'I'}, Key{"p", 35, U'p', U'P'}, Key{"return", 36, U'\r', U'\r'},
    Key{"l", 37, U'l', U'L'}, Key{"j", 38, U'j', U'J'}, Key{"'", 39, U'\'', U'"'}, Key{"k", 40, U'k', U'K'},
    Key{";", 41, U';', U':'}, Key{"\\", 42, U'\\', U'|'}, Key{",", 43, U',', U'<'}, Key{"/", 44, U'/', U'?'},
    Key{"n", 45, U'n', U'N'}, Key{"m", 46, U'm', U'M'}, Key{".", 47, U'.', U'>'}, Key{"tab", 48, U'\t', U'\t'},
    Key{"space", 49, U' ', U' '}, Key{"`", 50, U'`', U'~'}, Key{"delete", 51, 0x7f, 0x7f},
    Key{"escape", 53, 0x1b, 0x1b}, Key{"f17", 64, 0xf714, 0xf714}, Key{"f18", 79, 0xf715, 0xf715},
    Key{"f19", 80, 0xf716, 0xf716}, Key{"f20", 90, 0xf717, 0xf717}, Key{"f5", 96, 0xf708, 0xf708},
    Key{"f6", 97, 0xf709, 0xf709}, Key{"f7", 98, 0xf70a, 0xf70a}, Key{"f3", 99, 0xf706, 0xf706},
    Key{"f8", 100, 0xf70b, 0xf70b}, Key{"f9", 101, 0xf70c, 0xf70c}, Key{"f11", 103, 0xf70e, 0xf70e},
    Key{"f13", 105, 0xf710, 0xf710}, Key{"f16", 106, 0xf713, 0xf713}, Key{"f14", 107, 0xf711, 0xf711},
    Key{"f10", 109, 0xf70d, 0xf70d}, Key{"f12", 111, 0xf70f, 0xf70f}, Key{"f15", 113, 0xf712, 0xf712},
    Key{"help", 114, 0xf746, 0xf746}, Key{"home", 115, 0xf729, 0xf729}, Key{"pageup", 116, 0xf72c, 0xf72c},
    Key{"forwarddelete", 117, 0xf728, 0xf728}, Key{"f4", 118, 0xf707, 0xf707}, Key{"end", 119, 0xf72b, 0xf72b},
    Key{"f2", 120, 0xf705, 0xf705}, Key{"pagedown", 121, 0xf72d, 0xf72d}, Key{"f1", 122, 0xf704, 0xf704},
    Key{"left", 123, 0xf702, 0xf702}, Key{"right", 124, 0xf703, 0xf703}, Key{"down", 125, 0xf701, 0xf701},
    Key{"up", 126, 0xf700, 0xf700},
};

std::string lowered(std::string_view name)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 0x7f.
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Aliases are turned into the table's own names first, so they need no rows. The pointer leads
// into the constant table and stays valid; null means an unknown name.
const Key* keyNamed(std::string_view name)
{
    std::string wanted = lowered(name);
    if (wanted == "esc")
        wanted = "escape";
    if (wanted == "enter")
        wanted = "return";
    if (wanted == "backspace")
        wanted = "delete";
    for (const Key& key : keys) {
        if (key.name == wanted)
            return &key;
    }
    return nullptr;
}

// Encodes one code point: U+F700, the up arrow, becomes the three bytes EF 9C 80.
std::string utf8Of(char32_t character)
{
    std::string out;
    icu::UnicodeString(static_cast<UChar32>(character)).toUTF8String(out);
    return out;
}

}  // namespace

// Single letters are lowered too, so "A" and "a" both give 0. A shifted character is not a name:
// "!" finds nothing, as it is key "1" with Shift.
std::optional<std::uint16_t> KeyCodes::codeOf(std::string_view name)
{
    const Key* key = keyNamed(name);
    if (!key)
        return std::nullopt;
    return key->code;
}

std::optional<Event> KeyCodes::keyDown(std::string_view name, std::uint64_t modifiers, int windowNumber)
{
    const Key* key = keyNamed(name);
    if (!key)
        return std::nullopt;
    bool shift = (modifiers & ModifierFlag::Shift) != 0;
    Event event;
    event.type = EventType::KeyDown;
    event.keyCode = key->code;
    // Shift is applied even to the text that ignores modifiers: "2" with Shift gives "@" and code
    // 19.
    event.charactersIgnoringModifiers = utf8Of(shift ? key->shifted : key->character);
    // Control, Option and Command change only the flags here, so both texts are the same.
    event.characters = event.charactersIgnoringModifiers;
    event.modifierFlags = modifiers;
    // Arrows, F keys, help, home, end, paging and forward delete have characters in this range and
    // get the Function flag without the caller asking. Return, tab, escape and delete lie outside
    // it.
    if (key->character >= 0xf700 && key->character <= 0xf8ff)
        event.modifierFlags |= ModifierFlag::Function;
    // Codes 123 to 126 are the four arrows, which carry both flags: Up without modifiers ends with
    // 0xA00000.
    if (key->code >= 123 && key->code <= 126)
        event.modifierFlags |= ModifierFlag::NumericPad;
    event.windowNumber = windowNumber;
    return event;
}

std::optional<std::uint64_t> KeyCodes::modifiersNamed(std::string_view names)
{
    std::uint64_t flags = 0;
    std::string all = lowered(names);
    std::size_t start = 0;
    // The bound includes the size so that empty text still makes one pass. For "shift+cmd" the
    // pieces start at 0 and 6, then start becomes 10, past the size of 9, and the flags are
    // 0x120000.
    while (start <= all.size()) {
        std::size_t end = all.find_first_of("+,", start);
        if (end == std::string::npos)
            end = all.size();
        // Empty pieces are skipped, so "shift+" and "shift++cmd" pass, and empty text answers 0.
        // An unknown piece fails the whole text, whatever was found before it; spaces are not
        // trimmed, so "shift + cmd" fails.
        std::string name = all.substr(start, end - start);
        if (name == "shift")
            flags |= ModifierFlag::Shift;
        else if (name == "control" || name == "ctrl")
            flags |= ModifierFlag::Control;
        else if (name == "option" || name == "alt")
            flags |= ModifierFlag::Option;
        else if (name == "command" || name == "cmd")
            flags |= ModifierFlag::Command;
        else if (!name.empty() || all.empty())
            return all.empty() ? std::optional<std::uint64_t>(0) : std::nullopt;
        start = end + 1;
    }
    return flags;
}

}  // namespace platform
