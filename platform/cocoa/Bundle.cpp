// Bundles: information dictionaries, resources, the main bundle and registered bundles.
#include "platform/cocoa/Bundle.h"

#include "platform/cocoa/FileManager.h"
#include "platform/cocoa/PanelPaths.h"
#include "platform/cocoa/PropertyList.h"

#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>
#include <vector>

namespace platform::cocoa {

namespace {

// The one list behind registerBundle, withIdentifier and forgetRegisteredBundles, made on first
// use. It is returned by reference, so a change made through it stays for later callers.
std::vector<std::string>& registered()
{
    static std::vector<std::string> paths;
    return paths;
}

// Works on the text alone: "/a/b" gives "/a", "/a" gives "/", and a bare "b" gives ".".
std::string parentOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The innermost folder around `file` whose name ends in one of the bundle extensions, or nothing.
std::optional<std::string> bundleAround(const std::string& file)
{
    std::string folder = parentOf(file);
    // Both "/" and "." are one character long, so the walk ends at either. For
    // "/x/T.app/Contents/MacOS/T" it tries MacOS, then Contents, then answers "/x/T.app"; the
    // file's own name is not tested.
    while (folder.size() > 1) {
        std::string extension = PanelPaths::extension(folder);
        if (extension == "app" || extension == "xnt" || extension == "bundle")
            return folder;
        folder = parentOf(folder);
    }
    return std::nullopt;
}

std::string executablePath()
{
    std::vector<char> buffer(4096);
    ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return {};
    // readlink writes no terminator, so its length sets the end of the string.
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace

Bundle::Bundle(std::string path)
    : path_(std::move(path))
{
}

std::optional<Bundle> Bundle::atPath(const std::string& path)
{
    bool isDirectory = false;
    if (path.empty() || !FileManager::fileExists(path, &isDirectory) || !isDirectory)
        return std::nullopt;
    return Bundle(PanelPaths::absolute(path));
}

Bundle Bundle::main()
{
    // The override counts only as an absolute path, and wins over the place of the executable.
    if (const char* named = std::getenv("TALLISK_MAIN_BUNDLE"); named && named[0] == '/')
        return Bundle(PanelPaths::absolute(named));
    std::string program = executablePath();
    if (auto around = bundleAround(program))
        return Bundle(*around);
    // A program outside a bundle folder gets its own folder as the bundle, so there is an answer
    // even when the executable's path is unknown.
    return Bundle(program.empty() ? std::string(".") : parentOf(program));
}

std::optional<Bundle> Bundle::withIdentifier(const std::string& identifier)
{
    // A bundle without an identifier reports an empty one, so an empty request would match the
    // first of those.
    if (identifier.empty())
        return std::nullopt;
    // Registered bundles are asked in the order they were registered and before the main bundle,
    // so they win when identifiers are equal. Each one asked has its information dictionary read
    // again.
    for (const std::string& path : registered()) {
        Bundle bundle(path);
        if (bundle.bundleIdentifier() == identifier)
            return bundle;
    }
    Bundle mainBundle = main();
    if (mainBundle.bundleIdentifier() == identifier)
        return mainBundle;
    return std::nullopt;
}

std::optional<Bundle> Bundle::containingAddress(const void* address)
{
    Dl_info info{};
    if (!address || ::dladdr(address, &info) == 0 || !info.dli_fname)
        return std::nullopt;
    // The loader may give a name that is not absolute, which cannot be followed up through its
    // folders; the running executable's path takes its place.
    std::string file = info.dli_fname;
    if (file.empty() || file.front() != '/')
        file = executablePath();
    if (auto around = bundleAround(file))
        return Bundle(*around);
    return std::nullopt;
}

void Bundle::registerBundle(const std::string& path)
{
    // Paths are compared in absolute form, so a second registration of the same path adds nothing.
    std::string full = PanelPaths::absolute(path);
    for (const std::string& known : registered()) {
        if (known == full)
            return;
    }
    registered().push_back(full);
}

void Bundle::forgetRegisteredBundles()
{
    registered().clear();
}

bool Bundle::hasContents() const
{
    bool isDirectory = false;
    return FileManager::fileExists(path_ + "/Contents", &isDirectory) && isDirectory;
}

PropertyValue Bundle::infoDictionary() const
{
    // The file is read at each call and nothing is kept. A missing file, or one whose root is not
    // a dictionary, gives an empty dictionary, so lookups just find no key.
    std::string file = hasContents() ? path_ + "/Contents/Info.plist" : path_ + "/Info.plist";
    auto info = PropertyList::readFile(file);
    if (!info || !info->is(PropertyValue::Type::Dictionary))
        return PropertyValue(PropertyValue::Dictionary{});
    return *info;
}

std::optional<PropertyValue> Bundle::objectForInfoDictionaryKey(const std::string& key) const
{
    PropertyValue info = infoDictionary();
    const PropertyValue* value = info.find(key);
    if (!value)
        return std::nullopt;
    // The pointer leads into the local dictionary, which ends with this call, so the value is
    // handed out as a copy.
    return *value;
}

std::string Bundle::bundleIdentifier() const
{
    auto identifier = objectForInfoDictionaryKey("CFBundleIdentifier");
    return identifier ? identifier->stringValue() : std::string();
}

std::string Bundle::resourcePath() const
{
    return hasContents() ? path_ + "/Contents/Resources" : path_;
}

std::optional<std::string> Bundle::pathForResource(const std::string& name, const std::string& type) const
{
    // The name must be a single path component, which keeps it from naming another folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return std::nullopt;
    std::string file = resourcePath() + "/" + name;
    if (!type.empty())
        file += "." + type;
    if (!FileManager::itemExists(file))
        return std::nullopt;
    return file;
}

std::optional<Image> Bundle::imageForResource(const std::string& name) const
{
    // The name is tried as given first, so "logo.png" is found directly; "logo" then goes through
    // the types in order, and a png wins over a tiff.
    if (auto file = pathForResource(name))
        return Image(name, *file);
    for (const char* type : {"png", "tiff", "tif", "pdf", "icns", "jpg"}) {
        if (auto file = pathForResource(name, type))
            return Image(name, *file);
    }
    return std::nullopt;
}

}  // namespace platform::cocoa
