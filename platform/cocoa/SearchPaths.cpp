// Standard folders from the environment.
#include "platform/cocoa/SearchPaths.h"

#include <cstdlib>

namespace platform::cocoa {

namespace {

// The variable's value when it is an absolute path, without trailing slashes (the root stays "/").
std::optional<std::string> absoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    // An empty value is refused here too, since its first character is the terminator.
    if (!value || value[0] != '/')
        return std::nullopt;
    std::string path = value;
    // "/home/a//" becomes "/home/a"; the size test keeps "/" from being emptied.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string joined(const std::string& folder, const char* tail)
{
    // The root already ends in a slash, so "/" and ".cache" give "/.cache" and not "//.cache".
    return folder == "/" ? "/" + std::string(tail) : folder + "/" + tail;
}

}  // namespace

std::optional<std::string> SearchPaths::homeDirectory()
{
    return absoluteVariable("HOME");
}

std::vector<std::string> SearchPaths::userCachesDirectories()
{
    // The first variable that qualifies wins, so the list holds at most one folder.
    if (auto caches = absoluteVariable("XDG_CACHE_HOME"))
        return {*caches};
    if (auto home = homeDirectory())
        return {joined(*home, ".cache")};
    return {};
}

std::optional<std::string> SearchPaths::userPreferencesDirectory()
{
    // This variable names the folder itself and is used as it stands; the two fallbacks name a
    // parent and get a subfolder added.
    if (auto folder = absoluteVariable("TALLISK_PREFERENCES_DIR"))
        return folder;
    if (auto config = absoluteVariable("XDG_CONFIG_HOME"))
        return joined(*config, "tallisk/preferences");
    if (auto home = homeDirectory())
        return joined(*home, ".config/tallisk/preferences");
    return std::nullopt;
}

std::optional<std::string> SearchPaths::localApplicationsDirectory()
{
    if (auto folder = absoluteVariable("TALLISK_APPLICATIONS_DIR"))
        return folder;
    // The fallback means the result holds a value in either case.
    return std::string("/Applications");
}

std::string SearchPaths::temporaryDirectory()
{
    if (auto folder = absoluteVariable("TMPDIR"))
        return *folder;
    return "/tmp";
}

}  // namespace platform::cocoa
