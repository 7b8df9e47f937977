/*
 * Translates paths between POSIX and HFS form, answers questions about files (default application,
 * thumbnail, Trash, display name) and reads the basic facts of a TIFF file. The answers that tests
 * can change come from three process-wide tables: default applications by lower-case extension,
 * mounted folders by path, and refused thumbnails by path. The setters edit these tables, the
 * queries read them, and reset() restores them. The tables take no lock. The TIFF reader is
 * separate: it keeps no state between calls and reads the file through a small bounded reader.
 */
#include "platform/cocoa/PictureServices.h"
#include "platform/Strings.h"

#include "platform/cocoa/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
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

// Filled on first use and returned by reference, so that the setters and reset() change the one
// shared table.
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

// Matched by the exact path text: another spelling of the same file is not refused.
std::set<std::string>& RefusedThumbnails()
{
    static std::set<std::string> refused;
    return refused;
}

std::string Lower(std::string s)
{
    // tolower is undefined for negative values, which a plain char may hold for non-ASCII bytes;
    // hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}


std::string Swapped(std::string name, char from, char to)
{
    std::replace(name.begin(), name.end(), from, to);
    return name;
}

// A dot before the last slash belongs to a folder: "/a.b/c" has no extension, while "/a/c.JPG"
// gives "jpg". A leading dot counts too, so "/a/.profile" gives "profile".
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
    // Relative folders, an empty name and "/" itself are ignored without a report; the root
    // belongs to the startup volume.
    if (clean.size() < 2 || clean[0] != '/' || name.empty()) return;
    MountedVolumes()[clean] = name;
}

std::string PictureServices::hfsPathFromPosix(const std::string& posix)
{
    if (posix.empty() || posix[0] != '/') return {};
    std::string mountedAt;
    for (const auto& [folder, name] : MountedVolumes()) {
        // The slash after the folder must be there, so a volume at "/mnt/a" does not claim
        // "/mnt/ab". Among the folders that match, the longest wins: "/mnt/a/b" beats "/mnt/a".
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
        // A volume's own root is written with a trailing colon, as in "Disk:", and a path below it
        // without one, as in "Disk:a.jpg".
        return any ? hfs : hfs + ":";
    }
    std::vector<std::string> parts;
    for (const std::string& p : SplitString(posix.substr(1), '/')) {
        if (!p.empty()) parts.push_back(p);
    }
    std::string volume = startupVolumeName();
    std::size_t first = 0;
    // "/Volumes/USB/a.jpg" takes "USB" as its volume and goes on at part 2, giving "USB:a.jpg".
    // "/Volumes" alone has one part and stays a folder of the startup volume.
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
    // A path that starts with a colon is relative and names no volume.
    if (parts.empty() || parts[0].empty()) return std::nullopt;
    const std::string volume = Swapped(parts[0], '/', ':');
    // The startup volume maps to an empty prefix, because each component below brings its own
    // slash: "Macintosh HD:Users:ann" becomes "/Users/ann".
    std::string posix = parts[0] == startupVolumeName() ? std::string() : "/Volumes/" + volume;
    // A mounted name overrides both guesses above, even the startup volume's. If several folders
    // share the name, the last in path order wins.
    for (const auto& [folder, name] : MountedVolumes()) {
        if (name == volume) posix = folder;
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // The trailing colon of a volume root leaves an empty part, which must not add a slash.
        if (parts[i].empty()) continue;
        posix += "/" + Swapped(parts[i], '/', ':');
    }
    // Only the bare startup volume gets here with nothing appended, and it stands for "/".
    return posix.empty() ? std::string("/") : posix;
}

std::optional<std::string> PictureServices::defaultApplicationForFile(const std::string& path)
{
    if (path.empty() || !FileManager::itemExists(path)) return std::nullopt;
    // The extension is already lower-case, as are the keys that setDefaultApplication stores. A
    // file without an extension looks up the empty key.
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
    // The image gets a descriptive name and the path. The size is only checked for being positive,
    // and `iconMode` changes only the name.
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

// A test on the text alone, without touching the disk. The Trash folder itself, written
// "/Users/ann/.Trash", does not count as inside it, since the slash after the name is missing.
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
    // "/Applications/Preview.app/" gives "Preview". A name that is just ".app" stays whole, as it
    // would otherwise become empty.
    if (name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".app") name.resize(name.size() - 4);
    return name;
}

std::string PictureServices::typeCodeDescription(std::uint32_t code)
{
    if (code == 0x424D5066 || code == 0x424D5020) return "Windows BMP image";  // 'BMPf', 'BMP '
    std::string s;
    // Takes the highest byte first, so 0x54455854 reads "TEXT".
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((code >> shift) & 0xFF));
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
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

