// UTF-8 <-> UTF-16 conversion for story text and names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::model {

// nullopt when the input is not well-formed UTF-8 (overlong forms, surrogates and values above U+10FFFF included).
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace host::model
