// xtfilter calls on pictures: the PNG export filter, a box's preview exported through it, and importing a file
// into a picture box.
#pragma once

#include <cstdint>

#include "sdk/calls/files.h"
#include "sdk/calls/uris.h"
#include "sdk/fourcc.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtfilter {
// The export filter of a type ('PNGf', &filter id); the id is 0 when there is none.
XT_HOSTCALL(xtfilter, 2813, GetExportFilter, XTResult, (uint32_t, int32_t*))
// Exports the picture box's preview (box, file reference, 'PNGf', filter id, 0, 0, 0).
XT_HOSTCALL(xtfilter, 2740, ExportBoxPicture, XTResult, (boxid, XTFileRef, uint32_t, int32_t, int32_t, int32_t, int32_t))
// Imports the file of a URI into the picture box (box, URI, 0, 0, &value).
XT_HOSTCALL(xtfilter, 6008, ImportPicture, XTResult, (boxid, XTURI, int32_t, int32_t, int16_t*))
}  // namespace xtfilter
