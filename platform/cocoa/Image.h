// An image by name (NSImage): a system image (the "add" and "remove" templates and a few others), an image file of a
// bundle, or a file icon of the workspace. Headless, an image is its name and, for a file, its path.
#pragma once

#include "platform/Api.h"

#include <optional>
#include <string>

namespace platform::cocoa {

namespace ImageName {
inline constexpr const char* AddTemplate = "NSAddTemplate";
inline constexpr const char* RemoveTemplate = "NSRemoveTemplate";
inline constexpr const char* Caution = "NSCaution";
inline constexpr const char* StopProgressTemplate = "NSStopProgressTemplate";
inline constexpr const char* ApplicationIcon = "NSApplicationIcon";
}  // namespace ImageName

class PLATFORM_API Image {
public:
    explicit Image(std::string name, std::string path = {}, bool isTemplate = false);

    // A system image by name, or an image resource of the main bundle (by name, with or without extension);
    // nothing when there is no such image (imageNamed:).
    static std::optional<Image> named(const std::string& name);

    // The image of a file (initWithContentsOfFile:); nothing when there is no such file.
    static std::optional<Image> fromFile(const std::string& path);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool isTemplate() const { return template_; }

    bool operator==(const Image&) const = default;

private:
    std::string name_;
    std::string path_;
    bool template_ = false;
};

}  // namespace platform::cocoa
