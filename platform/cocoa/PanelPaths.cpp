// Absolute paths and extensions for the panels.
#include "platform/cocoa/PanelPaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace platform::cocoa {

std::string PanelPaths::absolute(const std::string& path)
{
    // An empty path stays empty and is not resolved against the current folder.
    if (path.empty())
        return path;
    std::error_code ignored;
    // Normalizing works on the text alone and resolves no links: "/a/./b/../c/" becomes "/a/c/",
    // and the loop below drops the last slash. The size test there keeps the root "/".
    std::filesystem::path full = std::filesystem::absolute(path, ignored).lexically_normal();
    std::string text = full.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string PanelPaths::extension(const std::string& path)
{
    std::string clean = path;
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    std::size_t slash = clean.rfind('/');
    std::string name = slash == std::string::npos ? clean : clean.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    // A leading dot marks a hidden name, not an extension, so ".profile" gives "" while "a.tar.gz"
    // gives "gz".
    if (dot == std::string::npos || dot == 0)
        return {};
    return name.substr(dot + 1);
}

bool PanelPaths::hasAllowedType(const std::string& path, const std::vector<std::string>& types)
{
    if (types.empty())
        return true;
    auto lowered = [](std::string text) {
        // The unsigned char parameter matters, since tolower is undefined for negative values such
        // as the bytes of UTF-8 letters may have.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    // Case is ignored on both sides, so "Photo.PNG" matches "png".
    std::string wanted = lowered(extension(path));
    return std::any_of(types.begin(), types.end(), [&](const std::string& type) { return lowered(type) == wanted; });
}

}  // namespace platform::cocoa
