/*
 * Turns a model item into a box record and back. A copy starts from the item's kept bytes, gets
 * the current model values written over them and joins a set of live records, which disposal
 * consults before it touches a pointer. A store reads bounds and path first, checks them, moves or
 * resizes the item through the model, and then takes over the picture, look and text fields. Shape
 * data blocks hold coordinates one point larger than the model's, so values are shifted on the way
 * out and shifted back on the way in.
 */
#include "host/groups/box_image.h"

#include <unordered_set>

#include "host/app/host_app.h"
#include "host/groups/box_text_fields.h"
#include "host/groups/host_handles.h"
#include "host/groups/item_look.h"
#include "host/groups/picture_host.h"
#include "sdk/byte_record.h"
#include "sdk/calls/item_geometry.h"

namespace host {

namespace {

constexpr uint16_t kTablePartBit = 0x2000;

// Records are looked up by address alone, so a pointer the host never handed out can be tested
// without being dereferenced.
std::unordered_set<const BOX*>& LiveRecords() {
  static std::unordered_set<const BOX*> live;
  return live;
}

// Does nothing when no app is current, so records can still be made and disposed of then.
void Count(const char* kind, int delta) {
  if (HostApp* app = HostApp::Current()) app->countObject(kind, delta);
}

// From model to shape data coordinates: a top of 36 pt is written as 37 pt, and MinusOne brings it
// back to 36 on a store.
fixedrect PlusOne(const fixedrect& r) {
  return {FixAdd(r.top, fixed::kOne), FixAdd(r.left, fixed::kOne), FixAdd(r.bottom, fixed::kOne),
          FixAdd(r.right, fixed::kOne)};
}

fixedrect MinusOne(const fixedrect& r) {
  return {FixSub(r.top, fixed::kOne), FixSub(r.left, fixed::kOne), FixSub(r.bottom, fixed::kOne),
          FixSub(r.right, fixed::kOne)};
}

// Edges may coincide: bounds that exactly fill the outer rectangle are inside.
bool Inside(const fixedrect& inner, const fixedrect& outer) {
  return inner.top >= outer.top && inner.left >= outer.left && inner.bottom <= outer.bottom &&
         inner.right <= outer.right;
}

// The shape data block a record names, when it holds at least the header.
XTHandle ShapeBlockOf(const BOX& rec, const BoxLayout& layout) {
  // BoxView is built over a record it can write to, so the const record is copied first.
  BOX copy = rec;
  XTHandle h = HandleById(BoxView(copy, layout).shapeHandle());
  // The callers read the point count and the bounds straight from the header, so a shorter block
  // is treated like a missing one.
  if (h == nullptr || h->bytes.size() < static_cast<std::size_t>(shapedata::kHeaderSize)) return nullptr;
  return h;
}

}  // namespace

std::vector<uint8_t> ShapeDataOf(const model::Item& item) {
  std::vector<uint8_t> data(shapedata::kHeaderSize + item.path.size() * 8, 0);
  byterec::Store<uint32_t>(data.data(), shapedata::kPointCount, static_cast<uint32_t>(item.path.size()));
  shapedata::SetBounds(data.data(), PlusOne(item.bounds));
  for (std::size_t i = 0; i < item.path.size(); ++i) {
    // A point takes 8 bytes, v before h. The third point (i = 2) starts 16 bytes after kPath.
    const std::size_t o = shapedata::kPath + i * 8;
    byterec::Store<int32_t>(data.data(), o, FixAdd(item.path[i].v, fixed::kOne));
    byterec::Store<int32_t>(data.data(), o + 4, FixAdd(item.path[i].h, fixed::kOne));
  }
  return data;
}

// Returns null when the shape data block cannot be made. Otherwise the caller holds the record
// until DisposeBoxRecord, which also frees the block.
BOX* RenderBoxRecord(const model::Model& m, const model::Item& item, const BoxLayout& layout) {
  auto* rec = new BOX;
  rec->bytes = item.record;
  BoxView view(*rec, layout);
  uint16_t flags2 = view.itemFlags2();
  flags2 = item.IsTableMember() ? static_cast<uint16_t>(flags2 | kTablePartBit)
                                : static_cast<uint16_t>(flags2 & ~kTablePartBit);
  view.setItemFlags2(flags2);
  const bool groupLike = item.IsGroupLike();
  view.setContent(groupLike ? boxcontent::kNone : static_cast<uint8_t>(item.content));
  view.setShape(static_cast<uint8_t>(groupLike ? model::Shape::kRectangle : item.shape));
  // The block id and the bounds share one field, so exactly one of the two branches may write it.
  if (!groupLike && model::HasShapeHandle(item.shape)) {
    const std::vector<uint8_t> data = ShapeDataOf(item);
    XTHandle block = NewMemoryBlock(static_cast<int32_t>(data.size()), true);
    if (block == nullptr) {
      delete rec;
      return nullptr;
    }
    block->bytes = data;
    view.setShapeHandle(block->id);
  } else {
    view.setBounds(item.bounds);
  }
  view.setTableLink(item.kind == model::ItemKind::kCell ? item.table_link : 0);
  RenderPictureFields(m, item, view);
  RenderItemLook(item, view);
  RenderTextFields(item, view);
  // Registered and counted only once complete; the failed path above deletes a record that neither
  // the set nor the count has seen.
  LiveRecords().insert(rec);
  Count("box", +1);
  return rec;
}

bool IsLiveBoxRecord(const BOX* rec) { return rec != nullptr && LiveRecords().count(rec) != 0; }

bool DisposeBoxRecord(BOX* rec) {
  if (!IsLiveBoxRecord(rec)) return false;
  // Only the block this copy was given; the id field holds bounds for other shapes.
  HostApp* app = HostApp::Current();
  const BoxLayout& layout = app != nullptr ? *app->profile().info().boxLayout : kBoxLayout2016;
  BoxView view(*rec, layout);
  // The shape decides how the shared field is read. This has to come before the delete, since the
  // block id is in the record itself.
  if (boxshape::HasShapeHandle(view.shape())) DisposeMemoryBlock(HandleById(view.shapeHandle()));
  LiveRecords().erase(rec);
  delete rec;
  Count("box", -1);
  return true;
}

int16_t ApplyBoxRecord(model::Model& m, model::BoxId id, const BOX& rec, const BoxLayout& layout) {
  model::Item* item = m.FindItem(id);
  if (item == nullptr || item->kind == model::ItemKind::kSelection) return 1;
  BOX copy = rec;
  BoxView view(copy, layout);
  // The item's own shape, not the one in the record, decides whether a shape data block is
  // expected.
  const bool withHandle = model::HasShapeHandle(item->shape);
  fixedrect bounds;
  std::vector<fixedpoint> path = item->path;
  if (withHandle) {
    XTHandle block = ShapeBlockOf(rec, layout);
    if (block == nullptr) return 1;
    bounds = MinusOne(shapedata::BoundsOf(block->bytes.data()));
    // Whole points that fit behind the header. With 40 bytes there, 5 points are held, and a
    // stored count of 9 is cut to 5, so the loop stays inside the block.
    const std::size_t held = (block->bytes.size() - shapedata::kHeaderSize) / 8;
    const std::size_t count =
        std::min<std::size_t>(byterec::Load<uint32_t>(block->bytes.data(), shapedata::kPointCount), held);
    path.clear();
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t o = shapedata::kPath + i * 8;
      path.push_back({FixSub(byterec::Load<int32_t>(block->bytes.data(), o), fixed::kOne),
                      FixSub(byterec::Load<int32_t>(block->bytes.data(), o + 4), fixed::kOne)});
    }
  } else {
    bounds = view.bounds();
  }

