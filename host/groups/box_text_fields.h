// The text fields of a box record (insets and the multiple-insets bit, columns and gutter, text angle and skew,
// vertical alignment, first baseline, text-path orientation and alignment): rendered from the item's text frame on
// copy and taken back into it on store, so that the record and the composer read the same values.
#pragma once

#include "host/model/item.h"
#include "sdk/box_record.h"

namespace host {

void RenderTextFields(const model::Item& item, BoxView& view);
void ApplyTextFields(model::Item& item, const BoxView& view);

}  // namespace host
