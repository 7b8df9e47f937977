#include "platform/cocoa/PictureServices.h"
#include "platform/Strings.h"

#include "platform/cocoa/FileManager.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <map>
#include <set>
#include <vector>

namespace platform::cocoa {

namespace {

std::map<std::string, std::string> InitialDefaultApps()
{
    std::map<std::string, std::string> apps;
    for (const char* ext : {"jpg", "jpeg", "png", "tif", "tiff", "gif", "pdf", "eps", "psd"})
        apps[ext] = "/Applications/Preview.app";
    return apps;
}

std::map<std::string, std::string>& DefaultApps()
{
    static std::map<std::string, std::string> apps = InitialDefaultApps();
    return apps;
}

// Mounted folders by path, each with its volume name.
std::map<std::string, std::string>& MountedVolumes()
{
    static std::map<std::string, std::string> volumes;
    return volumes;
}

std::set<std::string>& RefusedThumbnails()
{
    static std::set<std::string> refused;
    return refused;
}

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}


std::string Swapped(std::string name, char from, char to)
{
    std::replace(name.begin(), name.end(), from, to);
    return name;
}

std::string Extension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return Lower(path.substr(dot + 1));
}

}  // namespace

std::string PictureServices::startupVolumeName() { return "Macintosh HD"; }

void PictureServices::mountVolume(const std::string& folder, const std::string& name)
{
    std::string clean = folder;
    while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
    if (clean.size() < 2 || clean[0] != '/' || name.empty()) return;
    MountedVolumes()[clean] = name;
}

std::string PictureServices::hfsPathFromPosix(const std::string& posix)
{
    if (posix.empty() || posix[0] != '/') return {};
    std::string mountedAt;
    for (const auto& [folder, name] : MountedVolumes()) {
        const bool inside = posix.size() > folder.size() && posix.compare(0, folder.size(), folder) == 0 &&
                            posix[folder.size()] == '/';
        if ((inside || posix == folder) && folder.size() > mountedAt.size()) mountedAt = folder;
    }
    if (!mountedAt.empty()) {
        std::string hfs = Swapped(MountedVolumes()[mountedAt], ':', '/');
        const std::string rest = posix.substr(mountedAt.size());
        bool any = false;
        for (const std::string& p : SplitString(rest, '/')) {
            if (p.empty()) continue;
            hfs += ":" + Swapped(p, ':', '/');
            any = true;
        }
        return any ? hfs : hfs + ":";
    }
    std::vector<std::string> parts;
    for (const std::string& p : SplitString(posix.substr(1), '/')) {
        if (!p.empty()) parts.push_back(p);
    }
    std::string volume = startupVolumeName();
    std::size_t first = 0;
    if (parts.size() >= 2 && parts[0] == "Volumes") {
        volume = parts[1];
        first = 2;
    }
    std::string hfs = Swapped(volume, '/', ':');
    if (first == parts.size()) return hfs + ":";
    for (std::size_t i = first; i < parts.size(); ++i) hfs += ":" + Swapped(parts[i], ':', '/');
    return hfs;
}

std::optional<std::string> PictureServices::posixPathFromHFS(const std::string& hfs)
{
    if (hfs.empty()) return std::nullopt;
    std::vector<std::string> parts = SplitString(hfs, ':');
    if (parts.empty() || parts[0].empty()) return std::nullopt;
    const std::string volume = Swapped(parts[0], '/', ':');
    std::string posix = parts[0] == startupVolumeName() ? std::string() : "/Volumes/" + volume;
    for (const auto& [folder, name] : MountedVolumes()) {
        if (name == volume) posix = folder;
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        posix += "/" + Swapped(parts[i], '/', ':');
    }
    return posix.empty() ? std::string("/") : posix;
}

std::optional<std::string> PictureServices::defaultApplicationForFile(const std::string& path)
{
    if (path.empty() || !FileManager::itemExists(path)) return std::nullopt;
    const auto it = DefaultApps().find(Extension(path));
    if (it == DefaultApps().end() || it->second.empty()) return std::nullopt;
    return it->second;
}

