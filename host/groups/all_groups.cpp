// Every host call the simulated host implements, group by group.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"

namespace host {

void RegisterAllHostCalls(GroupRegistry& groups) {
  RegisterStringCalls(groups);
  RegisterApplicationCalls(groups);
  RegisterMeasurementCalls(groups);
}

}  // namespace host
