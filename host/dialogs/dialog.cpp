/*
 * Turns display lists into plain text, keeps a list's tick marks and chosen row in step, and finds
 * a dialog's items and lists by number.
 */
#include "host/dialogs/dialog.h"

#include "host/app/host_app.h"
#include "host/groups/host_strings.h"

namespace host::dialogs {

std::string MetaListText(const XDMetaListRec* list) {
  std::string out;
  if (list == nullptr) return out;
  for (const auto& e : list->elements) {
    if (e.kind != MetaElement::Kind::kText) continue;
    if (!out.empty()) out += ' ';
    out += Utf16ToUtf8(e.text);
  }
  return out;
}

void MetaListDeleter::operator()(XDMetaListRec* list) const {
  delete list;
}

bool List::choosable(int32_t row) const {
  if (row < 0 || row >= static_cast<int32_t>(rows.size())) return false;
  const ListRow& r = rows[static_cast<std::size_t>(row)];
  return !r.separator && r.enabled;
}

void List::check(int32_t row) {
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].checked = static_cast<int32_t>(i) == row;
  // A dynamic list only gets its tick marks moved; `chosen` stays as it was.
  if (!dynamic) chosen = (row >= 0 && row < static_cast<int32_t>(rows.size())) ? row : -1;
}

}  // namespace host::dialogs

host::dialogs::Item& XDDialogRec::itemOrNew(int32_t number) {
  // An existing item keeps its contents; a missing number gets a default, undeclared item.
  auto& it = items[number];
  it.number = number;
  return it;
}

host::dialogs::List* XDDialogRec::list(XDListID id) {
  // Dynamic lists win over a static list item with the same number.
  if (auto it = lists.find(id); it != lists.end()) return &it->second;
  if (auto* i = item(id); i != nullptr && i->list) return i->list.get();
  return nullptr;
}
