// The user's and the system's standard folders (NSSearchPathForDirectoriesInDomains), on Linux from the XDG
// locations. A folder is taken only from an absolute location; an environment variable holding a relative path
// counts as unset.
#pragma once

#include "platform/Api.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::cocoa {

class PLATFORM_API SearchPaths {
public:
    // $HOME when it is absolute.
    static std::optional<std::string> homeDirectory();

    // The user's caches folders, first the one to use: $XDG_CACHE_HOME when it is absolute, else $HOME/.cache when
    // $HOME is absolute, else none (an empty list).
    static std::vector<std::string> userCachesDirectories();

    // Where preferences domains are kept: $TALLISK_PREFERENCES_DIR when absolute, else
    // $XDG_CONFIG_HOME/tallisk/preferences when absolute, else $HOME/.config/tallisk/preferences when $HOME is
    // absolute, else none.
    static std::optional<std::string> userPreferencesDirectory();

    // The local domain's Applications folder: $TALLISK_APPLICATIONS_DIR when absolute, else "/Applications".
    static std::optional<std::string> localApplicationsDirectory();

    // $TMPDIR when absolute, else "/tmp".
    static std::string temporaryDirectory();
};

}  // namespace platform::cocoa
