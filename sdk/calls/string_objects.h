// The host's mutable strings and string arrays (component groups): a mutable copy of a host string that calls such
// as xtfile 4939 change in place, and the read-only string arrays that host records name by id.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

struct QXMutableString;
using QXMutableStringRef = QXMutableString*;

namespace qxmutable {
// A new mutable copy of a host string (source, &copy); the caller releases it (function 4).
XT_HOSTCALL(gQXMutableStringFuncGrpH, 2, Copy, XTResult, (QXStringRef, QXMutableStringRef*))
// Releases a mutable string.
XT_HOSTCALL(gQXMutableStringFuncGrpH, 4, Release, XTResult, (QXMutableStringRef))
// The mutable string's text as a host string that stays the mutable string's own (not released by the caller).
XT_HOSTCALL(gQXMutableStringFuncGrpH, 31, Text, QXStringRef, (QXMutableStringRef))
}  // namespace qxmutable

namespace qxstringarray {
// The number of strings in the array with this id (array, &count); non-zero for an unknown array.
XT_HOSTCALL(gQXStringArrayFuncGrpH, 3, Count, XTResult, (uint32_t, int32_t*))
// The string at an index from 0 (array, index, &string) as a new host string the caller releases.
XT_HOSTCALL(gQXStringArrayFuncGrpH, 5, StringAt, XTResult, (uint32_t, int32_t, QXStringRef*))
}  // namespace qxstringarray
