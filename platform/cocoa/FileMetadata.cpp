/*
 * Answers questions about a file's dates and size from three sources in a fixed order. Facts set
 * for that exact path string win and are returned unchanged; otherwise the file system is asked,
 * and only then does a valid date from the environment replace both dates. The simulated facts
 * live in one process-wide map, so they stay in force until they are cleared.
 */
#include "platform/cocoa/FileMetadata.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

namespace platform::cocoa {

namespace {

std::map<std::string, FileFacts>& Simulated()
{
    static std::map<std::string, FileFacts> facts;
    return facts;
}

double Seconds(const struct statx_timestamp& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// $TALLISK_FILE_DATE, seconds since 1970, when it is a number: the date of every file, so that scripted runs print
// the same dates on every checkout.
std::optional<double> FixedFileDate()
{
    // The variable is read afresh on each call. The whole text must be one finite number: "12x"
    // leaves text behind the number, and "inf" is not finite, so both count as unset.
    const char* text = std::getenv("TALLISK_FILE_DATE");
    if (text == nullptr || *text == '\0')
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0' || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace

std::optional<FileFacts> FileMetadata::factsForPath(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    if (auto it = Simulated().find(path); it != Simulated().end())
        return it->second;
    struct statx st {};
    // Flags of 0 make statx follow a symbolic link, so the facts are those of its target.
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_MTIME | STATX_BTIME | STATX_SIZE, &st) != 0)
        return std::nullopt;
    FileFacts facts;
    // The mask tells which fields the file system really filled in; a field without its bit stays
    // empty instead of reading as 0.
    if (st.stx_mask & STATX_MTIME)
        facts.contentChangeDate = Seconds(st.stx_mtime);
    facts.creationDate = (st.stx_mask & STATX_BTIME) ? std::optional<double>(Seconds(st.stx_btime))
                                                     : facts.contentChangeDate;
    if (st.stx_mask & STATX_SIZE)
        facts.size = static_cast<int64_t>(st.stx_size);
    if (const auto date = FixedFileDate()) {
        facts.contentChangeDate = date;
        facts.creationDate = date;
    }
    return facts;
}

void FileMetadata::setSimulatedFacts(const std::string& path, const FileFacts& facts) { Simulated()[path] = facts; }

void FileMetadata::clearSimulatedFacts() { Simulated().clear(); }

}  // namespace platform::cocoa
