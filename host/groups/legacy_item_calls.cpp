// The call behind the legacy group wrapper: group members as a handle of 32-bit ids; several-items-selected and the
// kind of a group member.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_handles.h"
#include "sdk/byte_record.h"
#include "sdk/calls/legacy_item_calls.h"

namespace host {

namespace {

const model::Item* ItemOf(boxid box) { return HostApp::Current()->model().FindItem(box); }

XTHandle GetGroupMembers(boxid box, int32_t* count) {
  // Cleared before any test, and set again only once the block is filled, so a null handle comes
  // with a count of 0.
  if (count != nullptr) *count = 0;
  const model::Item* item = ItemOf(box);
  if (item == nullptr || !item->IsGroupLike() || count == nullptr) return nullptr;
  const auto n = static_cast<int32_t>(item->members.size());
  // Four bytes for each member: 3 members make 12 bytes, with the last id at offset 8.
  XTHandle h = NewMemoryBlock(n * 4);
  if (h == nullptr) return nullptr;
  for (int32_t i = 0; i < n; ++i) {
    byterec::Store<int32_t>(h->bytes.data(), static_cast<std::size_t>(i) * 4,
                            static_cast<int32_t>(item->members[static_cast<std::size_t>(i)]));
  }
  *count = n;
  return h;
}

// Narrower than the group-like test: only an item of the selection kind answers 1, so an ordinary
// group gives 0.
uint8_t IsSeveralSelected(boxid box) {
  const model::Item* item = ItemOf(box);
  return item != nullptr && item->kind == model::ItemKind::kSelection ? 1 : 0;
}

// 0 means no such item, 1 a single item and 2 a group-like one.
int16_t GetMemberKind(boxid box) {
  const model::Item* item = ItemOf(box);
  if (item == nullptr) return 0;
  return item->IsGroupLike() ? 2 : 1;
}

}  // namespace

void RegisterLegacyItemCalls(GroupRegistry& groups) {
  groups.implement<xtgroup::GetGroupMembers>(&GetGroupMembers);
  groups.implement<xtinfo::IsSeveralSelected>(&IsSeveralSelected);
  groups.implement<xtxtbox::GetMemberKind>(&GetMemberKind);
}

}  // namespace host
