// File metadata (MDItem): the content-change date, creation date and size of a file, read from the file system.
// Tests and the shell may give a path simulated facts, which then answer instead of the file system; with
// $TALLISK_FILE_DATE set to a number of seconds since 1970, every file's dates are that date.
#pragma once

#include "platform/Api.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform::cocoa {

struct FileFacts {
    std::optional<double> contentChangeDate;  // kMDItemFSContentChangeDate, seconds since 1970
    std::optional<double> creationDate;       // kMDItemFSCreationDate
    std::optional<int64_t> size;              // kMDItemFSSize
};

class PLATFORM_API FileMetadata {
public:
    // The facts of an existing file or folder; nothing for a missing path or "". A file system without creation
    // times gives the modification time as the creation date.
    static std::optional<FileFacts> factsForPath(const std::string& path);

    static void setSimulatedFacts(const std::string& path, const FileFacts& facts);
    static void clearSimulatedFacts();
};

}  // namespace platform::cocoa