// A TIFF file read by offset within a budget of bytes, in the file's byte order.
class TiffFile {
public:
    // Borrows the descriptor; the caller closes it.
    TiffFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    bool setOrder(bool big) { big_ = big; return true; }
    bool bytes(std::uint64_t at, unsigned char* out, std::size_t n)
    {
        // Testing `at` first keeps size_ - at from wrapping, and no sum is formed that a huge
        // offset could overflow.
        if (at > size_ || size_ - at < n || n > budget_) return false;
        std::size_t got = 0;
        // pread may return fewer bytes than asked or be interrupted, so it is repeated until all
        // have come. A result of 0 means that the file ended early, for instance because it shrank
        // after fstat.
        while (got < n) {
            const ssize_t r = ::pread(fd_, out + got, n - got, static_cast<off_t>(at + got));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return false;
            got += static_cast<std::size_t>(r);
        }
        // Charged only when the whole read succeeds.
        budget_ -= n;
        return true;
    }
    // Handles at most four bytes. The bytes 2A 00 give 42 in little-endian order and 10752 in
    // big-endian order, so setOrder must come before the first call.
    std::uint32_t get(const unsigned char* p, int n) const
    {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | p[big_ ? i : n - 1 - i];
        return v;
    }

private:
    int fd_;
    std::uint64_t size_;
    bool big_ = false;
    std::size_t budget_ = 64u << 10;  // the header and the first directory, whatever the file's size
};

}  // namespace

std::optional<BitmapFacts> PictureServices::bitmapImageRep(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; the S_ISREG test then
    // turns such a file away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<BitmapFacts> result;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        TiffFile t(fd, static_cast<std::uint64_t>(st.st_size));
        // The lambda gives every early return the same way out, so the descriptor is closed below
        // whatever the parse finds.
        result = [&]() -> std::optional<BitmapFacts> {
            unsigned char head[8];
            if (!t.bytes(0, head, 8) || head[0] != head[1] || (head[0] != 'I' && head[0] != 'M')) return std::nullopt;
            t.setOrder(head[0] == 'M');
            if (t.get(head + 2, 2) != 42) return std::nullopt;
            const std::uint64_t ifd = t.get(head + 4, 4);
            unsigned char countBytes[2];
            if (!t.bytes(ifd, countBytes, 2)) return std::nullopt;
            const std::uint32_t count = t.get(countBytes, 2);
            // The count has two bytes, so this allocates at most 65535 * 12 = 786420 bytes. The
            // budget then stops the read above 5460 entries.
            std::vector<unsigned char> entries(std::size_t{count} * 12);
            if (!t.bytes(ifd + 2, entries.data(), entries.size())) return std::nullopt;
            BitmapFacts facts;
            bool haveWidth = false, haveHeight = false;
            // A TIFF file without a unit tag means inches, hence the 2. An offset of 0 stands for
            // a missing resolution tag.
            std::uint32_t unit = 2, xAt = 0, yAt = 0;
            for (std::uint32_t i = 0; i < count; ++i) {
                const unsigned char* e = entries.data() + std::size_t{i} * 12;
                const std::uint32_t tag = t.get(e, 2), type = t.get(e + 2, 2);
                const bool integer = type == 3 || type == 4;
                // A 16-bit value (type 3) fills only the first two bytes of the four-byte field.
                // In a big-endian file 00 64 00 00 must give 100, not 0x640000.
                const std::uint32_t value = type == 3 ? t.get(e + 8, 2) : t.get(e + 8, 4);
                if (tag == 256 && integer) { facts.width = value; haveWidth = true; }
                if (tag == 257 && integer) { facts.height = value; haveHeight = true; }
                // The reader names both JPEG forms of the tag (6, 7) by its one JPEG value, 6.
                if (tag == 259 && integer) facts.compression = value == 7 ? 6 : static_cast<int>(value);
                if (tag == 296 && integer) unit = value;
                // A rational (type 5) takes eight bytes and does not fit in the entry, so `value`
                // is the offset where it is stored.
                if (tag == 282 && type == 5) xAt = value;
                if (tag == 283 && type == 5) yAt = value;
            }
            if (!haveWidth || !haveHeight) return std::nullopt;
            // Converts to dots per inch after the loop, when the unit is known wherever its entry
            // stood. With unit 3, 100 dots per centimetre become 254; other units than inch and
            // centimetre give 0, meaning no resolution.
            const double perInch = unit == 2 ? 1.0 : unit == 3 ? 2.54 : 0.0;
            auto resolution = [&](std::uint32_t at) {
                unsigned char r[8];
                // A bad offset or a zero denominator costs only the resolution: the size and
                // compression already read are still returned.
                if (at == 0 || !t.bytes(at, r, 8) || t.get(r + 4, 4) == 0) return 0.0;
                const double dpi = static_cast<double>(t.get(r, 4)) / t.get(r + 4, 4) * perInch;
                return std::isfinite(dpi) && dpi > 0 && dpi <= 1e6 ? dpi : 0.0;
            };
            facts.xResolution = resolution(xAt);
            facts.yResolution = resolution(yAt);
            return facts;
        }();
    }
    ::close(fd);
    return result;
}

}  // namespace platform::cocoa
