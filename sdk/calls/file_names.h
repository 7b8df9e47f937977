// Names the classic helpers read of the host: a file's long name from its FSSpec (xtfile 3295) and a page's number
// as the host shows it (xtpage 3596).
#pragma once

#include <cstdint>

#include "platform/carbon/Files.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtfile {
// The file's name as its folder holds it, UTF-8 in a 256-byte C buffer (cut at a whole character); -43 when the
// file does not exist, -120 for an unknown folder, -50 for a missing argument (the buffer then holds "").
XT_HOSTCALL(xtfile, 3295, GetLongFileName, XTResult, (const platform::carbon::FSSpec*, char*))
}  // namespace xtfile

namespace xtpage {
// The page number (document value, page sequence number) as the host shows it, a new host string; -50 for a page
// the document lacks.
XT_HOSTCALL(xtpage, 3596, GetPageNumberText, XTResult, (int32_t, int16_t, QXStringRef*))
}  // namespace xtpage
