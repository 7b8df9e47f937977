// File-manager operations over POSIX calls; removal and copy walk folders by descriptor and never follow links.
#include "platform/cocoa/FileManager.h"

#include "platform/FaultInjection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::cocoa {

namespace {

// A lone "/" is kept so that the root stays a path: "a//" gives "a", "//" gives "/", and an empty
// path stays empty.
std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// "/a/b/" gives "b" and "b" gives itself. The root gives an empty name, which isPlainName then
// refuses.
std::string lastComponent(const std::string& path)
{
    std::string clean = withoutTrailingSlashes(path);
    std::size_t slash = clean.rfind('/');
    return slash == std::string::npos ? clean : clean.substr(slash + 1);
}

// "/a/b/" gives "/a", "/a" gives "/", and a bare "b" gives ".", the current folder. The root is
// its own parent, which ends the recursion in createDirectory.
std::string parentOf(const std::string& path)
{
    std::string clean = withoutTrailingSlashes(path);
    std::size_t slash = clean.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return clean.substr(0, slash);
}

std::string inQuotes(const std::string& name)
{
    return "\u201C" + name + "\u201D";
}

// The answer is false in every case, so that a failing operation can return this call directly.
// With a null error the details are dropped.
bool report(FileError* error, long code, std::string description, int posixError)
{
    if (error) {
        error->domain = "NSCocoaErrorDomain";
        error->code = code;
        error->localizedDescription = std::move(description);
        error->posixError = posixError;
    }
    return false;
}

// ENOTDIR counts as a missing item, since a path that runs through a plain file leads to nothing.
bool removalFailed(FileError* error, const std::string& path, int posixError)
{
    std::string name = inQuotes(lastComponent(path));
    switch (posixError) {
    case ENOENT:
    case ENOTDIR:
        return report(error, FileErrorCode::NoSuchFile,
            name + " couldn\u2019t be removed because it doesn\u2019t exist.", posixError);
    case EACCES:
    case EPERM:
        return report(error, FileErrorCode::WriteNoPermission,
            name + " couldn\u2019t be removed because you don\u2019t have permission to access it.", posixError);
    case EROFS:
        return report(error, FileErrorCode::WriteVolumeReadOnly,
            name + " couldn\u2019t be removed because the volume is read only.", posixError);
    default:
        return report(error, FileErrorCode::WriteUnknown, name + " couldn\u2019t be removed.", posixError);
    }
}

// The verb is a past participle that completes "couldn’t be", such as "copied". ENOENT is told as
// a missing source, so a caller that finds the destination's folder missing has to pass another
// value.
bool transferFailed(FileError* error, const char* verb, const std::string& source, const std::string& destination,
    int posixError)
{
    std::string name = inQuotes(lastComponent(source));
    std::string folder = inQuotes(lastComponent(parentOf(destination)));
    std::string did = std::string(" couldn\u2019t be ") + verb;
    switch (posixError) {
    case ENOENT:
        return report(error, FileErrorCode::ReadNoSuchFile,
            "The file " + name + " couldn\u2019t be opened because there is no such file.", posixError);
    case EEXIST:
        return report(error, FileErrorCode::WriteFileExists,
            name + did + " to " + folder + " because an item with the same name already exists.", posixError);
    case EACCES:
    case EPERM:
        return report(error, FileErrorCode::WriteNoPermission,
            name + did + " because you don\u2019t have permission to access " + folder + ".", posixError);
    case ENOSPC:
    case EDQUOT:
        return report(error, FileErrorCode::WriteOutOfSpace,
            name + did + " because there isn\u2019t enough space.", posixError);
    case EROFS:
        return report(error, FileErrorCode::WriteVolumeReadOnly,
            name + did + " because the volume is read only.", posixError);
    default:
        return report(error, FileErrorCode::WriteUnknown, name + did + " to " + folder + ".", posixError);
    }
}

// The path is the item that was to be made. Its last component and its parent's name go into the
// text, so "/a/b" speaks of “b” in the folder “a”.
bool creationFailed(FileError* error, const std::string& path, int posixError)
{
    std::string name = inQuotes(lastComponent(path));
    std::string folder = inQuotes(lastComponent(parentOf(path)));
    switch (posixError) {
    case EEXIST:
        return report(error, FileErrorCode::WriteFileExists,
            "The file " + name + " couldn\u2019t be saved in the folder " + folder
                + " because a file with the same name already exists.",
            posixError);
    case ENOENT:
    case ENOTDIR:
        return report(error, FileErrorCode::NoSuchFile, "The folder " + folder + " doesn\u2019t exist.", posixError);
    case EACCES:
    case EPERM:
        return report(error, FileErrorCode::WriteNoPermission,
            "You don\u2019t have permission to save the file " + name + " in the folder " + folder + ".", posixError);
    case ENOSPC:
    case EDQUOT:
        return report(error, FileErrorCode::WriteOutOfSpace,
            "The file " + name + " couldn\u2019t be saved because there isn\u2019t enough space.", posixError);
    case EROFS:
        return report(error, FileErrorCode::WriteVolumeReadOnly,
            "The file " + name + " couldn\u2019t be saved because the volume is read only.", posixError);
    default:
        return report(error, FileErrorCode::WriteUnknown,
            "The file " + name + " couldn\u2019t be saved in the folder " + folder + ".", posixError);
    }
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using Dir = std::unique_ptr<DIR, DirCloser>;

// The entry names of the open folder `fd` (which stays open), or errno.
int listNames(int fd, std::vector<std::string>& names)
{
    // closedir closes the descriptor that the stream was opened on, so the stream gets a duplicate
    // and the caller can go on using fd. Both share one read position, hence the rewind before
    // reading.
    int copy = ::dup(fd);
    if (copy < 0)
        return errno;
    Dir dir(::fdopendir(copy));
    if (!dir) {
        // close may change errno, so the value is kept first. The copy has to be closed by hand
        // because no stream took it over.
        int error = errno;
        ::close(copy);
        return error;
    }
    ::rewinddir(dir.get());
    // readdir answers null both at the end and on an error, and only errno tells them apart. It is
    // cleared again after each entry because storing the name may have set it.
    errno = 0;
    while (dirent* entry = ::readdir(dir.get())) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
        errno = 0;
    }
    if (errno != 0)
        return errno;
    // The file system gives names in no fixed order. Sorting them by bytes makes listings, and the
    // order of copying and removing, repeatable.
    std::sort(names.begin(), names.end());
    return 0;
}

// Removes the entry `name` of the folder `parent`, a folder with its contents; links are not followed.
int removeAt(int parent, const std::string& name)
{
    struct stat info {};
    // A link is examined as itself, so a link to a folder takes the unlink branch below and its
    // target stays untouched.
    if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode)) {
        // The injected errno stands in for a failed unlink. Folders don't check this point
        // themselves, but meet it through the entries inside them.
        if (auto injected = FaultInjection::check(FaultPoint::RemoveEntry))
            return *injected;
        return ::unlinkat(parent, name.c_str(), 0) == 0 ? 0 : errno;
    }
    // If a link takes the folder's place after the check above, O_NOFOLLOW makes the open fail
    // instead of leading the removal into the link's target.
    int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    std::vector<std::string> names;
    int error = listNames(fd, names);
    // The first failure ends the walk, and siblings removed before it stay removed. A failed
    // listing stops here before any child is touched, even if some names were read. Each level of
    // nesting holds one descriptor open.
    for (const std::string& child : names) {
        if (error != 0)
            break;
        error = removeAt(fd, child);
    }
    ::close(fd);
    if (error != 0)
        return error;
    // AT_REMOVEDIR takes only an empty folder, so this has to come after the children.
    return ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

