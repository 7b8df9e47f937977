/*
 * Copies text settings between an item's text frame and a box record, one function for each
 * direction. Both leave items without text alone and go through the same fields, so a field added
 * to one belongs in the other too. The record's layout gives an offset for each field, and a
 * negative offset means that the field is skipped.
 */
#include "host/groups/box_text_fields.h"

#include <algorithm>

namespace host {

namespace {

// Group-like items are left out even if their content says text, which matches RenderBoxRecord
// giving them no content.
bool HasText(const model::Item& item) { return item.content == model::Content::kText && !item.IsGroupLike(); }

}  // namespace

void RenderTextFields(const model::Item& item, BoxView& view) {
  if (!HasText(item)) return;
  const BoxLayout& l = view.layout();
  const model::TextFrame& f = item.frame;
  if (l.insets >= 0) view.setInsets({f.inset_top, f.inset_left, f.inset_bottom, f.inset_right});
  if (l.textFlags >= 0) {
    // Only the one bit is set or cleared; the other flags in the word stay as the item's kept
    // record had them.
    const uint16_t flags = view.wordAt(l.textFlags);
    view.setWordAt(l.textFlags, f.multiple_insets ? static_cast<uint16_t>(flags | kMultipleInsetsBit)
                                                  : static_cast<uint16_t>(flags & ~kMultipleInsetsBit));
  }
  if (l.columns >= 0) view.setByteAt(l.columns, f.columns);
  if (l.gutter >= 0) view.setFixedAt(l.gutter, f.gutter);
  if (l.textAngle >= 0) view.setFixedAt(l.textAngle, f.angle);
  if (l.textSkew >= 0) view.setFixedAt(l.textSkew, f.skew);
  if (l.vertAlign >= 0) view.setByteAt(l.vertAlign, f.vertical_alignment);
  if (l.firstBaseline >= 0) view.setFixedAt(l.firstBaseline, f.first_baseline);
  if (l.pathOrientation >= 0) {
    view.setByteAt(l.pathOrientation, f.path_orientation[0]);
    view.setByteAt(l.pathOrientation + 1, f.path_orientation[1]);
  }
  if (l.pathAlignment >= 0) view.setByteAt(l.pathAlignment, f.path_alignment);
}

// A field the layout lacks keeps its value in the frame. A stored column count of 0 becomes 1 in
// the frame, so the next copy shows 1.
void ApplyTextFields(model::Item& item, const BoxView& view) {
  if (!HasText(item)) return;
  const BoxLayout& l = view.layout();
  model::TextFrame& f = item.frame;
  if (l.insets >= 0) {
    const fixedrect r = view.insets();
    f.inset_top = r.top;
    f.inset_left = r.left;
    f.inset_bottom = r.bottom;
    f.inset_right = r.right;
  }
  if (l.textFlags >= 0) f.multiple_insets = (view.wordAt(l.textFlags) & kMultipleInsetsBit) != 0;
  // The composer lays at least one column and never more than the host offers.
  if (l.columns >= 0) f.columns = std::clamp<uint8_t>(view.byteAt(l.columns), 1, model::kMaxTextColumns);
  if (l.gutter >= 0) f.gutter = view.fixedAt(l.gutter);
  if (l.textAngle >= 0) f.angle = view.fixedAt(l.textAngle);
  if (l.textSkew >= 0) f.skew = view.fixedAt(l.textSkew);
  if (l.vertAlign >= 0) f.vertical_alignment = view.byteAt(l.vertAlign);
  if (l.firstBaseline >= 0) f.first_baseline = view.fixedAt(l.firstBaseline);
  // One offset covers two neighbouring bytes, stored in the same order as they are rendered.
  if (l.pathOrientation >= 0) {
    f.path_orientation[0] = view.byteAt(l.pathOrientation);
    f.path_orientation[1] = view.byteAt(l.pathOrientation + 1);
  }
  if (l.pathAlignment >= 0) f.path_alignment = view.byteAt(l.pathAlignment);
}

}  // namespace host
