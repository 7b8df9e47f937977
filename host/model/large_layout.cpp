// A generated layout of any size, laid out as a grid of small items on every page.
#include "host/model/large_layout.h"

#include <algorithm>

namespace host::model {

// Out-of-range arguments are pulled in rather than refused: 0 pages gives one page, and a negative
// item count gives an empty layout.
DocValue MakeLargeLayout(Model& model, int pages, int items) {
  pages = std::clamp(pages, 1, kMaxPages);
  items = std::max(items, 0);
  Project& project = model.NewProject("Large");
  LayoutSettings settings;
  settings.facing = true;
  settings.horizontal_unit = MeasureUnit::kPoints;
  settings.vertical_unit = MeasureUnit::kPoints;
  Layout& layout = *model.NewLayout(project.id, settings);
  const DocValue value = layout.value;
  for (int made = 0; made < pages;) {
    // The first page stands alone, then pages pair up, and a page left over at the end gets its
    // own spread: 4 pages become spreads of 1, 2 and 1, and 5 become 1, 2 and 2.
    const int n = made == 0 || made + 1 == pages ? 1 : 2;
    model.AddSpread(value, n);
    made += n;
  }

  const Fixed size = IntToFixed(36);
  const Fixed step = IntToFixed(40);
  constexpr int kColumns = 14;
  constexpr int kRows = 18;
  int item = 0;
  for (int page = 1; page <= pages; ++page) {
    // The remainder goes to the first pages, one item each: 10 items on 3 pages gives 4, 3 and 3.
    const int on_page = items / pages + (page <= items % pages ? 1 : 0);
    const PageRecord where = model.PageNumData(value, page);
    const SpreadRef spread{where.spread, false};
    const fixedrect page_rect = model.PageRect(value, spread, where.place);
    for (int j = 0; j < on_page; ++j, ++item) {
      // A page has 14 × 18 = 252 places. From j = 252 the row wraps to 0, so further items lie on
      // top of earlier ones instead of running off the page.
      const Fixed top = page_rect.top + IntToFixed(10) + step * ((j / kColumns) % kRows);
      const Fixed left = page_rect.left + IntToFixed(10) + step * (j % kColumns);
      BoxSpec spec;
      spec.bounds = fixedrect{top, left, top + size, left + size};
      // Tested before the group case, because item 199 also satisfies item % 50 == 49 and would
      // otherwise become a group.
      if (item % 200 == 199) {
        model.AddTable(value, spread, spec.bounds, 3, 3, Content::kText);
        continue;
      }
      if (item % 50 == 49) {
        const BoxId group = model.AddGroup(value, spread, {})->id;
        spec.content = Content::kText;
        // The two members split the 36-point square into halves 18 points wide.
        spec.bounds.right = left + size / 2;
        model.AddBox(value, spread, spec, group);
        spec.bounds = fixedrect{top, left + size / 2, top + size, left + size};
        model.AddBox(value, spread, spec, group);
        continue;
      }
      switch (item % 3) {
        case 0:
          spec.content = Content::kText;
          spec.text = u"Item text.";
          break;
        case 1:
          spec.content = Content::kPicture;
          spec.picture_path = "pictures/missing.jpg";
          break;
        default:
          spec.shape = Shape::kLine;
          // Zero height makes the line horizontal, along the top of its place.
          spec.bounds.bottom = top;
          break;
      }
      model.AddBox(value, spread, spec);
    }
  }
  model.SetCurrentLayout(value);
  return value;
}

}  // namespace host::model