int copyFileContents(int from, int to)
{
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        // write may take fewer bytes than offered. If 65536 were read and the first write takes
        // 40000, the next one offers the remaining 25536 from buffer + 40000.
        for (ssize_t done = 0; done < got;) {
            ssize_t put = ::write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return errno;
            done += put;
        }
    }
}

// Copies the entry `name` of `fromParent` to the new entry `newName` of `toParent`; links stay links.
int copyAt(int fromParent, const std::string& name, int toParent, const std::string& newName)
{
    struct stat info {};
    if (::fstatat(fromParent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    // The times are noted before the source is read, since reading may move its access time.
    struct timespec times[2] = {info.st_atim, info.st_mtim};
    if (S_ISLNK(info.st_mode)) {
        // Some file systems report a size of 0 for a link, so there is room for at least 255
        // bytes. The extra byte is for the null, which readlinkat doesn't write: a size of 300
        // gives a buffer of 301.
        std::vector<char> target(static_cast<std::size_t>(std::max<off_t>(info.st_size, 255)) + 1);
        ssize_t length = ::readlinkat(fromParent, name.c_str(), target.data(), target.size() - 1);
        if (length < 0)
            return errno;
        target[static_cast<std::size_t>(length)] = '\0';
        // The target's text is copied as it stands, so a relative link is resolved from its new
        // folder.
        return ::symlinkat(target.data(), toParent, newName.c_str()) == 0 ? 0 : errno;
    }
    if (S_ISREG(info.st_mode)) {
        int from = ::openat(fromParent, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (from < 0)
            return errno;
        // O_EXCL refuses a name that is already taken, with EEXIST, so an existing file is neither
        // opened nor cut short.
        int to = ::openat(toParent, newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
            info.st_mode & 07777);
        if (to < 0) {
            int error = errno;
            ::close(from);
            return error;
        }
        int error = copyFileContents(from, to);
        // Mode and times come after the contents: the umask may have narrowed the mode at
        // creation, and each write moves the modification time.
        if (error == 0) {
            ::fchmod(to, info.st_mode & 07777);
            ::futimens(to, times);
        }
        ::close(from);
        // close can be the first call to report a failed write, so its result counts, but it
        // doesn't replace an earlier error.
        if (::close(to) != 0 && error == 0)
            error = errno;
        return error;
    }
    // Pipes, sockets and devices are refused before any open, which could block on a pipe. One of
    // them inside a folder fails the copy of the whole folder.
    if (!S_ISDIR(info.st_mode))
        return ENOTSUP;
    int from = ::openat(fromParent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (from < 0)
        return errno;
    std::vector<std::string> names;
    // The names are read before the new folder is made, so a copy placed directly inside its
    // source doesn't find itself in this list.
    int error = listNames(from, names);
    // The folder starts as 0700 so that its children can be written even when the source's mode
    // is, say, 0555. The real mode follows once they are in place.
    if (error == 0 && ::mkdirat(toParent, newName.c_str(), 0700) != 0)
        error = errno;
    int to = -1;
    if (error == 0) {
        to = ::openat(toParent, newName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (to < 0)
            error = errno;
    }
    for (const std::string& child : names) {
        if (error != 0)
            break;
        error = copyAt(from, child, to, child);
    }
    // Adding children moves the folder's modification time, so the source's times are set last.
    if (to >= 0) {
        ::fchmod(to, info.st_mode & 07777);
        ::futimens(to, times);
        ::close(to);
    }
    ::close(from);
    return error;
}

// An open descriptor of the folder that holds the path, or -1 with errno set.
int openParent(const std::string& path)
{
    // Links on the way to the parent are followed. Only the last component gets the no-follow
    // treatment, in removeAt and copyAt.
    return ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// "." and ".." would name the folder itself or the one above it instead of an entry in it, so
// "a/.." is refused.
bool isPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name != "/";
}

}  // namespace

// stat follows links, so a link whose target is gone counts as missing. The optional isDirectory
// is set on either answer.
bool FileManager::fileExists(const std::string& path, bool* isDirectory)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        if (isDirectory)
            *isDirectory = false;
        return false;
    }
    if (isDirectory)
        *isDirectory = S_ISDIR(info.st_mode);
    return true;
}

// Unlike fileExists, this finds a link whose target is gone. Copy and move depend on that to
// notice a destination name taken by such a link.
bool FileManager::itemExists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

bool FileManager::isSymbolicLink(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool FileManager::createDirectory(const std::string& path, bool withIntermediates, FileError* error)
{
    // Missing parents are made through this same method, so the fault point is checked once for
    // each level.
    if (auto injected = FaultInjection::check(FaultPoint::CreateDirectory))
        return creationFailed(error, path, *injected);
    if (path.empty())
        return creationFailed(error, path, ENOENT);
    std::string clean = withoutTrailingSlashes(path);
    if (!withIntermediates)
        return ::mkdir(clean.c_str(), 0755) == 0 ? true : creationFailed(error, clean, errno);
    bool isDirectory = false;
    // With intermediates, a folder that already exists is a success. Without them, mkdir above
    // reports it as EEXIST.
    if (fileExists(clean, &isDirectory))
        return isDirectory ? true : creationFailed(error, clean, EEXIST);
    std::string parent = parentOf(clean);
    // With only "/a" present, "/a/b/c" makes "/a/b" first and then itself. The inner call has
    // already filled in the error when it fails. Parents made before a failure are left in place.
    if (parent != clean && !fileExists(parent) && !createDirectory(parent, true, error))
        return false;
    if (::mkdir(clean.c_str(), 0755) == 0)
        return true;
    int failure = errno;
    // Another process may have made the folder since the check above, and that is as good as
    // making it here. The errno was saved first because fileExists can change it.
    if (failure == EEXIST && fileExists(clean, &isDirectory) && isDirectory)
        return true;
    return creationFailed(error, clean, failure);
}

bool FileManager::removeItem(const std::string& path, FileError* error)
{
    if (auto injected = FaultInjection::check(FaultPoint::Remove))
        return removalFailed(error, path, *injected);
    // Trailing slashes are dropped here, so "link/" removes the link and not the folder it points
    // to.
    std::string name = lastComponent(path);
    if (path.empty() || !isPlainName(name))
        return removalFailed(error, path, path.empty() ? ENOENT : EINVAL);
    int parent = openParent(path);
    if (parent < 0)
        return removalFailed(error, path, errno);
    // A failure partway leaves the folder in place with some of its contents gone.
    int failure = removeAt(parent, name);
    ::close(parent);
    return failure == 0 ? true : removalFailed(error, path, failure);
}

bool FileManager::copyItem(const std::string& source, const std::string& destination, FileError* error)
{
    if (auto injected = FaultInjection::check(FaultPoint::Copy))
        return transferFailed(error, "copied", source, destination, *injected);
    std::string name = lastComponent(source);
    std::string newName = lastComponent(destination);
    if (!isPlainName(name) || !isPlainName(newName))
        return transferFailed(error, "copied", source, destination, source.empty() ? ENOENT : EINVAL);
    if (!itemExists(source))
        return transferFailed(error, "copied", source, destination, ENOENT);
    // This check gives an early answer. An item that appears later is still refused by the
    // exclusive creation in copyAt.
    if (itemExists(destination))
        return transferFailed(error, "copied", source, destination, EEXIST);
    int from = openParent(source);
    if (from < 0)
        return transferFailed(error, "copied", source, destination, errno);
    int to = openParent(destination);
    if (to < 0) {
        int failure = errno;
        ::close(from);
        // ENOENT would be reported as a missing source, which was found above. ENOTDIR falls to
        // the general text, which names the destination's folder.
        return transferFailed(error, "copied", source, destination, failure == ENOENT ? ENOTDIR : failure);
    }
    int failure = copyAt(from, name, to, newName);
    // A half-made copy is cleared away, and the first failure is the one reported. After EEXIST
    // nothing is removed, since the item at the destination may be somebody else's.
    if (failure != 0 && failure != EEXIST)
        removeAt(to, newName);
    ::close(from);
    ::close(to);
    return failure == 0 ? true : transferFailed(error, "copied", source, destination, failure);
}

bool FileManager::moveItem(const std::string& source, const std::string& destination, FileError* error)
{
    if (auto injected = FaultInjection::check(FaultPoint::Move))
        return transferFailed(error, "moved", source, destination, *injected);
    if (!isPlainName(lastComponent(source)) || !isPlainName(lastComponent(destination)))
        return transferFailed(error, "moved", source, destination, EINVAL);
    if (!itemExists(source))
        return transferFailed(error, "moved", source, destination, ENOENT);
    // rename would silently replace an existing file, so a taken name has to be refused
    // beforehand.
    if (itemExists(destination))
        return transferFailed(error, "moved", source, destination, EEXIST);
    if (::rename(source.c_str(), destination.c_str()) == 0)
        return true;
    int failure = errno;
    // EXDEV means that the two paths lie on different file systems, where rename cannot work. Only
    // then is the move done as a copy and a removal.
    if (failure != EXDEV)
        return transferFailed(error, "moved", source, destination, failure);
    if (!copyItem(source, destination, error))
        return false;
    // The source goes only after a complete copy. If its removal fails, the answer is false with
    // the removal's error, and the copy stays at the destination.
    return removeItem(source, error);
}

std::optional<std::vector<std::string>> FileManager::contentsOfDirectory(const std::string& path, FileError* error)
{
    // There is no O_NOFOLLOW here, so a link to a folder lists the folder it points to.
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // Building the strings below may change errno, so it is saved first.
        int failure = errno;
        std::string name = inQuotes(lastComponent(path));
        if (failure == ENOENT || failure == ENOTDIR)
            report(error, FileErrorCode::ReadNoSuchFile,
                "The folder " + name + " doesn\u2019t exist.", failure);
        else if (failure == EACCES || failure == EPERM)
            report(error, FileErrorCode::ReadNoPermission,
                "The folder " + name
                    + " couldn\u2019t be opened because you don\u2019t have permission to see its contents.",
                failure);
        else
            report(error, FileErrorCode::ReadUnknown, "The folder " + name + " couldn\u2019t be opened.", failure);
        return std::nullopt;
    }
    std::vector<std::string> names;
    int failure = listNames(fd, names);
    ::close(fd);
    // Names read before the failure are thrown away, so a caller gets the whole listing or
    // nothing. An empty folder gives an empty list.
    if (failure != 0) {
        report(error, FileErrorCode::ReadUnknown,
            "The folder " + inQuotes(lastComponent(path)) + " couldn\u2019t be opened.", failure);
        return std::nullopt;
    }
    return names;
}

}  // namespace platform::cocoa
