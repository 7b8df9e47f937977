// A bundle (NSBundle): a folder with "Contents/Info.plist" and "Contents/Resources". The main bundle is the program's
// own (the ".app" folder around its executable, else the executable's folder, unless $TALLISK_MAIN_BUNDLE names
// one); bundles found by identifier are the main bundle and those the host registered as it loaded them.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/Image.h"
#include "platform/cocoa/PropertyValue.h"

#include <optional>
#include <string>

namespace platform::cocoa {

class PLATFORM_API Bundle {
public:
    // The bundle of a folder; nothing when there is no folder there.
    static std::optional<Bundle> atPath(const std::string& path);
    static Bundle main();
    // The registered bundle, or the main bundle, with that CFBundleIdentifier.
    static std::optional<Bundle> withIdentifier(const std::string& identifier);
    // The bundle whose executable holds the code at the address: the ".xnt" or ".app" folder around the shared
    // object or program (dladdr).
    static std::optional<Bundle> containingAddress(const void* address);
    // The host registers each bundle it loads, so that its identifier finds it.
    static void registerBundle(const std::string& path);
    static void forgetRegisteredBundles();

    const std::string& path() const { return path_; }
    // The information dictionary of Contents/Info.plist (Info.plist in the folder itself for a bare folder); an
    // empty dictionary when it is missing or damaged.
    PropertyValue infoDictionary() const;
    std::optional<PropertyValue> objectForInfoDictionaryKey(const std::string& key) const;
    // CFBundleIdentifier, "" for none.
    std::string bundleIdentifier() const;
    // Contents/Resources, or the folder itself for a bare folder.
    std::string resourcePath() const;
    // The resource "name" (or "name.type"), when it exists (pathForResource:ofType:).
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type = {}) const;
    // An image resource by name, with or without extension (png, tiff, tif, pdf, icns, jpg).
    std::optional<Image> imageForResource(const std::string& name) const;

private:
    explicit Bundle(std::string path);
    bool hasContents() const;
    std::string path_;
};

}  // namespace platform::cocoa
