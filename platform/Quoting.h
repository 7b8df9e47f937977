// The quoting of strings in the platform's text output and scripts: double quotes, with \" \\ \r \n \t and \xHH
// for other control characters.
#pragma once

#include "platform/Api.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

PLATFORM_API std::string quoted(std::string_view text);

// The text of a quoted string that fills `text` (surrounding blanks allowed), or `text` itself when it does not begin
// with a quote. Nothing for an unterminated quote, a bad escape or characters after the closing quote.
PLATFORM_API std::optional<std::string> unquoted(std::string_view text);

// `text` without leading and trailing spaces and tabs.
PLATFORM_API std::string_view trimmed(std::string_view text);

}  // namespace platform
