// The host's function groups: one table per group id, each call implemented against its sdk declaration.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "sdk/func_groups.h"
#include "sdk/host_version.h"
#include "sdk/hostcall.h"

namespace host {

class GroupRegistry {
 public:
  // A group that can be handed out, with a name for messages.
  void declareGroup(uint32_t groupId, std::string name);
  bool hasGroup(uint32_t groupId) const { return groups_.count(groupId) != 0; }

  // Implements a call of a standard group (by its declaration's slot) or of a group with an explicit id.
  template <class Call>
  void implement(typename Call::Fn fn) {
    static_assert(IsStandardGroup(Call::kSlot), "give the group id of a component or XTension group");
    implementIn<Call>(StandardGroupId(Call::kSlot), fn);
  }
  template <class Call>
  void implementIn(uint32_t groupId, typename Call::Fn fn) {
    add(groupId, Call::kNumber, reinterpret_cast<XTHostFn>(fn));
  }

  // Moves a call to another number of its group (the old number then has no call); false when it has none.
  bool renumber(uint32_t groupId, int32_t from, int32_t to);
  // Takes a call away.
  void remove(uint32_t groupId, int32_t number);

  // Hands out a group: refused (non-zero) when the group is unknown or a listed call is not implemented.
  // `why` receives the reason of a refusal.
  int32_t acquire(uint32_t groupId, const int32_t* calls, int32_t callCount, XTFuncGroupH* out, std::string* why);

  std::string nameOf(uint32_t groupId) const;

 private:
  struct Group {
    std::string name;
    std::vector<XTFuncEntry> entries;  // sorted by number
    XTFuncGroup table;
  };
  void add(uint32_t groupId, int32_t number, XTHostFn fn);

  std::map<uint32_t, Group> groups_;  // node-stable: handed-out tables never move
};

}  // namespace host
