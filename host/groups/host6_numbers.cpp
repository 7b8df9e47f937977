// Host 6 answers the calls it numbers differently under its own numbers only; every other call keeps the number the
// later hosts give it.
#include "host/groups/all_groups.h"
#include "sdk/calls/host6_calls.h"

namespace host {

void ApplyCallNumbering(GroupRegistry& groups, HostVersion version) {
  using Box = host6::xtbox::PrepareBoxText;
  if (version != HostVersion::k6) {
    groups.remove(StandardGroupId(Box::kSlot), Box::kNumber);
    groups.remove(StandardGroupId(host6::xtgetsettext::GetTextRuns::kSlot), host6::xtgetsettext::GetTextRuns::kNumber);
    groups.remove(StandardGroupId(host6::xtgetsettext::GetTextRunRecord::kSlot),
                  host6::xtgetsettext::GetTextRunRecord::kNumber);
    return;
  }
  for (const Host6Number& n : kHost6Numbers) groups.renumber(StandardGroupId(n.slot), n.later, n.host6);
}

}  // namespace host
