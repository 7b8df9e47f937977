// Where pages lie in their spreads and which page an item is on.
#include "host/model/model.h"

namespace host::model {

PageRecord Model::PageOfItem(BoxId id) const {
  const Item* item = FindItem(id);
  if (!item) return {};
  const Layout& layout = *FindLayout(item->layout);
  const Spread* spread = layout.FindSpread(item->spread);
  if (!spread) return {};
  PageRecord record;
  record.spread = spread->number;
  record.master = spread->master;
  // Centre of the bounds, doubled so that no precision is lost.
  const int64_t y2 = int64_t{item->bounds.top} + item->bounds.bottom;
  const int64_t x2 = int64_t{item->bounds.left} + item->bounds.right;
  const int64_t top2 = 2 * int64_t{layout.slop_length};
  const int64_t bottom2 = top2 + 2 * int64_t{layout.page_height};
  const int64_t left2 = 2 * int64_t{layout.slop_width};
  const int64_t width2 = 2 * int64_t{layout.page_width};
  const int64_t right2 = left2 + width2 * spread->page_count;
  // Pages are half-open on the right, so a centre on the line between two pages goes to the right-hand one;
  // the last page's right edge still belongs to it.
  if (y2 >= top2 && y2 <= bottom2 && x2 >= left2 && x2 <= right2) {
    int place = static_cast<int>((x2 - left2) / width2);
    if (place == spread->page_count) --place;
    record.place = place;
    record.page = spread->first_page + place;
    record.page_alt = record.page;
    return record;
  }
  record.place = 0;
  record.page = kPasteboardPage;
  record.page_alt = spread->first_page;
  return record;
}

PageRecord Model::PageNumData(DocValue value, int sequence_number) const {
  const Layout* layout = FindLayout(value);
  if (!layout || sequence_number < 1 || sequence_number > layout->PageCount()) return {};
  const Spread& spread = layout->spreads[static_cast<std::size_t>(layout->page_spread[sequence_number - 1] - 1)];
  PageRecord record;
  record.spread = spread.number;
  record.place = sequence_number - spread.first_page;
  record.page_alt = spread.first_page;
  record.page = sequence_number;
  return record;
}

fixedrect Model::PageRect(DocValue value, SpreadRef ref, int place) const {
  const Layout* layout = FindLayout(value);
  const Spread* spread = layout ? layout->FindSpread(ref) : nullptr;
  if (!spread || place < 0 || place >= spread->page_count) return {};
  const Fixed left = fixed::Pin(int64_t{layout->slop_width} + int64_t{place} * layout->page_width);
  return fixedrect{layout->slop_length, left, FixAdd(layout->slop_length, layout->page_height),
                   FixAdd(left, layout->page_width)};
}

fixedrect Model::SpreadRect(DocValue value, SpreadRef ref) const {
  const Layout* layout = FindLayout(value);
  const Spread* spread = layout ? layout->FindSpread(ref) : nullptr;
  if (!spread) return {};
  return fixedrect{0, 0, fixed::Pin(2 * int64_t{layout->slop_length} + layout->page_height),
                   fixed::Pin(2 * int64_t{layout->slop_width} + int64_t{spread->page_count} * layout->page_width)};
}

}  // namespace host::model
