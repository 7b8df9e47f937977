// Stand-ins for the system services the Picture tab uses: the HFS (colon-separated) form of paths with a volume
// table, the default application for a file (Launch Services), Quick Look thumbnails, the Trash test of the folder
// manager and display names. Nothing is drawn: a thumbnail is an image naming the file it shows.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/Image.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform::cocoa {

// What the system's image reader gives of a TIFF file's first image.
struct BitmapFacts {
    std::int64_t width = 0;   // pixels
    std::int64_t height = 0;
    // The reader's compression value: the TIFF tag, except that both JPEG forms (old 6, new 7) are its JPEG value 6.
    int compression = 1;      // 1 none
    double xResolution = 0;   // dots per inch; 0 when the file names none, or a number that is no resolution
    double yResolution = 0;
};

class PLATFORM_API PictureServices {
public:
    // The name the system gives the volume that holds "/" ("Macintosh HD").
    static std::string startupVolumeName();
    // Mounts a folder (absolute) as a volume of that name: paths inside it take it as their volume. A folder
    // mounted again takes the new name.
    static void mountVolume(const std::string& folder, const std::string& name);
    // "Macintosh HD:Users:ann:a.jpg" for "/Users/ann/a.jpg"; a ':' inside a name becomes '/'. The innermost mounted
    // folder holding the path, else "/Volumes/NAME", else the startup volume names it. Empty for a path that is not
    // absolute.
    static std::string hfsPathFromPosix(const std::string& posix);
    // The POSIX path of an HFS path: inside a mounted folder, on the startup volume, or "/Volumes/NAME/..." on
    // another; none for an empty path or one without a volume.
    static std::optional<std::string> posixPathFromHFS(const std::string& hfs);

    // The application that opens the file by default (by extension, or as a test set it); none when there is no
    // file or the system names none.
    static std::optional<std::string> defaultApplicationForFile(const std::string& path);
    // Makes `application` the default for files with this extension (no dot, case-insensitive); an empty one
    // removes it.
    static void setDefaultApplication(const std::string& extension, const std::string& application);

    // A Quick Look thumbnail of the file no larger than width × height; none for a missing file, a zero size, or
    // a file Quick Look cannot show (set by a test).
    static std::optional<Image> thumbnail(const std::string& path, double width, double height, bool iconMode);
    static void setThumbnailRefused(const std::string& path, bool refused);

    // The first image of a TIFF file as a bitmap representation; none for another kind of file or a damaged one.
    // Read by seeking to the first directory: at most 64 KiB whatever the file's size. Every offset and count the
    // file gives is checked against the file.
    static std::optional<BitmapFacts> bitmapImageRep(const std::string& path);

    // The system's description of a Mac OS file-type code it has a name for ("Windows BMP image" for 'BMPf');
    // otherwise the code's characters, trailing spaces and NULs left out.
    static std::string typeCodeDescription(std::uint32_t code);

    // True when the path lies inside a Trash folder ("/.Trash/", "/.Trashes/", or the XDG "Trash/files").
    static bool isInTrash(const std::string& path);
    // The file manager's display name: the last component, without the extension of an application bundle.
    static std::string displayName(const std::string& path);

    // Back to the defaults (platform::Reset).
    static void reset();
};

}  // namespace platform::cocoa
