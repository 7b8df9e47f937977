// The calls of the classic picture information beyond the picture group: the picture file's volume and folder, its
// File Manager references, a file reference for a name in a folder, and the host's EPS information record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/carbon/Files.h"
#include "sdk/calls/files.h"
#include "sdk/calls/string_objects.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtfile {
// The volume of the file (reference, &volume).
XT_HOSTCALL(xtfile, 3302, GetFileVolume, XTResult, (XTFileRef, int16_t*))
// The directory id of the folder that holds the file (reference, &id).
XT_HOSTCALL(xtfile, 3304, GetFileFolderId, XTResult, (XTFileRef, int32_t*))
// The file reference can be read (reference, &flag): the file is there and is a regular file.
XT_HOSTCALL(xtfile, 3524, IsFileRefReadable, XTResult, (XTFileRef, uint8_t*))
// The File Manager reference of the file (reference, &FSRef); non-zero for a file that is not there.
XT_HOSTCALL(xtfile, 3519, GetFileFSRef, XTResult, (XTFileRef, platform::carbon::FSRef*))
// The FSRef names a file that can be read (&FSRef, &flag).
XT_HOSTCALL(xtfile, 3518, IsFSRefReadable, XTResult, (const platform::carbon::FSRef*, uint8_t*))
// The FSSpec of a name in a folder (volume, folder id, NUL-terminated name, &FSSpec): the name is one path
// component; with volume 0 and folder 0 it is a full colon-separated path ("Volume:Folder:File", a folder ending in
// ':'). fnfErr, with the FSSpec filled, when the item is not there.
XT_HOSTCALL(xtfile, 3331, MakeFSSpec, XTResult, (int16_t, int32_t, const char*, platform::carbon::FSSpec*))
// Reduces a path to its last component, in place (mutable string).
XT_HOSTCALL(xtfile, 4939, ReducePathToName, XTResult, (QXMutableStringRef))
}  // namespace xtfile

// The host's EPS information record: 908 bytes, fields in host byte order.
namespace epsinfo {
inline constexpr std::size_t kSize = 908;
inline constexpr std::size_t kFlags = 0;          // u16: 0x40 plates (CMYK), 0x80 plates (multichannel)
inline constexpr std::size_t kPostScriptOffset = 4;
inline constexpr std::size_t kPostScriptLength = 8;
inline constexpr std::size_t kTIFFPreviewOffset = 12;
inline constexpr std::size_t kTIFFPreviewLength = 16;
inline constexpr std::size_t kBoxLeft = 20, kBoxBottom = 24, kBoxRight = 28, kBoxTop = 32;  // i32 whole points
inline constexpr std::size_t kFontNames = 36;      // u32 handle id: consecutive length-prefixed names
inline constexpr std::size_t kColourNames = 40;    // u32 string-array id
inline constexpr uint16_t kPlatesCMYK = 0x40;
inline constexpr uint16_t kPlatesMultichannel = 0x80;
// What 4893 gathers.
inline constexpr int16_t kGatherAll = 263;
}  // namespace epsinfo

namespace xtdocmeasure {
// The EPS information of the box's picture (box, what, record of 908 bytes, &flag: non-zero when there is none).
XT_HOSTCALL(xtdocmeasure, 4893, GetEPSInfo, XTResult, (boxid, int16_t, uint8_t*, uint8_t*))
// Releases what a filled EPS information record holds (record).
XT_HOSTCALL(xtdocmeasure, 4445, ReleaseEPSInfo, XTResult, (uint8_t*))
}  // namespace xtdocmeasure

namespace xtmemory {
// Clears memory (pointer, byte count).
XT_HOSTCALL(xtmemory, 823, ClearMemory, void, (void*, int32_t))
}  // namespace xtmemory

namespace layersxt {
// The name of a layer (document reference, layer id, &name) as a new host string the caller releases.
XT_HOSTCALL(gLayerUIFunc1Hndl, 5, GetLayerNameClassic, XTResult, (int32_t, int16_t, QXStringRef*))
}  // namespace layersxt

// The older hosts' EPS name lists of a box's picture (1 fonts, 2 colours): a handle of consecutive length-prefixed
// names, the caller's to release. Host 7 answers 525, host 6 619.
namespace xteps {
XT_HOSTCALL(xteps, 525, GetEPSNameList, XTResult, (boxid, int16_t, XTHandle*))
XT_HOSTCALL(xteps, 619, GetEPSNameListHost6, XTResult, (boxid, int16_t, XTHandle*))
}  // namespace xteps
