// The item's look as the classic box records carry it: skew, corners, background, frame and runaround, rendered
// into a copy and taken back from a store. Builds whose record lacks a field skip it.
#pragma once

#include "host/model/item.h"
#include "sdk/box_record.h"

namespace host {

void RenderItemLook(const model::Item& item, BoxView& view);
// Takes the look back from a stored record. A shape change is kept only among the rectangle-like box shapes (5-9,
// 12), which share one record form; other shapes change by the host's own commands.
void ApplyItemLook(const BoxView& view, model::Item& item);

}  // namespace host
