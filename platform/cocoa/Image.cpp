// Images by name.
#include "platform/cocoa/Image.h"

#include "platform/cocoa/Bundle.h"
#include "platform/cocoa/FileManager.h"

#include <array>
#include <string_view>

namespace platform::cocoa {

namespace {
constexpr std::array<std::string_view, 9> systemImages{
    "NSAddTemplate", "NSRemoveTemplate", "NSCaution", "NSStopProgressTemplate", "NSApplicationIcon",
    "NSActionTemplate", "NSRefreshTemplate", "NSInfo", "NSFolder"};
}

Image::Image(std::string name, std::string path, bool isTemplate)
    : name_(std::move(name))
    , path_(std::move(path))
    , template_(isTemplate)
{
}

std::optional<Image> Image::named(const std::string& name)
{
    // The built-in names are tried first, so a bundle resource with the same name as one of them
    // is never reached from here.
    for (std::string_view system : systemImages) {
        // The suffix decides the template flag: "NSAddTemplate" gives true, "NSCaution" gives
        // false. The path stays empty for these images.
        if (system == name)
            return Image(name, {}, name.size() > 8 && name.ends_with("Template"));
    }
    return Bundle::main().imageForResource(name);
}

std::optional<Image> Image::fromFile(const std::string& path)
{
    bool isDirectory = false;
    if (!FileManager::fileExists(path, &isDirectory) || isDirectory)
        return std::nullopt;
    // The name is the last path component with its extension, so "/tmp/a.png" is named "a.png"; a
    // path without a slash is its own name.
    std::size_t slash = path.rfind('/');
    return Image(slash == std::string::npos ? path : path.substr(slash + 1), path);
}

}  // namespace platform::cocoa
