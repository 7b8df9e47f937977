// Host-folder paths and the replace-in-place steps of installing.
#include "TalliskSetup/ProductFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/cocoa/FileManager.h"

namespace setup {

namespace {

using platform::cocoa::FileError;
using platform::cocoa::FileManager;

// Enough tries to step past leftovers of earlier runs; a folder holding more is not one this installer made.
constexpr int kMaxHiddenNameTries = 100;

// Replaces and removes a bundle by way of hidden names beside it, so that unfinished work does not
// stand under the product's own name. The suffix tells what a hidden item is: "previous" a whole
// older copy, "installing" a new copy not yet in place, "removing" an item on its way out. A run
// cut short leaves such names behind, and RecoverLeftovers reads the suffix to decide what to put
// back and what to delete; changed suffixes would strand the leftovers of earlier runs. Errors
// reach the caller through FileError, told with the visible name.
constexpr const char* kPrevious = "previous";
constexpr const char* kInstalling = "installing";
constexpr const char* kRemoving = "removing";

std::string Quoted(const std::string& name) { return "\u201C" + name + "\u201D"; }

// ".NAME.SUFFIX" beside `path`, then ".NAME.SUFFIX-2" and so on: the first that nothing uses. Its extension is
// SUFFIX (or SUFFIX-N), so the host never takes it for an XTension.
std::optional<std::string> UnusedHiddenPath(const std::string& path, const std::string& suffix) {
  const std::string folder = FolderHolding(path);
  // For "/Q/XTensions/A.x" and "previous" this is "/Q/XTensions/.A.x.previous", and the second try
  // adds "-2". The root folder is left out of the join to avoid a double slash.
  const std::string base = (folder == "/" ? "" : folder) + "/." + LastComponent(path) + "." + suffix;
  for (int n = 1; n <= kMaxHiddenNameTries; ++n) {
    std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    if (!FileManager::itemExists(candidate)) return candidate;
  }
  // Callers must be ready for no name at all: most treat it as a failure, while RemoveSetAside
  // goes on with the name the item has.
  return std::nullopt;
}

// The suffix of a hidden name made by UnusedHiddenPath for `product`, or "" when the name is no such name.
std::string LeftoverSuffix(const std::string& name, const std::string& product) {
  // With the product "A.x", ".A.x.previous-2" leaves "previous-2" and answers "previous";
  // ".A.x.previous-b" and ".A.x.previous-" answer "".
  const std::string prefix = "." + product + ".";
  if (!name.starts_with(prefix)) return {};
  std::string rest = name.substr(prefix.size());
  const std::size_t dash = rest.rfind('-');
  if (dash != std::string::npos) {
    const std::string number = rest.substr(dash + 1);
    if (number.empty() || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return {};
    }
    rest.resize(dash);
  }
  // An unknown suffix answers "", which keeps RecoverLeftovers away from hidden files that merely
  // begin like the product.
  return rest == kPrevious || rest == kInstalling || rest == kRemoving ? rest : std::string();
}

// Answers false in every case, so that a caller can fill the error and return in one statement; a
// null error is allowed.
bool Fail(FileError* error, long code, std::string description) {
  if (error != nullptr) {
    error->code = code;
    error->localizedDescription = std::move(description);
    error->posixError = 0;
  }
  return false;
}

bool CouldNotRemove(FileError* error, const std::string& path) {
  return Fail(error, platform::cocoa::FileErrorCode::WriteUnknown,
              Quoted(LastComponent(path)) + " couldn\u2019t be removed.");
}

// The error told with `visibleName` wherever it names the hidden item.
void Disguise(FileError* error, const std::string& hiddenPath, const std::string& visibleName) {
  if (error == nullptr) return;
  const std::string hidden = Quoted(LastComponent(hiddenPath));
  const std::string visible = Quoted(visibleName);
  std::string& text = error->localizedDescription;
  // The search goes on behind the inserted name, so replaced text is not looked at again.
  for (std::size_t at = text.find(hidden); at != std::string::npos; at = text.find(hidden, at + visible.size())) {
    text.replace(at, hidden.size(), visible);
  }
}

// Owns one descriptor and closes it at the end of the scope; copying is barred so that it is not
// closed twice. A returned errno is read before the destructor runs, so closing cannot change it.
struct Fd {
  int fd = -1;
  explicit Fd(int value) : fd(value) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// The entry names of the open folder `fd` (which stays open), or errno.
int Names(int fd, std::vector<std::string>& names) {
  // closedir also closes the descriptor given to fdopendir, so a duplicate is handed over and `fd`
  // stays usable for openat. The two share one read position, hence a descriptor should be listed
  // once, as both callers do.
  const int copy = ::dup(fd);
  if (copy < 0) return errno;
  std::unique_ptr<DIR, DirCloser> dir(::fdopendir(copy));
  if (!dir) {
    // Saved first, because close may change errno.
    const int error = errno;
    ::close(copy);
    return error;
  }
  // readdir answers null both at the end and on an error, and errno alone tells them apart; it is
  // therefore cleared before each call, and 0 after the loop means a complete list.
  errno = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
    errno = 0;
  }
  return errno;
}

// Writes every file and folder under the entry `name` of `parent` to disk; links are not followed.
int FlushAt(int parent, const std::string& name) {
  struct stat info {};
  if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  // A link has no contents here to write; its entry goes to disk with the folder that holds it.
  if (S_ISLNK(info.st_mode)) return 0;
  const int folderFlag = S_ISDIR(info.st_mode) ? O_DIRECTORY : 0;
  // If a link has taken the entry's place since the test above, O_NOFOLLOW makes the open fail
  // instead of leading outside the bundle.
  const Fd fd(::openat(parent, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | folderFlag));
  if (fd.fd < 0) return errno;
  if (S_ISDIR(info.st_mode)) {
    std::vector<std::string> names;
    if (const int error = Names(fd.fd, names); error != 0) return error;
    for (const std::string& child : names) {
      if (const int error = FlushAt(fd.fd, child); error != 0) return error;
    }
  }
  // For a folder this comes after its children and writes the list of its entries.
  return ::fsync(fd.fd) == 0 ? 0 : errno;
}

// Makes a rename inside the folder last through a crash.
int FlushFolder(const std::string& folder) {
  const Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.fd < 0) return errno;
  return ::fsync(fd.fd) == 0 ? 0 : errno;
}

// Writes the item first and then the folder holding it, so that the item's name reaches the disk
// as well as its contents.
int Flush(const std::string& path) {
  const Fd parent(::open(FolderHolding(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parent.fd < 0) return errno;
  if (const int error = FlushAt(parent.fd, LastComponent(path)); error != 0) return error;
  return ::fsync(parent.fd) == 0 ? 0 : errno;
}

// The entry `name` of `fromParent` again as `newName` of `toParent`: folders made anew, files hard-linked, links
// copied as links.
int LinkAt(int fromParent, const std::string& name, int toParent, const std::string& newName) {
  struct stat info {};
  if (::fstatat(fromParent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (S_ISLNK(info.st_mode)) {
    // The reported size can be 0 on some file systems, so at least 255 bytes are allowed for, plus
    // one for the terminator: size 40 gives 256 bytes, size 300 gives 301.
    std::vector<char> target(static_cast<std::size_t>(std::max<off_t>(info.st_size, 255)) + 1);
    const ssize_t length = ::readlinkat(fromParent, name.c_str(), target.data(), target.size() - 1);
    if (length < 0) return errno;
    // readlinkat does not end the text with a zero byte.
    target[static_cast<std::size_t>(length)] = '\0';
    return ::symlinkat(target.data(), toParent, newName.c_str()) == 0 ? 0 : errno;
  }
  if (!S_ISDIR(info.st_mode)) {
    // Both names then lead to the same data, and removing one leaves the other whole. A volume
    // without hard links fails here, and KeepACopy makes a real copy instead.
    return ::linkat(fromParent, name.c_str(), toParent, newName.c_str(), 0) == 0 ? 0 : errno;
  }
  const Fd from(::openat(fromParent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (from.fd < 0) return errno;
  std::vector<std::string> names;
  if (const int error = Names(from.fd, names); error != 0) return error;
  // Open to the owner at first, so that entries can be made even when the original folder is
  // write-protected.
  if (::mkdirat(toParent, newName.c_str(), 0700) != 0) return errno;
  const Fd to(::openat(toParent, newName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (to.fd < 0) return errno;
  for (const std::string& child : names) {
    if (const int error = LinkAt(from.fd, child, to.fd, child); error != 0) return error;
  }
  // The original's mode comes last, since it may forbid adding entries. The mask keeps the
  // permission, set-id and sticky bits and drops the file type.
  return ::fchmod(to.fd, info.st_mode & 07777) == 0 ? 0 : errno;
}

// A whole copy of the item under a hidden ".previous" name beside it, written to disk: hard links where the volume
// has them, a copy otherwise.
std::optional<std::string> KeepACopy(const std::string& path, FileError* error) {
  const auto keep = UnusedHiddenPath(path, kPrevious);
  if (!keep) {
    CouldNotRemove(error, path);
    return std::nullopt;
  }
  // Starts as an error, so that a parent folder that cannot be opened also leads to the plain copy
  // below.
  int linked = EIO;
  {
    const Fd parent(::open(FolderHolding(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.fd >= 0) linked = LinkAt(parent.fd, LastComponent(path), parent.fd, LastComponent(*keep));
  }
  if (linked != 0) {
    // A tree linked only in part must go first, or the copy would find its destination occupied.
    if (FileManager::itemExists(*keep)) FileManager::removeItem(*keep);
    if (!FileManager::copyItem(path, *keep, error)) {
      Disguise(error, *keep, LastComponent(path));
      return std::nullopt;
    }
  }
  // The caller starts removing the original on the strength of this copy, so one that may not be
  // on disk is given up.
  if (Flush(*keep) != 0) {
    FileManager::removeItem(*keep);
    CouldNotRemove(error, path);
    return std::nullopt;
  }
  return keep;
}

}  // namespace

// "/A//" becomes "/A", "///" becomes "/", and an empty path stays empty.
std::string WithoutTrailingSlashes(const std::string& path) {
  std::string clean = path;
  while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  return clean;
}

// "/A/B/" answers "B", a name without a slash answers itself, and the root answers "/".
std::string LastComponent(const std::string& path) {
  const std::string clean = WithoutTrailingSlashes(path);
  const std::size_t slash = clean.rfind('/');
  return slash == std::string::npos || clean == "/" ? clean : clean.substr(slash + 1);
}

// "/A/B/" answers "/A", "/B" answers "/", and a bare "B" or an empty path answers ".".
std::string FolderHolding(const std::string& path) {
  const std::string clean = WithoutTrailingSlashes(path);
  const std::size_t slash = clean.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return clean.substr(0, slash);
}

// "A.B.app" gives "A.B"; a name whose one dot comes first, such as ".app", is kept whole.
std::string NameWithoutExtension(const std::string& path) {
  const std::string name = LastComponent(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool IsLoadableBundle(const std::string& path) {
  // Each flag starts with the value that fails its test, so one left unwritten cannot make the
  // bundle pass.
  bool isFolder = false;
  bool plistIsFolder = true;
  bool linuxIsFolder = false;
  return FileManager::fileExists(path, &isFolder) && isFolder &&
         FileManager::fileExists(path + "/Contents/Info.plist", &plistIsFolder) && !plistIsFolder &&
         FileManager::fileExists(path + "/Contents/Linux", &linuxIsFolder) && linuxIsFolder;
}

// On success the caller owes the answered path a follow-up: RemoveSetAside once the new copy is in
// place, PutBack if it is not.
std::optional<std::string> MoveAside(const std::string& path, FileError* error) {
  const auto aside = UnusedHiddenPath(path, kPrevious);
  if (!aside) {
    CouldNotRemove(error, path);
    return std::nullopt;
  }
  if (!FileManager::moveItem(path, *aside, error)) return std::nullopt;
  return aside;
}

bool CopyIntoPlace(const std::string& source, const std::string& destination, FileError* error) {
  // The direct copy answers the file manager's own error for an occupied destination and touches nothing.
  if (FileManager::itemExists(destination)) return FileManager::copyItem(source, destination, error);
  // From here the copy is made under a hidden name in the destination's own folder, written to
  // disk and then renamed, so the product's name appears with a finished bundle behind it.
  const std::string folder = FolderHolding(destination);
  const auto staging = UnusedHiddenPath(destination, kInstalling);
  const auto couldNotCopy = [&] {
    return Fail(error, platform::cocoa::FileErrorCode::WriteUnknown,
                Quoted(LastComponent(source)) + " couldn\u2019t be copied to " + Quoted(LastComponent(folder)) + ".");
  };
  if (!staging) return couldNotCopy();
  if (!FileManager::copyItem(source, *staging, error)) {
    Disguise(error, *staging, LastComponent(destination));
    return false;
  }
  // A crash after the rename must not leave a named copy whose contents never reached the disk.
  if (Flush(*staging) != 0) {
    FileManager::removeItem(*staging);
    return couldNotCopy();
  }
  if (!FileManager::moveItem(*staging, destination, error)) {
    Disguise(error, *staging, LastComponent(destination));
    // Called without an error argument, so the reason the rename failed stays the one reported.
    FileManager::removeItem(*staging);
    return false;
  }
  // The copy is whole and in place by now, so the result of writing the folder does not change the
  // answer.
  FlushFolder(folder);
  return true;
}

// On failure the copy keeps its hidden name, where RecoverLeftovers can find it on a later run.
bool PutBack(const std::string& aside, const std::string& path, FileError* error) {
  if (FileManager::moveItem(aside, path, error)) return true;
  Disguise(error, aside, LastComponent(path));
  return false;
}

bool RemoveSetAside(const std::string& path, const std::string& visibleName, FileError* error) {
  std::string doomed = path;
  // Renamed from "previous" to "removing" before it is deleted: if the removal stops half way, a
  // later run must not take the remains for a copy to put back. When no name is free or the move
  // fails, it is deleted under the name it has.
  if (const auto removing = UnusedHiddenPath(FolderHolding(path) + "/" + visibleName, kRemoving)) {
    if (FileManager::moveItem(path, *removing)) doomed = *removing;
  }
  if (FileManager::removeItem(doomed, error)) return true;
  Disguise(error, doomed, visibleName);
  return false;
}

// Makes a spare copy, moves the original aside, deletes it and then deletes the spare. On plain
// success the outcome is not written, so the value Removal starts with has to stand for it. Where
// two steps fail, `error` holds the failed removal and `leftError` the trouble with the spare.
Removal RemoveKeepingACopy(const std::string& path) {
  Removal removal;
  const std::string name = LastComponent(path);
  const auto keep = KeepACopy(path, &removal.error);
  if (!keep) {
    removal.outcome = Removal::Outcome::NotRemoved;
    return removal;
  }
  // Moved aside first, so that the host never sees a half-removed bundle under the product's name.
  const auto removing = UnusedHiddenPath(path, kRemoving);
  if (!removing || !FileManager::moveItem(path, *removing, &removal.error)) {
    if (!removing) {
      CouldNotRemove(&removal.error, path);
    }
    // The original still stands in its place, so the spare is not needed.
    FileManager::removeItem(*keep);
    removal.outcome = Removal::Outcome::NotRemoved;
    return removal;
  }
  if (FileManager::removeItem(*removing, &removal.error)) {
    if (!FileManager::removeItem(*keep, &removal.leftError)) {
      Disguise(&removal.leftError, *keep, name);
      removal.outcome = Removal::Outcome::RemovedKeptCopyLeft;
    }
    return removal;
  }
  Disguise(&removal.error, *removing, name);
  // The product's name is free, because the original was moved to its "removing" name; the spare
  // can take it over whole.
  if (!FileManager::moveItem(*keep, path, &removal.leftError)) {
    Disguise(&removal.leftError, *keep, name);
    removal.outcome = Removal::Outcome::NotPutBack;
    return removal;
  }
  // What is left of the half-removed item is hidden; a later run removes it if this cannot.
  FileManager::removeItem(*removing);
  removal.outcome = Removal::Outcome::NotRemoved;
  return removal;
}

std::vector<Recovery> RecoverLeftovers(const std::vector<std::string>& folders, const std::string& xtensions,
                                       const std::string& productName) {
  std::vector<Recovery> found;
  for (const std::string& folder : folders) {
    const auto names = FileManager::contentsOfDirectory(folder);
    // A folder that cannot be listed is passed over and does not stop the others.
    if (!names) continue;
    std::vector<std::string> setAside;
    std::vector<std::string> doomed;
    for (const std::string& name : *names) {
      const std::string suffix = LeftoverSuffix(name, productName);
      // A "previous" item may be worth putting back and is held apart; the other two suffixes mark
      // unfinished work that can go.
      if (suffix == kPrevious) {
        setAside.push_back(folder + "/" + name);
      } else if (!suffix.empty()) {
        doomed.push_back(folder + "/" + name);
      }
    }
    if (setAside.empty() && doomed.empty()) continue;
    Recovery recovery;
    recovery.folder = folder;
    const std::string inPlace = folder + "/" + productName;
    // Looks at the disk anew at each call, as it is asked before and after putting a copy back.
    // "XTensions" counts too, since an update puts the new copy there even when the older one was
    // set aside in another folder.
    const auto loadableInPlace = [&] {
      return IsLoadableBundle(inPlace) || IsLoadableBundle(xtensions + "/" + productName);
    };
    if (!loadableInPlace()) {
      for (auto it = setAside.begin(); it != setAside.end(); ++it) {
        // Takes the first set-aside copy that is loadable; one attempt is made, then the loop
        // ends.
        if (!IsLoadableBundle(*it)) continue;
        // Something at the product's name that the host cannot load is no copy worth keeping over a whole one.
        if (FileManager::itemExists(inPlace)) {
          // Moved out of the way instead of deleted on the spot; it joins the items cleared at the
          // end.
          const auto removing = UnusedHiddenPath(inPlace, kRemoving);
          FileError error;
          if (!removing || !FileManager::moveItem(inPlace, *removing, &error)) {
            recovery.restoreError = error;
            break;
          }
          doomed.push_back(*removing);
        }
        FileError error;
        if (FileManager::moveItem(*it, inPlace, &error)) {
          recovery.restored = true;
          // The path no longer holds anything, so it must leave the list before the rest may join
          // the doomed. This makes the iterator invalid, which the break below allows for.
          setAside.erase(it);
        } else {
          Disguise(&error, *it, productName);
          recovery.restoreError = error;
        }
        break;
      }
    }
    // A set-aside copy is the user's last one until a loadable copy is in place.
    if (loadableInPlace()) doomed.insert(doomed.end(), setAside.begin(), setAside.end());
    for (const std::string& path : doomed) {
      FileError error;
      // Keeps the first error and goes on with the other items.
      if (!FileManager::removeItem(path, &error) && !recovery.cleanupError) {
        Disguise(&error, path, productName);
        recovery.cleanupError = error;
      }
    }
    // Added even when no copy was put back and no error arose; the caller then has nothing to
    // tell.
    found.push_back(std::move(recovery));
  }
  return found;
}

}  // namespace setup