  // Equal bounds skip the checks and the move, but path, picture, look and text fields are still
  // stored below.
  const bool unchanged = bounds == item->bounds;
  if (!unchanged) {
    if (bounds.top > bounds.bottom || bounds.left > bounds.right) return 1;
    const bool line = model::IsLineShape(item->shape);
    // A line may lie flat in one direction, never in both: it would have no direction left.
    if (line && bounds.top == bounds.bottom && bounds.left == bounds.right) return 1;
    // The differences are taken in 64 bits because two extreme 32-bit edges could overflow. A side
    // of exactly 1 pt passes.
    if (!line && (int64_t{bounds.bottom} - bounds.top < fixed::kOne || int64_t{bounds.right} - bounds.left < fixed::kOne)) {
      return 1;
    }
    if (!Inside(bounds, m.SpreadRect(item->layout, item->spread))) return 1;
    // Equal width and height mean a move. Going from top 10, bottom 50 to 20 and 60 keeps the
    // height of 40, so the item moves down by 10; a bottom of 70 would go to SetBounds instead.
    const bool sameSize = int64_t{bounds.bottom} - bounds.top == int64_t{item->bounds.bottom} - item->bounds.top &&
                          int64_t{bounds.right} - bounds.left == int64_t{item->bounds.right} - item->bounds.left;
    // A group's record holds its own bounds only: its members move by their own stores.
    if (item->kind == model::ItemKind::kGroup) {
      item->bounds = bounds;
      item->record = rec.bytes;
      m.NoteChanged(item->layout);
      return 0;
    }
    const bool ok = sameSize ? m.MoveItem(id, FixSub(bounds.left, item->bounds.left),
                                          FixSub(bounds.top, item->bounds.top))
                             : m.SetBounds(id, bounds);
    if (!ok) return 1;
    // Looked up again so that the code below does not rely on a pointer taken before the model
    // changed.
    item = m.FindItem(id);
  }
  // Comes after the move or resize, so the record's points replace whatever path the model has by
  // then.
  if (withHandle) item->path = path;
  ApplyPictureFields(*item, view);
  ApplyItemLook(view, *item);
  // The record's own bytes are kept as stored; what the host renders is rendered again at the next copy.
  item->record = rec.bytes;
  ApplyTextFields(*item, view);
  m.NoteChanged(item->layout);
  return 0;
}

}  // namespace host
