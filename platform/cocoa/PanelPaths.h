// Path helpers of the open and save panels: absolute paths and file types by extension.
#pragma once

#include "platform/Api.h"

#include <string>
#include <vector>

namespace platform::cocoa {

class PLATFORM_API PanelPaths {
public:
    // The path made absolute against the working folder and without "." components, ".." steps or doubled and
    // trailing slashes (lexically).
    static std::string absolute(const std::string& path);

    // The extension of the last component, without the dot ("" for none).
    static std::string extension(const std::string& path);

    // Whether the extension is one of the types (case-insensitively); every path passes an empty list.
    static bool hasAllowedType(const std::string& path, const std::vector<std::string>& types);
};

}  // namespace platform::cocoa