void PictureServices::setDefaultApplication(const std::string& extension, const std::string& application)
{
    if (application.empty()) {
        DefaultApps().erase(Lower(extension));
    } else {
        DefaultApps()[Lower(extension)] = application;
    }
}

std::optional<Image> PictureServices::thumbnail(const std::string& path, double width, double height, bool iconMode)
{
    if (path.empty() || width <= 0 || height <= 0 || !FileManager::itemExists(path)) return std::nullopt;
    if (RefusedThumbnails().count(path) != 0) return std::nullopt;
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return Image(std::string(iconMode ? "thumbnail icon of " : "thumbnail of ") + name, path);
}

void PictureServices::setThumbnailRefused(const std::string& path, bool refused)
{
    if (refused) {
        RefusedThumbnails().insert(path);
    } else {
        RefusedThumbnails().erase(path);
    }
}

bool PictureServices::isInTrash(const std::string& path)
{
    return path.find("/.Trash/") != std::string::npos || path.find("/.Trashes/") != std::string::npos ||
           path.find("/Trash/files/") != std::string::npos;
}

std::string PictureServices::displayName(const std::string& path)
{
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const std::size_t slash = p.rfind('/');
    std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    if (name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".app") name.resize(name.size() - 4);
    return name;
}

void PictureServices::reset()
{
    DefaultApps() = InitialDefaultApps();
    RefusedThumbnails().clear();
    MountedVolumes().clear();
}

}  // namespace platform::cocoa

namespace platform::cocoa {

namespace {

// A TIFF's bytes read within bounds in the file's byte order.
class TiffBytes {
public:
    TiffBytes(const std::vector<unsigned char>& b, bool big) : b_(b), big_(big) {}
    bool u16(std::uint64_t at, std::uint32_t& v) const
    {
        if (at > b_.size() || b_.size() - at < 2) return false;
        v = big_ ? (b_[at] << 8) | b_[at + 1] : b_[at] | (b_[at + 1] << 8);
        return true;
    }
    bool u32(std::uint64_t at, std::uint32_t& v) const
    {
        if (at > b_.size() || b_.size() - at < 4) return false;
        const std::uint32_t a = b_[at], b = b_[at + 1], c = b_[at + 2], d = b_[at + 3];
        v = big_ ? (a << 24) | (b << 16) | (c << 8) | d : a | (b << 8) | (c << 16) | (d << 24);
        return true;
    }

private:
    const std::vector<unsigned char>& b_;
    bool big_;
};

}  // namespace

std::optional<BitmapFacts> PictureServices::bitmapImageRep(const std::string& path)
{
    constexpr std::uintmax_t kMaxBytes = 64u << 20;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return std::nullopt;
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (bytes.size() > kMaxBytes) break;
    }
    std::fclose(f);
    if (bytes.size() < 8 || bytes.size() > kMaxBytes) return std::nullopt;
    bool big = false;
    if (bytes[0] == 'M' && bytes[1] == 'M') {
        big = true;
    } else if (!(bytes[0] == 'I' && bytes[1] == 'I')) {
        return std::nullopt;
    }
    const TiffBytes t(bytes, big);
    std::uint32_t magic = 0, ifd = 0, count = 0;
    if (!t.u16(2, magic) || magic != 42 || !t.u32(4, ifd) || !t.u16(ifd, count)) return std::nullopt;
    BitmapFacts facts;
    bool haveWidth = false, haveHeight = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t entry = std::uint64_t{ifd} + 2 + std::uint64_t{i} * 12;
        std::uint32_t tag = 0, type = 0, value = 0;
        if (!t.u16(entry, tag) || !t.u16(entry + 2, type)) return std::nullopt;
        const bool ok = type == 3 ? t.u16(entry + 8, value) : type == 4 ? t.u32(entry + 8, value) : false;
        if (!ok) continue;
        if (tag == 256) { facts.width = value; haveWidth = true; }
        if (tag == 257) { facts.height = value; haveHeight = true; }
        if (tag == 259) facts.compression = static_cast<int>(value);
    }
    if (!haveWidth || !haveHeight) return std::nullopt;
    return facts;
}

}  // namespace platform::cocoa
