// Host strings: the string accessor component group (0x51534201), by function number counted from 0,
// and the length-prefixed string calls of xtnumstr.
#pragma once

#include <cstdint>

#include "sdk/fixed.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace qxstring {
// A host string from UTF-16 units (characters, count, 2).
XT_HOSTCALL(gQXAccessorStringFuncGrpH, 0, FromUnicode, XTResult, (const char16_t*, int32_t, int32_t, QXStringRef*))
// Releases a host string.
XT_HOSTCALL(gQXAccessorStringFuncGrpH, 3, Release, XTResult, (QXStringRef))
// Compares two host strings: 0 equal.
XT_HOSTCALL(gQXAccessorStringFuncGrpH, 4, Compare, int32_t, (QXStringRef, QXStringRef))
// Copies at most `capacity` UTF-16 units into the buffer; answers the number copied.
XT_HOSTCALL(gQXAccessorStringFuncGrpH, 12, CopyUnicode, int32_t, (QXStringRef, char16_t*, int32_t))
// The length in UTF-16 units.
XT_HOSTCALL(gQXAccessorStringFuncGrpH, 13, Length, int32_t, (QXStringRef))
// Answers 0 and sets the flag when the string is empty.
XT_HOSTCALL(gQXAccessorStringFuncGrpH, 14, TestEmpty, XTResult, (QXStringRef, uint8_t*))
// A host string from a length-prefixed string (address, 0, length, &string).
XT_HOSTCALL(gQXAccessorStringFuncGrpH, 19, FromStr255, XTResult, (const unsigned char*, int32_t, int32_t, QXStringRef*))
// A host string from the bytes of a UTF-8 C string (text, length, &string).
XT_HOSTCALL(gQXAccessorStringFuncGrpH, 20, FromCString, XTResult, (const char*, int32_t, QXStringRef*))
}  // namespace qxstring

namespace xtnumstr {
// Compares two length-prefixed strings byte for byte: 0 equal.
XT_HOSTCALL(xtnumstr, 838, CompareStr255, int32_t, (const unsigned char*, const unsigned char*))
// Copies a length-prefixed string (source, destination).
XT_HOSTCALL(xtnumstr, 839, CopyStr255, void, (const unsigned char*, unsigned char*))
// Appends a length-prefixed string to another (destination, source), cut at 255 bytes.
XT_HOSTCALL(xtnumstr, 841, AppendStr255, void, (unsigned char*, const unsigned char*))
// The length of a NUL-terminated string.
XT_HOSTCALL(xtnumstr, 852, CStringLength, int32_t, (const char*))
// The host's text of a value in a field unit (value, &string, unit, 0, &ok); the string is the caller's to release.
XT_HOSTCALL(xtnumstr, 3507, FixedToMeasureText, XTResult, (Fixed, QXStringRef*, int16_t, int32_t, uint8_t*))
// Parses a measurement text in a field unit (string, &value, unit, 0, 0, &ok); a text that does not parse leaves
// the value as it was and the flag clear.
XT_HOSTCALL(xtnumstr, 3508, MeasureTextToFixed, XTResult, (QXStringRef, Fixed*, int16_t, int32_t, int32_t, uint8_t*))
}  // namespace xtnumstr
