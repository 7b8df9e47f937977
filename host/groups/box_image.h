// Box records (BOX) as the host hands them out: rendered from the item model on copy (xtxtbox 3008), applied to
// it on store (3010) and disposed of (3009). Every byte the host does not render round-trips through the item's
// kept record image. For shapes 3, 4, 10 and 11 the bounds field names a shape-data block made for the copy.
#pragma once

#include "host/model/model.h"
#include "sdk/box_record.h"

namespace host {

// A new copy of the item's record in the given build's layout; counted as a live "box" until disposed of.
BOX* RenderBoxRecord(const model::Model& m, const model::Item& item, const BoxLayout& layout);
// Whether the record is a live copy the host handed out.
bool IsLiveBoxRecord(const BOX* rec);
// Disposes of a copy and the shape data it names; false for anything that is not a live copy.
bool DisposeBoxRecord(BOX* rec);
// Stores the record into the item: its bounds (from the shape data for shapes with a handle) and its other bytes.
// 0 accepted; 1 refused (inverted bounds, a box under 1 pt, a line with neither width nor height, bounds leaving the
// spread and its pasteboard, a selection of several items, an item the model cannot resize), nothing changed then.
// A record whose bounds are unchanged is accepted without these checks.
int16_t ApplyBoxRecord(model::Model& m, model::BoxId id, const BOX& rec, const BoxLayout& layout);

// Shape data of an item in spread coordinates: a u32 point count, the bounds, the path.
std::vector<uint8_t> ShapeDataOf(const model::Item& item);

}  // namespace host
