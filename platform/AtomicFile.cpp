// Atomic writes through a temporary file and a rename, and bounded whole-file reads.
#include "platform/AtomicFile.h"

#include "platform/FaultInjection.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Returns false in all cases, so a caller can store the error and leave in one statement.
bool fail(int* error, int value)
{
    if (error)
        *error = value;
    return false;
}

// A write may accept fewer bytes than asked, so the loop drops the accepted part and goes on with
// the rest; an interrupted call is simply repeated.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool AtomicFile::write(const std::string& path, std::string_view bytes, int* error)
{
    if (auto injected = FaultInjection::check(FaultPoint::WriteFile))
        return fail(error, *injected);
    if (path.empty() || path.back() == '/')
        return fail(error, EINVAL);
    std::size_t slash = path.rfind('/');
    // The temporary file shares the target's folder because a rename cannot cross file systems.
    // "/a/b.txt" gives "/a/.b.txt.tmp.XXXXXX", and a bare "b.txt" uses "./".
    std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string pattern = folder + (folder.back() == '/' ? "" : "/") + "." + name + ".tmp.XXXXXX";
    // mkstemp replaces the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return fail(error, errno);
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(fd, existing.st_mode & 07777);
    // Synced before the rename, so the new name is not given to data that has yet to reach the
    // disk.
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved now because close and unlink can overwrite errno. A close error is taken only when the
    // writing succeeded, so the first failure is the one reported.
    int writeError = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        ::unlink(temporary.data());
        return fail(error, writeError);
    }
    if (::rename(temporary.data(), path.c_str()) != 0) {
        int renameError = errno;
        ::unlink(temporary.data());
        return fail(error, renameError);
    }
    return true;
}

bool AtomicFile::read(const std::string& path, std::string& bytes, std::size_t maximumSize)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // Checked on the open descriptor, so the checks concern the same file that is then read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > maximumSize) {
        ::close(fd);
        return false;
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        // The limit is tested again because the file can grow after fstat.
        if (content.size() + static_cast<std::size_t>(got) > maximumSize) {
            ::close(fd);
            return false;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // Set only on success; on failure the caller's string is unchanged.
    bytes = std::move(content);
    return true;
}

}  // namespace platform
