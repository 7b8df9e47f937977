// Binding the glue of XTension code linked into a test to an in-process host, and opening fixture layouts.
#pragma once

#include <cstdint>
#include <string>

#include "host/app/host_app.h"
#include "sdk/group_slots.h"

namespace testhost {

// The id under which a test host acquires a slot outside the standard groups; 0 leaves the slot unbound.
using OtherGroupIdFn = uint32_t (*)(const host::HostApp&, GroupSlot);

// Acquires every standard group this host version carries, and the other slots `otherGroupId` names, with the calls
// the linked code makes; a refusal is added to the test's failures.
void BindGroups(host::HostApp& app, OtherGroupIdFn otherGroupId);

// Opens tests/data/layouts/NAME; false with the reader's message added to the test's failures.
bool OpenFixtureLayout(host::model::Model& model, const std::string& name);

}  // namespace testhost
