// xtfile: the classic preferences file, kept in the host's preferences folder and reached by name. A reference is
// a small number; -1 is none. Reads and writes take an offset; what is written reaches the disk, whole and at once,
// when the file is closed.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

using XTPrefsFileRef = int16_t;
inline constexpr XTPrefsFileRef kNoPrefsFile = -1;

namespace xtfile {
// Closes the file (reference, 1), writing what changed. 0 or the write's error.
XT_HOSTCALL(xtfile, 2795, ClosePreferencesFile, XTResult, (XTPrefsFileRef, int32_t))
// Opens the named file of the host's preferences folder (name, 1, 3, &reference); -43 when there is none.
XT_HOSTCALL(xtfile, 4916, OpenPreferencesFile, XTResult, (QXStringRef, int32_t, int32_t, XTPrefsFileRef*))
// Creates the named file, empty (an existing file is left as it is).
XT_HOSTCALL(xtfile, 4917, CreatePreferencesFile, XTResult, (QXStringRef))
// The file's length in bytes.
XT_HOSTCALL(xtfile, 4918, GetPreferencesFileLength, XTResult, (XTPrefsFileRef, int32_t*))
// Reads up to *count bytes from the offset; *count becomes what was read (fewer at the end: -39).
XT_HOSTCALL(xtfile, 4919, ReadPreferencesFile, XTResult, (XTPrefsFileRef, int32_t, int32_t*, void*))
// Writes *count bytes at the offset, growing the file as needed.
XT_HOSTCALL(xtfile, 4920, WritePreferencesFile, XTResult, (XTPrefsFileRef, int32_t, int32_t*, const void*))
// Cuts or grows (with zeros) the file to the length.
XT_HOSTCALL(xtfile, 4921, SetPreferencesFileLength, XTResult, (XTPrefsFileRef, int32_t))
}  // namespace xtfile
