/*
 * Keeps a list of numbered calls for each group id and hands it out as a table of id, count and
 * pointer to the entries. Each change to a list rebuilds its table, since inserting or erasing can
 * move the entries and alter the count. Clients get the table's address, so they see later changes
 * too, but must not hold on to the entry pointer across one.
 */
#include "host/groups/group_registry.h"

#include <algorithm>
#include <cstdio>

namespace host {

void GroupRegistry::declareGroup(uint32_t groupId, std::string name) {
  Group& g = groups_[groupId];
  g.name = std::move(name);
  g.table = {groupId, static_cast<int32_t>(g.entries.size()), g.entries.data()};
}

// The entries stay sorted by number, and a number already present gets the new function: the last
// registration wins.
void GroupRegistry::add(uint32_t groupId, int32_t number, XTHostFn fn) {
  Group& g = groups_[groupId];
  auto it = std::lower_bound(g.entries.begin(), g.entries.end(), number,
                             [](const XTFuncEntry& e, int32_t n) { return e.number < n; });
  if (it != g.entries.end() && it->number == number) {
    it->fn = fn;
  } else {
    g.entries.insert(it, XTFuncEntry{number, fn});
  }
  g.table = {groupId, static_cast<int32_t>(g.entries.size()), g.entries.data()};
}

bool GroupRegistry::renumber(uint32_t groupId, int32_t from, int32_t to) {
  auto it = groups_.find(groupId);
  if (it == groups_.end()) return false;
  const XTHostFn fn = XTFindEntry(&it->second.table, from);
  if (fn == nullptr) return false;
  // The function was read beforehand, because this drops its entry. A call already at the new
  // number is replaced.
  remove(groupId, from);
  add(groupId, to, fn);
  return true;
}

void GroupRegistry::remove(uint32_t groupId, int32_t number) {
  auto it = groups_.find(groupId);
  if (it == groups_.end()) return;
  Group& g = it->second;
  std::erase_if(g.entries, [number](const XTFuncEntry& e) { return e.number == number; });
  g.table = {groupId, static_cast<int32_t>(g.entries.size()), g.entries.data()};
}

int32_t GroupRegistry::acquire(uint32_t groupId, const int32_t* calls, int32_t callCount, XTFuncGroupH* out,
                               std::string* why) {
  if (out == nullptr) return -50;
  auto it = groups_.find(groupId);
  if (it == groups_.end()) {
    if (why) *why = "no group " + nameOf(groupId);
    return -1;
  }
  // Null calls skip this check. The output is set only after every listed number is found.
  for (int32_t i = 0; i < callCount && calls != nullptr; ++i) {
    if (XTFindEntry(&it->second.table, calls[i]) == nullptr) {
      if (why) *why = it->second.name + " has no call " + std::to_string(calls[i]);
      return -2;
    }
  }
  *out = &it->second.table;
  return 0;
}

std::string GroupRegistry::nameOf(uint32_t groupId) const {
  auto it = groups_.find(groupId);
  if (it != groups_.end() && !it->second.name.empty()) return it->second.name;
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", groupId);
  return buf;
}

}  // namespace host
