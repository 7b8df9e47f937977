// Making, changing and deleting items: boxes, groups, drop shadows.
#include <algorithm>

#include "host/model/model.h"

namespace host::model {

namespace {

// Equal edges pass, so a rectangle of zero width or height is allowed, as a straight line may
// need.
bool IsNormal(const fixedrect& r) { return r.top <= r.bottom && r.left <= r.right; }

fixedrect Shifted(const fixedrect& r, Fixed dh, Fixed dv) {
  return fixedrect{FixAdd(r.top, dv), FixAdd(r.left, dh), FixAdd(r.bottom, dv), FixAdd(r.right, dh)};
}

fixedrect Union(const fixedrect& a, const fixedrect& b) {
  return fixedrect{std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
                   std::max(a.right, b.right)};
}

bool IsBoxContent(Content c) { return c == Content::kNone || c == Content::kText || c == Content::kPicture; }

}  // namespace

// Puts the item into items_ but into no walk order or group; the caller must still attach or link
// it. The reference stays good while items_ grows, because the item lives on the heap behind a
// unique_ptr.
Item& Model::MakeItem(Layout& layout, SpreadRef spread, ItemKind kind) {
  auto item = std::make_unique<Item>();
  item->id = NewId();
  item->kind = kind;
  item->layout = layout.value;
  item->spread = spread;
  Item& ref = *item;
  items_.emplace(ref.id, std::move(item));
  return ref;
}

// Overwrites item.story, so an earlier story must have been released first, as SetContent does.
void Model::GiveStory(Item& item) {
  auto story = std::make_unique<Story>();
  story->id = next_story_++;
  story->layout = item.layout;
  story->boxes.push_back(item.id);
  item.story = story->id;
  stories_.emplace(story->id, std::move(story));
}

// Frees the item and takes it out of its story, which goes only with its last box. Walk order,
// selection and parent are not touched: callers clear those first, and must not use the reference
// afterwards.
void Model::DestroyItem(Item& item) {
  NoteStoriesMoved();
  if (item.story != kNoStory) {
    auto it = stories_.find(item.story);
    if (it != stories_.end()) {
      std::erase(it->second->boxes, item.id);
      if (it->second->boxes.empty()) stories_.erase(it);
    }
  }
  items_.erase(item.id);
}

// A group can take the item only if it is a real group, not the selection, on the same layout and
// spread.
bool Model::CanAttach(const Layout& layout, SpreadRef spread, BoxId group) const {
  if (!layout.FindSpread(spread)) return false;
  if (group == kNoBox) return true;
  const Item* g = FindItem(group);
  return g && g->kind == ItemKind::kGroup && g->layout == layout.value && g->spread == spread;
}

// Looks up spread and group without checking, so CanAttach must have answered true for the same
// arguments.
Item* Model::Attach(Layout& layout, Item& item, BoxId group) {
  Spread& spread = *layout.FindSpread(item.spread);
  if (group == kNoBox) {
    Link(spread, spread.last_item, item.id);
    // The rising key puts a new top-level item in front of the earlier ones; group members get
    // none.
    item.stack_key = next_front_key_++;
  } else {
    Item& g = *FindItem(group);
    // Taken before the push: afterwards the last descendant could be the new item itself, which
    // would then be linked behind itself.
    const BoxId anchor = LastDescendant(g);
    g.members.push_back(item.id);
    item.parent = group;
    Link(spread, anchor, item.id);
  }
  return &item;
}

// Refits each enclosing group from the inside out, so an outer group sees its inner one's new
// bounds. It stops at a parent that is no group, such as a cell's table.
void Model::UpdateParentBounds(const Item& item) {
  for (BoxId at = item.parent; at != kNoBox;) {
    Item& group = *FindItem(at);
    if (group.kind != ItemKind::kGroup) return;
    bool any = false;
    fixedrect bounds;
    for (BoxId member_id : group.members) {
      const Item& member = *FindItem(member_id);
      // An empty group has no extent of its own; its default rectangle would pull the union
      // towards it.
      if (member.kind == ItemKind::kGroup && member.members.empty()) continue;
      bounds = any ? Union(bounds, member.bounds) : member.bounds;
      any = true;
    }
    if (any) group.bounds = bounds;
    at = group.parent;
  }
}

Item* Model::AddBox(DocValue value, SpreadRef spread, const BoxSpec& spec, BoxId group) {
  Layout* layout = FindLayout(value);
  if (!layout || !CanAttach(*layout, spread, group)) return nullptr;
  // Everything is checked before MakeItem, so a refused box leaves no item behind.
  if (!IsValidShapeCode(static_cast<uint8_t>(spec.shape)) || !IsBoxContent(spec.content) || !IsNormal(spec.bounds)) {
    return nullptr;
  }
  Item& item = MakeItem(*layout, spread, ItemKind::kBox);
  item.name = spec.name;
  item.shape = spec.shape;
  item.content = spec.content;
  item.bounds = spec.bounds;
  item.angle = spec.angle;
  item.skew = spec.skew;
  item.text_path = spec.text_path;
  item.layer = spec.layer;
  if (IsLineShape(spec.shape)) item.look.frame_width = fixed::kOne;  // a line is its stroke
  if (spec.content == Content::kText) {
    GiveStory(item);
    stories_.at(item.story)->Reset(HostReturns(spec.text));
  }
  if (spec.content == Content::kPicture) item.picture_path = spec.picture_path;
  Attach(*layout, item, group);
  UpdateParentBounds(item);
  Bump(value);
  return &item;
}

Item* Model::AddGroup(DocValue value, SpreadRef spread, std::string name, BoxId group) {
  Layout* layout = FindLayout(value);
  if (!layout || !CanAttach(*layout, spread, group)) return nullptr;
  Item& item = MakeItem(*layout, spread, ItemKind::kGroup);
  item.name = std::move(name);
  // The parent's bounds need no update, since an empty group is skipped there.
  Attach(*layout, item, group);
  Bump(value);
  return &item;
}

bool Model::SetContent(BoxId id, Content content) {
  Item* item = FindItem(id);
  if (!item || (item->kind != ItemKind::kBox && item->kind != ItemKind::kCell) || !IsBoxContent(content)) return false;
  // Setting the same content succeeds without a change count, and a text box keeps its story.
  if (item->content == content) return true;
  // The old story ends with its last box, so switching from text to picture and back gives an
  // empty one; a story shared with other boxes lives on without this one.
  if (item->story != kNoStory) {
    NoteStoriesMoved();
    auto it = stories_.find(item->story);
    if (it != stories_.end()) {
      std::erase(it->second->boxes, id);
      if (it->second->boxes.empty()) stories_.erase(it);
    }
    item->story = kNoStory;
  }
  item->content = content;
  if (content == Content::kText) GiveStory(*item);
  if (content != Content::kPicture) item->picture_path.clear();
  Bump(item->layout);
  return true;
}

bool Model::SetDropShadow(BoxId id, bool on) {
  Item* item = FindItem(id);
  if (!item) return false;
  if (item->kind != ItemKind::kBox && item->kind != ItemKind::kGroup && item->kind != ItemKind::kTable) return false;
  // Already in the wanted state: true, with no change counted.
  if ((item->shadow != kNoBox) == on) return true;
  Layout& layout = *FindLayout(item->layout);
  Spread& spread = *layout.FindSpread(item->spread);
  if (on) {
    Item& shadow = MakeItem(layout, item->spread, ItemKind::kDropShadow);
    shadow.shape = item->shape;
    shadow.bounds = Shifted(item->bounds, kShadowOffset, kShadowOffset);
    shadow.angle = item->angle;
    shadow.skew = item->skew;
    shadow.layer = item->layer;
    shadow.shadow_of = id;
    item->shadow = shadow.id;
    // The shadow is linked directly behind its caster, ahead of a group's members.
    Link(spread, id, shadow.id);
  } else {
    Item& shadow = *FindItem(item->shadow);
    Unlink(spread, shadow);
    DropFromSelection(layout, {shadow.id});
    // The caster's reference is cleared before the shadow is freed, so no id of a dead item
    // remains.
    item->shadow = kNoBox;
    DestroyItem(shadow);
  }
  Bump(layout.value);
  return true;
}

// Lists the item, its shadow, then its contents with their own shadows: a group of two boxes, one
// casting a shadow, gives four ids. Cells are appended without recursion, as SetDropShadow refuses
// them a shadow.
void Model::CollectSubtree(const Item& item, std::vector<BoxId>& out) const {
  out.push_back(item.id);
  if (item.shadow != kNoBox) out.push_back(item.shadow);
  if (item.kind == ItemKind::kGroup) {
    for (BoxId member : item.members) CollectSubtree(*FindItem(member), out);
  }
  if (item.kind == ItemKind::kTable && item.table) {
    out.insert(out.end(), item.table->cells.begin(), item.table->cells.end());
  }
}

bool Model::DeleteItem(BoxId id) {
  Item* item = FindItem(id);
  if (!item) return false;
  switch (item->kind) {
    case ItemKind::kCell:
      // A cell has a fixed place in its table's grid, so it goes only with the table.
      return false;
    case ItemKind::kDropShadow:
      return SetDropShadow(item->shadow_of, false);
    case ItemKind::kSelection: {
      const DocValue value = item->layout;
      // A copy, because each deletion takes ids out of the selection. A member may also be gone
      // already, such as a selected shadow whose caster was deleted before it.
      const std::vector<BoxId> members = item->members;
      for (BoxId member : members) {
        if (IsValid(member)) DeleteItem(member);
      }
      ClearSelection(value);
      return true;
    }
    case ItemKind::kBox:
    case ItemKind::kGroup:
    case ItemKind::kTable:
      break;
  }
  Layout& layout = *FindLayout(item->layout);
  Spread& spread = *layout.FindSpread(item->spread);
  std::vector<BoxId> doomed;
  // Collected while all links are intact. The list must cover the same items as the chain unlinked
  // next, since item_count drops by its size.
  CollectSubtree(*item, doomed);
  UnlinkChain(spread, id, LastDescendant(*item));
  spread.item_count -= doomed.size();
  if (item->parent != kNoBox) std::erase(FindItem(item->parent)->members, id);
  DropFromSelection(layout, doomed);
  for (BoxId gone : doomed) DestroyItem(*FindItem(gone));
  Bump(layout.value);
  return true;
}

// Carries shadows, members and cells along by recursion, but counts no change; the caller calls
// Bump once for the whole move.
void Model::Shift(Item& item, Fixed dh, Fixed dv) {
  item.bounds = Shifted(item.bounds, dh, dv);
  for (fixedpoint& p : item.path) p = fixedpoint{FixAdd(p.v, dv), FixAdd(p.h, dh)};
  if (item.shadow != kNoBox) Shift(*FindItem(item.shadow), dh, dv);
  if (item.IsGroupLike()) {
    for (BoxId member : item.members) Shift(*FindItem(member), dh, dv);
  }
  if (item.kind == ItemKind::kTable && item.table) {
    for (BoxId cell : item.table->cells) Shift(*FindItem(cell), dh, dv);
  }
}

bool Model::MoveItem(BoxId id, Fixed dh, Fixed dv) {
  Item* item = FindItem(id);
  // Cells and shadows move only with their table or caster.
  if (!item || item->kind == ItemKind::kCell || item->kind == ItemKind::kDropShadow) return false;
  Shift(*item, dh, dv);
  Bump(item->layout);
  return true;
}

bool Model::SetBounds(BoxId id, const fixedrect& bounds) {
  Item* item = FindItem(id);
  if (!item || !IsNormal(bounds)) return false;
  const fixedrect old = item->bounds;
  const Fixed dh = static_cast<Fixed>(int64_t{bounds.left} - old.left);
  const Fixed dv = static_cast<Fixed>(int64_t{bounds.top} - old.top);
  // Differences are taken in 64 bits because a 16.16 value ends below 32768: from -30000 to 30000
  // points the width is 60000, which would overflow.
  const bool same_size = int64_t{bounds.right} - bounds.left == int64_t{old.right} - old.left &&
                         int64_t{bounds.bottom} - bounds.top == int64_t{old.bottom} - old.top;
  switch (item->kind) {
    case ItemKind::kCell:
    case ItemKind::kDropShadow:
      return false;
    case ItemKind::kGroup:
    case ItemKind::kSelection:
      // An unchanged size means a move, which takes the members along; otherwise only the group's
      // own rectangle changes and the members stay.
      if (same_size) {
        Shift(*item, dh, dv);
      } else {
        item->bounds = bounds;
      }
      break;
    case ItemKind::kTable:
      ScaleTable(*item, bounds);
      break;
    case ItemKind::kBox:
      // Path points follow the top left corner and are not scaled: a left edge going from 10 to 15
      // moves each point by 5.
      for (fixedpoint& p : item->path) p = fixedpoint{FixAdd(p.v, dv), FixAdd(p.h, dh)};
      item->bounds = bounds;
      if (item->shadow != kNoBox) {
        FindItem(item->shadow)->bounds = Shifted(bounds, kShadowOffset, kShadowOffset);
      }
      break;
  }
  Bump(item->layout);
  return true;
}

bool Model::RecalcGroupBounds(BoxId id) {
  Item* group = FindItem(id);
  if (!group || !group->IsGroupLike()) return false;
  bool any = false;
  fixedrect bounds;
  for (BoxId member_id : group->members) {
    Item& member = *FindItem(member_id);
    if (member.kind == ItemKind::kGroup) {
      // Inner groups are refitted first, so that the union below uses their new bounds.
      RecalcGroupBounds(member_id);
      if (member.members.empty()) continue;
    }
    bounds = any ? Union(bounds, member.bounds) : member.bounds;
    any = true;
  }
  // A group with nothing to measure keeps its bounds, and unchanged bounds count no change.
  if (any && !(group->bounds == bounds)) {
    group->bounds = bounds;
    Bump(group->layout);
  }
  return true;
}

}  // namespace host::model
