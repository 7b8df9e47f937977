// xtfile calls on the file reference of a picture: whether it names a place, its path, its size and type.
#pragma once

#include <cstdint>

#include "sdk/calls/files.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtfile {
// File information: (reference, &creator, &flags, &type code, &size in bytes); non-zero for a file that is not
// there.
XT_HOSTCALL(xtfile, 3334, GetFileInfo, XTResult, (XTFileRef, uint32_t*, uint32_t*, uint32_t*, uint32_t*))
// The reference's path as a new host string the caller releases (POSIX form in the modern builds).
XT_HOSTCALL(xtfile, 3530, GetFileRefPath, XTResult, (XTFileRef, QXStringRef*))
// Whether the reference names a place: its folder exists (the file itself may be gone).
XT_HOSTCALL(xtfile, 3532, FileRefExists, XTResult, (XTFileRef, uint8_t*))
}  // namespace xtfile

namespace xtfile {
// A new file reference for a path (host string, 0, 0, 0, &reference); the caller disposes of it (3298).
XT_HOSTCALL(xtfile, 3526, MakeFileRef, XTResult, (QXStringRef, int32_t, int32_t, int32_t, XTFileRef*))
}  // namespace xtfile
