// The UI script of a program built on the application stand-in (the installer): one command a line, played against
// the application's windows. docs/platform.md lists the commands. A failed line prints "error: line N: ..." and the
// script goes on; run answers false when any line failed. The script stops when the application terminates.
#pragma once

#include "platform/Api.h"

#include <iosfwd>
#include <string>

namespace platform::cocoa {

class PLATFORM_API UiScript {
public:
    // Plays the commands read from `in`, printing what they print to `out`; false when a line failed.
    bool run(std::istream& in, std::ostream& out);

    // Plays one command line; false (with the reason in `error`) when it failed.
    bool runLine(const std::string& line, std::ostream& out, std::string& error);
};

}  // namespace platform::cocoa
