// xtbox: bringing an item into view and making it current.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "sdk/calls/host6_calls.h"
#include "sdk/calls/items.h"
#include "sdk/calls/story_text.h"

namespace host {

namespace {

// Selects the item and makes its page current. An item the host cannot show (not in that layout, a shadow, the
// temporary group of a selection, on a hidden layer) changes nothing and leaves the byte alone.
XTResult ShowBox(DocRef ref, boxid box, int32_t, uint8_t* shown) {
  model::Model& m = HostApp::Current()->model();
  const model::Layout* layout = LayoutOfRef(ref);
  const model::Item* item = m.FindItem(box);
  if (layout == nullptr || item == nullptr || item->layout != layout->value) return -50;
  if (item->kind == model::ItemKind::kDropShadow || item->kind == model::ItemKind::kSelection) return -50;
  for (const model::Layer& layer : layout->layers) {
    if (layer.id == item->layer && !layer.visible) return -50;
  }
  if (!m.SelectOne(box)) return -50;
  const model::PageRecord page = m.PageOfItem(box);
  if (!page.master) m.SetCurrentPage(layout->value, page.on_pasteboard() ? page.page_alt : page.page);
  if (shown != nullptr) *shown = 1;
  return 0;
}

XTResult GetCurrentBox(boxid* box) {
  if (box == nullptr) return -50;
  const model::Model& m = HostApp::Current()->model();
  *box = m.CurrentItem(m.current_layout());
  return 0;
}

// Makes the box the current item of its layout, so that calls on "the current box" (its text selection, its
// attributes) reach it; a table's hilited cells stay hilited. A multi-selection is left as it is.
XTResult PrepareBox(boxid box) {
  HostApp::Current()->noteCall("xtbox 209");
  model::Model& m = HostApp::Current()->model();
  const model::Item* item = m.FindItem(box);
  if (item == nullptr) return -50;
  const model::Item* current = m.FindItem(m.CurrentItem(item->layout));
  if (current != nullptr && (current->id == box || current->kind == model::ItemKind::kSelection)) return 0;
  if (item->kind == model::ItemKind::kDropShadow || item->kind == model::ItemKind::kSelection) return -50;
  return m.SelectOne(box) ? 0 : -50;
}

// Host 6 makes this call where the later hosts make 209; it serves alike.
XTResult PrepareBoxText(boxid box) {
  HostApp::Current()->noteCall("xtbox 218");
  return PrepareBox(box);
}

}  // namespace

void RegisterBoxCalls(GroupRegistry& groups) {
  groups.implement<xtbox::ShowBox>(&ShowBox);
  groups.implement<xtbox::GetCurrentBox>(&GetCurrentBox);
  groups.implement<xtbox::PrepareBox>(&PrepareBox);
  groups.implement<host6::xtbox::PrepareBoxText>(&PrepareBoxText);
}

}  // namespace host
