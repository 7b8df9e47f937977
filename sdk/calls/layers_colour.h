// Entries of the Layers XTension ('QLYI') and the colour-management XTension ('XCLU') group, by position from 0.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

// The colour profiles of a picture box: two host strings the caller releases (either may be null) and flags.
struct cmprofilerec {
  QXStringRef firstName = nullptr;
  QXStringRef secondName = nullptr;
  uint8_t flags = 0;  // bit value 4: the second name applies, shown with "+"
};

namespace layersxt {
// The id of the layer the box is on.
XT_HOSTCALL(gLayerUIFunc1Hndl, 20, GetBoxLayer, XTResult, (boxid, int16_t*))
// The name of a layer of the document (value) as a new host string the caller releases.
XT_HOSTCALL(gLayerUIFunc1Hndl, 41, GetLayerName, XTResult, (int32_t, int16_t, QXStringRef*))
}  // namespace layersxt

namespace colourxt {
// The box's colour profiles.
XT_HOSTCALL(gCMFuncGroupH, 5, GetBoxProfiles, XTResult, (boxid, cmprofilerec*))
}  // namespace colourxt
