// A layout's three names at the host boundary: its 16-bit document id (xtdoc 462), its 32-bit document value
// (xtdoc 3042) and its DocRef (xtdoc 3660). The id is the model's layout number; the value carries a tag in its
// high byte, so a call given an id where it takes a value (or the reverse) finds no document.
#pragma once

#include <cstdint>

#include "host/model/model.h"
#include "sdk/calls/documents.h"

struct XTDocRefRec {
  host::model::DocValue layout = host::model::kNoLayout;
};

namespace host {

inline constexpr int32_t kDocValueTag = 0x44000000;
inline constexpr int32_t kDocValueMask = 0x00FFFFFF;

// The document value of a layout; 0 for none.
int32_t DocValueOfLayout(model::DocValue layout);
// The layout a document value names in the current host's model, or null.
model::Layout* LayoutOfDocValue(int32_t value);
// The layout's reference, stable for the host's lifetime; null for none.
DocRef RefOfLayout(model::DocValue layout);
// The layout a reference names, or null (also once the layout is closed).
model::Layout* LayoutOfRef(DocRef ref);

}  // namespace host
