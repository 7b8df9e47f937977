// The file steps of installing: paths of the host folder, and the moves that keep an XTension file in place while it
// is replaced or removed. Every step stays inside the folders it is given and never follows a symbolic link.
//
// An item is set aside or staged under a hidden name of its own folder, ".NAME.previous", ".NAME.installing" or
// ".NAME.removing" (with "-2", "-3", ... when taken), that the host never loads. A run that is killed part way
// leaves such items behind; RecoverLeftovers finds them on the next run. Errors about hidden items are told with
// the item's own name, so that no message names a hidden item.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

// Whether the item is a bundle the host can load: a folder, or a link to one, holding Contents/Info.plist and the
// folder Contents/Linux.
bool IsLoadableBundle(const std::string& path);

// Renames the item to a hidden name of its own folder that no other item has and that the host does not load; the
// new path, or nothing (with the error) when the item stays where it was.
std::optional<std::string> MoveAside(const std::string& path, platform::cocoa::FileError* error);

// Copies `source` to `destination` by way of a hidden name in the destination's folder, flushed to disk before it
// is renamed into place, so that the destination holds nothing or the whole copy, never a part. Fails (code 516)
// when something is at the destination already.
bool CopyIntoPlace(const std::string& source, const std::string& destination, platform::cocoa::FileError* error);

// Moves a set-aside item back to `path`.
bool PutBack(const std::string& aside, const std::string& path, platform::cocoa::FileError* error);

// Removes a set-aside item: renamed to a ".removing" name first, so that a removal that fails part way leaves no
// damaged ".previous" copy behind to be put back later. `visibleName` is the name errors tell.
bool RemoveSetAside(const std::string& path, const std::string& visibleName, platform::cocoa::FileError* error);

// Removes the item so that, when the removal fails, even part way, the item is whole again under its own name: a
// copy of it is kept under a hidden name (hard links where the volume has them) until the removal has succeeded.
struct Removal {
  enum class Outcome {
    Removed,            // the item is gone
    RemovedKeptCopyLeft,  // gone, but the kept copy could not be removed (`leftError`)
    NotRemoved,         // the item is whole under its own name (`error` says why it was not removed)
    NotPutBack,         // not removed, and the kept copy could not be put back (`leftError`); it stays hidden
  };
  Outcome outcome = Outcome::Removed;
  platform::cocoa::FileError error;
  platform::cocoa::FileError leftError;
};
Removal RemoveKeepingACopy(const std::string& path);

// What RecoverLeftovers found and did in one folder.
struct Recovery {
  std::string folder;
  bool restored = false;  // a set-aside copy was put back under the product's name
  std::optional<platform::cocoa::FileError> restoreError;  // one was to be put back but could not be
  std::optional<platform::cocoa::FileError> cleanupError;  // a leftover could not be removed
};

// The leftovers of interrupted runs for the product `productName` in `folders` (the folders the older copy is
// looked for in; `xtensions`, the host's XTensions folder, among them). Where no loadable copy of the product is in
// place, neither in that folder nor in `xtensions`, the first loadable set-aside copy is put back; the other
// leftovers are then removed. Staging and removal leftovers are always removed; set-aside copies only once a
// loadable copy is in place. Answers the folders where something was found.
std::vector<Recovery> RecoverLeftovers(const std::vector<std::string>& folders, const std::string& xtensions,
                                       const std::string& productName);

}  // namespace setup
