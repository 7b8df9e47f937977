// Pictures (xtpicture): a box's picture, its link status and the facts the host keeps of its file; and the
// picture-box test of xtinfo.
#pragma once

#include <cstdint>

#include "sdk/calls/files.h"
#include "sdk/fourcc.h"
#include "sdk/geometry.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

// The host's reference to a box's picture; owned by the host (never released by the caller), valid while the box
// keeps its picture.
struct XTPictureRefRec;
using XTPictureRef = XTPictureRefRec*;

// Link status codes of xtpicture 4322.
namespace picstatus {
inline constexpr int16_t kUpToDate = 0;
inline constexpr int16_t kMissing = 1;
inline constexpr int16_t kModified = 2;
inline constexpr int16_t kEmbedded = 7;
}  // namespace picstatus

// Source kinds of xtpicture 4302.
namespace picsource {
inline constexpr int16_t kFile = 1;
inline constexpr int16_t kEmbedded = 2;
inline constexpr int16_t kNoDiskFile = 3;
}  // namespace picsource

namespace xtpicture {
// Re-imports the picture of a picture box (box, flag: 1 in an update of all pictures, 0 for one); non-zero when
// the box has no picture.
XT_HOSTCALL(xtpicture, 888, ReimportPicture, XTResult, (boxid, uint8_t))
// The box's picture reference; non-zero (and null) for a box without a picture.
XT_HOSTCALL(xtpicture, 3515, GetPictureRef, XTResult, (boxid, XTPictureRef*))
// The picture's colour-space code, four bytes in memory order ("QRGB"); non-zero when the host cannot tell.
XT_HOSTCALL(xtpicture, 3979, GetColorSpace, XTResult, (XTPictureRef, FourCC*))
// True when the reference cannot be used for the facts that follow.
XT_HOSTCALL(xtpicture, 4070, IsReferenceUnusable, XTResult, (XTPictureRef, uint8_t*))
// The picture's resolution in dots per inch.
XT_HOSTCALL(xtpicture, 4073, GetResolution, XTResult, (XTPictureRef, double*))
// The picture file's type code ('JPEG', 'TIFF', 'PNGf' ...), most significant byte first.
XT_HOSTCALL(xtpicture, 4138, GetFileType, XTResult, (XTPictureRef, uint32_t*))
// The file's modification date in seconds since 1 January 1904 00:00 GMT.
XT_HOSTCALL(xtpicture, 4153, GetModificationDate, XTResult, (XTPictureRef, uint32_t*))
// A new file reference of the picture's file; the caller disposes of it (xtfile 3298).
XT_HOSTCALL(xtpicture, 4154, GetPictureFile, XTResult, (XTPictureRef, XTFileRef*))
// The picture's bounds in points at 100 %: top, left, bottom, right.
XT_HOSTCALL(xtpicture, 4264, GetPictureBounds, XTResult, (XTPictureRef, fixedrect*))
// The picture's source: a new host string naming it (the caller releases it) and its kind (picsource).
XT_HOSTCALL(xtpicture, 4302, GetPictureSource, XTResult, (boxid, QXStringRef*, int16_t*))
// The picture's link status (picstatus); the second argument is 1.
XT_HOSTCALL(xtpicture, 4322, GetPictureStatus, XTResult, (boxid, int16_t, int16_t*))
}  // namespace xtpicture

namespace xtinfo {
// True when the item is a picture box (a box or cell with picture content).
XT_HOSTCALL(xtinfo, 767, IsPictureBox, uint8_t, (boxid))
}  // namespace xtinfo
