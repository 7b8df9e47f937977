/*
 * Clears and refills the XTension glue's group handles from one in-process host, so calls made by
 * code linked into a test reach that host, and loads fixture layouts from the source tree,
 * reporting failures to the running test.
 */
#include "bound_groups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "host/io/layout_file.h"
#include "sdk/glue/xtglue.h"

namespace testhost {

void BindGroups(host::HostApp& app, OtherGroupIdFn otherGroupId) {
  const uint8_t build = app.profile().info().groupBuild;
  for (int i = 0; i < kGroupSlotCount; ++i) {
    const auto slot = static_cast<GroupSlot>(i);
    // Cleared ahead of the checks below, so a slot that is skipped or refused ends up null instead
    // of keeping the handle of an earlier test's host.
    XTGroupHandle(slot) = nullptr;
    uint32_t id = 0;
    if (IsStandardGroup(slot)) {
      if ((kStandardGroups[i].builds & build) == 0) continue;
      id = StandardGroupId(slot);
    } else {
      id = otherGroupId(app, slot);
      if (id == 0) continue;
    }
    const std::vector<int32_t> calls = IsStandardGroup(slot) ? XTCallsUsed(slot) : std::vector<int32_t>{};
    std::string why;
    XTFuncGroupH handle = nullptr;
    // Nonzero means refusal; the loop then goes on, so one run reports the refusals of later slots
    // too.
    if (app.groups().acquire(id, calls.data(), static_cast<int32_t>(calls.size()), &handle, &why) != 0) {
      ADD_FAILURE() << "the host refuses a group the XTension code uses: " << why;
      continue;
    }
    XTGroupHandle(slot) = handle;
  }
}

bool OpenFixtureLayout(host::model::Model& model, const std::string& name) {
  const auto path = std::filesystem::path(TALLISK_SOURCE_DIR) / "tests/data/layouts" / name;
  const host::io::LoadResult r = host::io::LoadLayoutFile(path, model);
  if (!r.ok) ADD_FAILURE() << r.message;
  return r.ok;
}

}  // namespace testhost
