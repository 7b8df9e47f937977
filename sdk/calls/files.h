// Host file references (xtfile): made empty for a call that fills them, asked for their path, and disposed of.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

// The host's reference to a file; the caller disposes of it with xtfile 3298.
struct XTFileRefRec;
using XTFileRef = XTFileRefRec*;

namespace xtfile {
// A new empty file reference into the out argument; non-zero and null when none could be made.
XT_HOSTCALL(xtfile, 3297, NewFileRef, XTResult, (XTFileRef*))
// Disposes of a file reference; non-zero for null or anything that is not one.
XT_HOSTCALL(xtfile, 3298, DisposeFileRef, XTResult, (XTFileRef))
// The reference's POSIX path as a new host string the caller releases; an empty string for an empty reference.
XT_HOSTCALL(xtfile, 3736, GetFilePath, XTResult, (XTFileRef, QXStringRef*))
}  // namespace xtfile
