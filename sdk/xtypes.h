// Basic values that cross the host boundary.
#pragma once

#include <cstdint>

// The host's item identifier: 64-bit in the modern records, narrowed to 32 bits in the classic ones.
// 0 or less: no item.
using boxid = int64_t;

// A 16-bit host result: 0 on success.
using XTResult = int16_t;

// The answer of an activation or set-up step.
using XTError = int32_t;
inline constexpr XTError kXTNoErr = 0;
inline constexpr XTError kXTRefused = 0x51000401;

// An opaque host memory block that the host sizes and the caller disposes.
struct XTHandleRec;
using XTHandle = XTHandleRec*;

// The host's string object, made for one call and released (string accessor group, function 3).
struct QXString;
using QXStringRef = QXString*;

// A length-prefixed string of at most 255 bytes.
using Str255 = unsigned char[256];
