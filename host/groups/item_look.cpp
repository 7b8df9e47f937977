/*
 * Copies an item's angle, skew, background, frame, runaround and corner between the model and a
 * classic box record, at the offsets the view's BoxLayout gives. RenderItemLook writes them into
 * the record and ApplyItemLook reads them back, so a field added to one needs its counterpart in
 * the other. Taking a record back can also change the item's shape.
 */
#include "host/groups/item_look.h"

namespace host {

namespace {

constexpr uint16_t kNoBackgroundBit = 0x0001;
constexpr uint8_t kFrameNoColourBit = 0x01;

bool RectangleLike(uint8_t shape) { return (shape >= 5 && shape <= 9) || shape == 12; }

}  // namespace

void RenderItemLook(const model::Item& item, BoxView& view) {
  const BoxLayout& l = view.layout();
  // A negative offset marks a layout without this field, and the whole look is then skipped, angle
  // and skew included.
  if (l.backgroundColour < 0) return;
  const model::ItemLook& look = item.look;
  view.setFixedAt(l.itemAngle, item.angle);
  view.setFixedAt(l.itemSkew, item.skew);
  const uint16_t flags = view.itemFlags();
  // Only the lowest bit changes and the other flags are kept: 0x0005 becomes 0x0004 when the item
  // has a background.
  view.setItemFlags(look.background_none ? static_cast<uint16_t>(flags | kNoBackgroundBit)
                                         : static_cast<uint16_t>(flags & ~kNoBackgroundBit));
  view.setInt16At(l.backgroundColour, look.background);
  view.setFixedAt(l.backgroundShade, look.background_shade);
  view.setFixedAt(l.frameWidth, look.frame_width);
  const uint8_t frameFlags = view.byteAt(l.frameFlags);
  view.setByteAt(l.frameFlags, look.frame_none ? static_cast<uint8_t>(frameFlags | kFrameNoColourBit)
                                               : static_cast<uint8_t>(frameFlags & ~kFrameNoColourBit));
  view.setByteAt(l.frameKind, look.frame_kind);
  view.setInt16At(l.frameDash, look.frame_dash);
  view.setFixedAt(l.frameShade, look.frame_shade);
  view.setInt16At(l.frameColour, look.frame_colour);
  view.setByteAt(l.runaround, look.runaround);
  // ApplyItemLook stops at the same test, so such shapes neither write nor read a corner value.
  if (!model::HasShapeHandle(item.shape)) view.setFixedAt(l.cornerValue, look.corner);
}

void ApplyItemLook(const BoxView& view, model::Item& item) {
  const BoxLayout& l = view.layout();
  if (l.backgroundColour < 0 || item.IsGroupLike()) return;
  model::ItemLook& look = item.look;
  item.angle = view.fixedAt(l.itemAngle);
  item.skew = view.fixedAt(l.itemSkew);
  look.background = view.int16At(l.backgroundColour);
  // A colour id of "None" stands for no colour whether or not the bit says so (table cells carry no bit).
  look.background_none = (view.itemFlags() & kNoBackgroundBit) != 0 || look.background == model::kNoColour;
  look.background_shade = view.fixedAt(l.backgroundShade);
  look.frame_width = view.fixedAt(l.frameWidth);
  look.frame_colour = view.int16At(l.frameColour);
  look.frame_none = (view.byteAt(l.frameFlags) & kFrameNoColourBit) != 0 || look.frame_colour == model::kNoColour;
  look.frame_kind = view.byteAt(l.frameKind);
  look.frame_dash = view.int16At(l.frameDash);
  look.frame_shade = view.fixedAt(l.frameShade);
  look.runaround = view.byteAt(l.runaround);
  if (model::HasShapeHandle(item.shape)) return;
  look.corner = view.fixedAt(l.cornerValue);
  const uint8_t shape = view.shape();
  // Both the stored and the present shape must be rectangle-like: a stored 12 turns a shape 5 into
  // 12, while a stored 10 leaves it at 5.
  if (item.kind == model::ItemKind::kBox && RectangleLike(shape) && RectangleLike(static_cast<uint8_t>(item.shape))) {
    item.shape = static_cast<model::Shape>(shape);
  }
}

}  // namespace host
