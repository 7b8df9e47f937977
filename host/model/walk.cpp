// The per-spread walk list: a doubly linked list through the items, back to front, in which every item is
// followed by its shadow and then by its members or cells, so each subtree is one contiguous run.
#include "host/model/model.h"

namespace host::model {

// Descends by the last cell of a table or the last member of a group until it reaches an item with
// neither. That item's shadow, if it has one, ends the run, because a shadow follows its item
// directly. For a group whose members are A and B, where B casts a shadow, the answer is B's
// shadow.
BoxId Model::LastDescendant(const Item& item) const {
  const Item* at = &item;
  for (;;) {
    if (at->kind == ItemKind::kTable && at->table && !at->table->cells.empty()) {
      at = FindItem(at->table->cells.back());
      continue;
    }
    if (at->kind == ItemKind::kGroup && !at->members.empty()) {
      at = FindItem(at->members.back());
      continue;
    }
    return at->shadow != kNoBox ? at->shadow : at->id;
  }
}

// The links inside first..last must already be right; only the outer ends are joined, behind
// `after` or at the head of the spread when it is kNoBox. item_count stays as it is, so moving a
// run within a spread needs no correction.
void Model::LinkChain(Spread& spread, BoxId after, BoxId first, BoxId last) {
  Item& head = *FindItem(first);
  Item& tail = *FindItem(last);
  // Read before any link is written, since the old successor of `after` is overwritten below.
  const BoxId next = after == kNoBox ? spread.first_item : FindItem(after)->walk_next;
  head.walk_prev = after;
  tail.walk_next = next;
  if (after == kNoBox) {
    spread.first_item = first;
  } else {
    FindItem(after)->walk_next = first;
  }
  if (next == kNoBox) {
    spread.last_item = last;
  } else {
    FindItem(next)->walk_prev = last;
  }
}

// Closes the gap around the run but keeps its inner links, so LinkChain can take the same first
// and last again.
void Model::UnlinkChain(Spread& spread, BoxId first, BoxId last) {
  Item& head = *FindItem(first);
  Item& tail = *FindItem(last);
  const BoxId prev = head.walk_prev;
  const BoxId next = tail.walk_next;
  if (prev == kNoBox) {
    spread.first_item = next;
  } else {
    FindItem(prev)->walk_next = next;
  }
  if (next == kNoBox) {
    spread.last_item = prev;
  } else {
    FindItem(next)->walk_prev = prev;
  }
  head.walk_prev = kNoBox;
  tail.walk_next = kNoBox;
}

// Links one item alone and counts it; members or cells are not carried along.
void Model::Link(Spread& spread, BoxId after, BoxId id) {
  LinkChain(spread, after, id, id);
  ++spread.item_count;
}

void Model::Unlink(Spread& spread, Item& item) {
  UnlinkChain(spread, item.id, item.id);
  --spread.item_count;
}

BoxId Model::FirstItem(DocValue layout, SpreadRef spread) const {
  const Layout* l = FindLayout(layout);
  const Spread* s = l ? l->FindSpread(spread) : nullptr;
  return s ? s->first_item : kNoBox;
}

BoxId Model::LastItem(DocValue layout, SpreadRef spread) const {
  const Layout* l = FindLayout(layout);
  const Spread* s = l ? l->FindSpread(spread) : nullptr;
  return s ? s->last_item : kNoBox;
}

BoxId Model::NextItem(BoxId id) const {
  const Item* item = FindItem(id);
  return item ? item->walk_next : kNoBox;
}

BoxId Model::PrevItem(BoxId id) const {
  const Item* item = FindItem(id);
  return item ? item->walk_prev : kNoBox;
}

static bool IsTopLevel(const Item& item) {
  return item.parent == kNoBox && item.kind != ItemKind::kDropShadow && item.kind != ItemKind::kSelection &&
         item.kind != ItemKind::kCell;
}

// Counts the top-level items behind this one, 0 being the backmost. In a walk of A, A's shadow,
// group G, its member M, then B, the answers are A 0, G 1 and B 2; M and the shadow get -1.
int Model::StackingIndex(BoxId id) const {
  const Item* item = FindItem(id);
  if (!item || !IsTopLevel(*item)) return -1;
  const Layout* layout = FindLayout(item->layout);
  const Spread* spread = layout ? layout->FindSpread(item->spread) : nullptr;
  if (!spread) return -1;
  int index = 0;
  for (BoxId at = spread->first_item; at != kNoBox; at = FindItem(at)->walk_next) {
    if (at == id) return index;
    if (IsTopLevel(*FindItem(at))) ++index;
  }
  return -1;
}

bool Model::BringToFront(BoxId id) {
  Item* item = FindItem(id);
  if (!item || !IsTopLevel(*item)) return false;
  Spread& spread = *FindLayout(item->layout)->FindSpread(item->spread);
  const BoxId last = LastDescendant(*item);
  if (spread.last_item != last) {
    UnlinkChain(spread, id, last);
    // spread.last_item is read after the unlink, so it names the last item of what remains.
    LinkChain(spread, spread.last_item, id, last);
  }
  // The key and the Bump also apply when the item was in front already.
  item->stack_key = next_front_key_++;
  Bump(item->layout);
  return true;
}

bool Model::SendToBack(BoxId id) {
  Item* item = FindItem(id);
  if (!item || !IsTopLevel(*item)) return false;
  Spread& spread = *FindLayout(item->layout)->FindSpread(item->spread);
  const BoxId last = LastDescendant(*item);
  if (spread.first_item != id) {
    UnlinkChain(spread, id, last);
    // With kNoBox as `after` the run goes to the head of the walk, which is the back of the stack.
    LinkChain(spread, kNoBox, id, last);
  }
  item->stack_key = next_back_key_--;
  Bump(item->layout);
  return true;
}

}  // namespace host::model
