// Reaching one host call of a running host through the group the host hands out, as an XTension would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/app/host_app.h"
#include "host/io/layout_file.h"

namespace hostcalls {

// The host's implementation of a call (standard groups by their slot, other groups by id); null when the host
// refuses the group or lacks the call.
template <class Call>
typename Call::Fn Fn(host::HostApp& app, uint32_t groupId = 0) {
  const uint32_t id = groupId != 0 ? groupId : StandardGroupId(Call::kSlot);
  XTFuncGroupH handle = nullptr;
  std::string why;
  const int32_t number = Call::kNumber;
  if (app.groups().acquire(id, &number, 1, &handle, &why) != 0) {
    ADD_FAILURE() << Call::kName << ": " << why;
    return nullptr;
  }
  return reinterpret_cast<typename Call::Fn>(XTFindEntry(handle, Call::kNumber));
}

inline uint32_t GroupOf(const host::HostApp& app, const char* code, uint32_t offset = 0) {
  const host::OtherXTension* x = app.otherXTensions().find(code);
  return x != nullptr ? x->baseGroupId + offset : 0;
}

// Opens tests/data/layouts/NAME, or text given directly.
inline bool Open(host::HostApp& app, const std::string& name) {
  const auto r = host::io::LoadLayoutFile(std::filesystem::path(TALLISK_SOURCE_DIR) / "tests/data/layouts" / name,
                                          app.model());
  if (!r.ok) ADD_FAILURE() << r.message;
  return r.ok;
}

inline bool OpenText(host::HostApp& app, const std::string& text) {
  const auto r = host::io::LoadLayoutText(text, "inline.json", app.model());
  if (!r.ok) ADD_FAILURE() << r.message;
  return r.ok;
}

inline host::model::BoxId Item(host::HostApp& app, const std::string& name) {
  return app.model().FindItemByName(app.model().current_layout(), name);
}

}  // namespace hostcalls
