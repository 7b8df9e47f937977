// The file manager (NSFileManager): existence tests, folder creation, and removal, copy and move of items with a
// Cocoa error on failure. Removal never follows a symbolic link: a link is removed as a link, and a folder's
// contents are removed without entering links found inside it.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/FileError.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::cocoa {

class PLATFORM_API FileManager {
public:
    // Whether something is at the path, following symbolic links (fileExistsAtPath:isDirectory:); `isDirectory`
    // tells whether it is a folder.
    static bool fileExists(const std::string& path, bool* isDirectory = nullptr);

    // Whether an item, a dangling link included, is at the path; links are not followed.
    static bool itemExists(const std::string& path);
    static bool isSymbolicLink(const std::string& path);

    // Creates the folder (createDirectoryAtPath:withIntermediateDirectories:). With intermediates, missing parents
    // are made and an existing folder is success.
    static bool createDirectory(const std::string& path, bool withIntermediates, FileError* error = nullptr);

    // Removes the item, a folder with everything inside (removeItemAtPath:). A symbolic link, at the path or inside
    // the folder, is removed itself; what it points to stays.
    static bool removeItem(const std::string& path, FileError* error = nullptr);

    // Copies the item to a new path (copyItemAtPath:toPath:); a folder with its contents, links as links. An item
    // already at the destination makes it fail (code 516). A copy that fails half-way is removed again.
    static bool copyItem(const std::string& source, const std::string& destination, FileError* error = nullptr);

    // Moves or renames the item (moveItemAtPath:toPath:); an item already at the destination makes it fail (516).
    static bool moveItem(const std::string& source, const std::string& destination, FileError* error = nullptr);

    // The names in the folder, sorted by byte value (the listing order of this stand-in), without "." and "..";
    // nothing when it cannot be listed.
    static std::optional<std::vector<std::string>> contentsOfDirectory(const std::string& path,
        FileError* error = nullptr);
};

}  // namespace platform::cocoa
