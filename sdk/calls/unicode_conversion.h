// The host's Unicode conversion component group (gXUnicodeConvFuncGrpH), by function number: a converter made for
// one conversion, used, and disposed of.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

// A converter of the host's; made by 0, disposed of by 2.
struct XUConverterRec;
using XUConverter = XUConverterRec*;

namespace xunicodeconv {
// A converter from UTF-16 into Mac OS Roman, the classic XTensions' local encoding: the settings (1, 1, 0, 1, 0, 0)
// (from Unicode, into the system's 8-bit encoding, no options). Other settings are refused (-50, no converter).
XT_HOSTCALL(gXUnicodeConvFuncGrpH, 0, CreateConverter, XTResult,
            (int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, XUConverter*))
// Converts `count` UTF-16 units into `out`, closed by a NUL: (converter, count, units, &length, out), the length the
// buffer's size before and the bytes written with the NUL after. -50 for a missing argument, -108 when the buffer
// is too small, -1 for a character the encoding lacks; the length is then 0.
XT_HOSTCALL(gXUnicodeConvFuncGrpH, 1, Convert, XTResult, (XUConverter, int32_t, const char16_t*, int32_t*, char*))
XT_HOSTCALL(gXUnicodeConvFuncGrpH, 2, DisposeConverter, XTResult, (XUConverter))
}  // namespace xunicodeconv
