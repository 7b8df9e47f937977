// The file steps of installing: paths of the host folder, and the moves that keep an XTension file in place while it
// is replaced. Every step stays inside the folders it is given and never follows a symbolic link.
#pragma once

#include <optional>
#include <string>

#include "platform/cocoa/FileError.h"

namespace setup {

// The path without trailing slashes.
std::string WithoutTrailingSlashes(const std::string& path);
// The last path component ("QuarkXPress 2016.app").
std::string LastComponent(const std::string& path);
// The folder that holds the item at the path.
std::string FolderHolding(const std::string& path);
// The last component without its extension ("QuarkXPress 2016").
std::string NameWithoutExtension(const std::string& path);

// Renames the item to a hidden name of its own folder that no other item has and that the host does not load; the
// new path, or nothing (with the error) when the item stays where it was.
std::optional<std::string> MoveAside(const std::string& path, platform::cocoa::FileError* error);

// Copies `source` to `destination` by way of a hidden name in the destination's folder, so that the destination
// holds nothing or the whole copy, never a part. Fails (code 516) when something is at the destination already.
bool CopyIntoPlace(const std::string& source, const std::string& destination, platform::cocoa::FileError* error);

}  // namespace setup
