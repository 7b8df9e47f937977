// The running processes from /proc: each one's executable and the application bundle (the innermost folder ending in
// ".app") that holds it.
#pragma once

#include "platform/Api.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::cocoa {

struct RunningProcess {
    std::int64_t processIdentifier = 0;
    std::string executable;
    std::string applicationPath;  // "" when the executable is in no ".app" folder
};

class PLATFORM_API ProcessList {
public:
    // The processes whose executable can be read, in process-number order.
    static std::vector<RunningProcess> running();
    // The innermost folder ending in ".app" around the executable, "" for none.
    static std::string applicationAround(const std::string& executable);
};

}  // namespace platform::cocoa
