// The error of a failed file operation, in the manner of NSError in NSCocoaErrorDomain: a numeric code and a
// localised description ("“X” couldn’t be removed because you don’t have permission to access it.").
#pragma once

#include "platform/Api.h"

#include <string>

namespace platform::cocoa {

// The Cocoa error codes the file manager answers.
namespace FileErrorCode {
constexpr long NoSuchFile = 4;            // NSFileNoSuchFileError
constexpr long ReadUnknown = 256;         // NSFileReadUnknownError
constexpr long ReadNoPermission = 257;    // NSFileReadNoPermissionError
constexpr long ReadNoSuchFile = 260;      // NSFileReadNoSuchFileError
constexpr long WriteUnknown = 512;        // NSFileWriteUnknownError
constexpr long WriteNoPermission = 513;   // NSFileWriteNoPermissionError
constexpr long WriteFileExists = 516;     // NSFileWriteFileExistsError
constexpr long WriteOutOfSpace = 640;     // NSFileWriteOutOfSpaceError
constexpr long WriteVolumeReadOnly = 642; // NSFileWriteVolumeReadOnlyError
}  // namespace FileErrorCode

struct PLATFORM_API FileError {
    std::string domain = "NSCocoaErrorDomain";
    long code = 0;
    std::string localizedDescription;
    int posixError = 0;  // the errno value behind it, 0 for none
};

}  // namespace platform::cocoa
