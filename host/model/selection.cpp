// The selection of a layout: one current item, or a temporary group standing for several selected items.
#include <algorithm>
#include <unordered_set>

#include "host/model/model.h"

namespace host::model {

BoxId Model::CurrentItem(DocValue value) const {
  const Layout* layout = FindLayout(value);
  return layout ? layout->current_item : kNoBox;
}

// Each change of selection runs through here. The old temporary group is destroyed first, then one
// item becomes current itself, while several get a new group whose bounds enclose them. The ids
// must belong to live items, as their lookups are not tested.
void Model::ApplySelection(Layout& layout, std::vector<BoxId> items) {
  if (Item* current = FindItem(layout.current_item)) {
    if (current->kind == ItemKind::kTable) current->table->selected_as_item = false;
    if (current->kind == ItemKind::kSelection) DestroyItem(*current);
  }
  layout.selection = std::move(items);
  layout.current_item = kNoBox;
  if (layout.selection.size() == 1) {
    layout.current_item = layout.selection.front();
  } else if (layout.selection.size() > 1) {
    const Item& first = *FindItem(layout.selection.front());
    Item& group = MakeItem(layout, first.spread, ItemKind::kSelection);
    group.members = layout.selection;
    group.bounds = first.bounds;
    for (BoxId id : layout.selection) {
      const fixedrect& b = FindItem(id)->bounds;
      group.bounds = fixedrect{std::min(group.bounds.top, b.top), std::min(group.bounds.left, b.left),
                               std::max(group.bounds.bottom, b.bottom), std::max(group.bounds.right, b.right)};
    }
    layout.current_item = group.id;
  }
  Bump(layout.value);
}

bool Model::Select(DocValue value, std::span<const BoxId> items) {
  Layout* layout = FindLayout(value);
  if (!layout) return false;
  std::unordered_set<BoxId> seen;
  for (BoxId id : items) {
    const Item* item = FindItem(id);
    // A repeated id is refused too, because insert reports that it was already there. The checks
    // finish before anything changes, so a failed call leaves the old selection in place; an empty
    // span clears it.
    if (!item || item->layout != value || item->kind == ItemKind::kSelection || !seen.insert(id).second) {
      return false;
    }
  }
  ApplySelection(*layout, std::vector<BoxId>(items.begin(), items.end()));
  return true;
}

bool Model::SelectOne(BoxId id) {
  const Item* item = FindItem(id);
  if (!item) return false;
  return Select(item->layout, std::span<const BoxId>(&id, 1));
}

bool Model::SelectTableAsItem(BoxId id) {
  if (!TableOf(id) || !SelectOne(id)) return false;
  // Set after SelectOne, because ApplySelection clears this flag on the table that was current,
  // even when the same table is selected again.
  TableOf(id)->selected_as_item = true;
  return true;
}

void Model::ClearSelection(DocValue value) {
  if (Layout* layout = FindLayout(value)) ApplySelection(*layout, {});
}

// To be called while the items in `gone` still exist, as RemoveCells does, so that the group
// standing for them is replaced first.
void Model::DropFromSelection(Layout& layout, const std::vector<BoxId>& gone) {
  if (layout.selection.empty()) return;
  const std::unordered_set<BoxId> doomed(gone.begin(), gone.end());
  std::vector<BoxId> kept;
  for (BoxId id : layout.selection) {
    if (!doomed.contains(id)) kept.push_back(id);
  }
  // Nothing selected was lost, so the group is kept and the layout is not bumped.
  if (kept.size() == layout.selection.size()) return;
  ApplySelection(layout, std::move(kept));
}

}  // namespace host::model
