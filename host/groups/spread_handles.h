// Spread handles (xtpage 864): owned by the host, one per layout and spread, never released by the caller.
#pragma once

#include "host/model/model.h"
#include "sdk/calls/item_walk_back.h"

struct XTSpreadRec {
  host::model::DocValue layout = host::model::kNoLayout;
  int spread = 0;
};

namespace host {

// The spread a handle names; null for anything the host did not hand out.
const XTSpreadRec* SpreadOfHandle(XTSpreadHandle handle);

}  // namespace host
