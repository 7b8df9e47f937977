// Where pages lie in their spreads and which page an item is on.
#include "host/model/model.h"

namespace host::model {

// The centre of the item's bounds decides its page. An unknown item or spread gives the default
// record, but the layout lookup is used untested, so an item must not outlive its layout.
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
    // With a slop of 100 and two pages 600 wide, left2 is 200 and width2 is 1200. A centre at 700
    // gives (1400 - 200) / 1200 = 1, and one on the right edge at 1300 gives 2, which the next
    // line brings back to 1.
    int place = static_cast<int>((x2 - left2) / width2);
    if (place == spread->page_count) --place;
    record.place = place;
    record.page = spread->first_page + place;
    record.page_alt = record.page;
    return record;
  }
  // Off the pages, page_alt still names the first page of the spread.
  record.place = 0;
  record.page = kPasteboardPage;
  record.page_alt = spread->first_page;
  return record;
}

PageRecord Model::PageNumData(DocValue value, int sequence_number) const {
  const Layout* layout = FindLayout(value);
  if (!layout || sequence_number < 1 || sequence_number > layout->PageCount()) return {};
  // page_spread holds one spread number per page, and both numberings start at 1. For spreads of
  // one and two pages it is {1, 2, 2}, so page 3 reads spread 2 at index 1 and, with first_page 2,
  // gets place 1.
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
  // The slop counts on both sides: a slop of 100 and two pages 600 wide make a width of 1400.
  return fixedrect{0, 0, fixed::Pin(2 * int64_t{layout->slop_length} + layout->page_height),
                   fixed::Pin(2 * int64_t{layout->slop_width} + int64_t{spread->page_count} * layout->page_width)};
}

bool Model::DeletePage(DocValue value, int sequence_number) {
  Layout* layout = FindLayout(value);
  if (!layout || layout->PageCount() < 2 || sequence_number < 1 || sequence_number > layout->PageCount()) return false;
  const PageRecord page = PageNumData(value, sequence_number);
  const std::size_t spread_index = static_cast<std::size_t>(page.spread - 1);
  const bool spread_goes = layout->spreads[spread_index].page_count == 1;
  // The temporary group of a multiple selection is itself an item on the spread, so it has to go
  // before the items are sorted below.
  ClearSelection(value);

  // The spread's top-level items, decided before anything moves.
  std::vector<BoxId> doomed;
  std::vector<BoxId> shifted;
  // Doubled like the centres it is compared with. For place 0, slop 100 and width 600 it is 1400,
  // so an item from 750 to 850 (sum 1600) moves left by 600.
  const int64_t page_right2 = 2 * (int64_t{layout->slop_width} + int64_t{page.place + 1} * layout->page_width);
  for (const auto& [id, item] : items_) {
    if (item->layout != value || item->spread.master || item->spread.number != page.spread) continue;
    if (item->parent != kNoBox || item->kind == ItemKind::kCell || item->kind == ItemKind::kDropShadow) continue;
    if (spread_goes || PageOfItem(id).page == sequence_number) {
      doomed.push_back(id);
    } else if (int64_t{item->bounds.left} + item->bounds.right >= page_right2) {
      shifted.push_back(id);
    }
  }
  for (BoxId id : doomed) {
    if (IsValid(id)) DeleteItem(id);
  }
  for (BoxId id : shifted) Shift(*FindItem(id), -layout->page_width, 0);

  if (spread_goes) {
    layout->spreads.erase(layout->spreads.begin() + static_cast<std::ptrdiff_t>(spread_index));
    // A spread's number must stay its index plus 1, since lookups by page index the vector with
    // it; the items' references follow below.
    for (std::size_t i = spread_index; i < layout->spreads.size(); ++i) layout->spreads[i].number = static_cast<int>(i) + 1;
    for (auto& [id, item] : items_) {
      if (item->layout == value && !item->spread.master && item->spread.number > page.spread) --item->spread.number;
    }
  } else {
    --layout->spreads[spread_index].page_count;
  }
  // Rebuilt from the page counts: when page 2 goes from spreads of 1, 2 and 2 pages, the counts 1,
  // 1, 2 give first pages 1, 2, 3 and page_spread {1, 2, 3, 3}.
  layout->page_spread.clear();
  for (Spread& spread : layout->spreads) {
    spread.first_page = static_cast<int>(layout->page_spread.size()) + 1;
    layout->page_spread.insert(layout->page_spread.end(), static_cast<std::size_t>(spread.page_count), spread.number);
  }
  layout->guides.DropPage(sequence_number, spread_goes ? page.spread : 0);
  // The second test covers deleting the last page while it is current: page 3 of 3 becomes page 2.
  if (layout->current_page > sequence_number || layout->current_page > layout->PageCount()) --layout->current_page;
  Bump(value);
  return true;
}

}  // namespace host::model
