// Writing a file atomically: the bytes go to a temporary file beside the target, which then replaces the target by
// a rename, so a reader sees the old file or the new one, never a part.
#pragma once

#include "platform/Api.h"

#include <string>
#include <string_view>

namespace platform {

class PLATFORM_API AtomicFile {
public:
    // Writes `bytes` as the file at `path` (mode 0600 for a new file; an existing file keeps its mode). False, with
    // the errno value in `error` when given, when anything fails; the target is then unchanged.
    static bool write(const std::string& path, std::string_view bytes, int* error = nullptr);

    // The whole content of a regular file of at most `maximumSize` bytes; false when it cannot be read or is larger.
    static bool read(const std::string& path, std::string& bytes, std::size_t maximumSize);
};

}  // namespace platform
