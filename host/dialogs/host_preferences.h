// The host's own Preferences dialog.
#pragma once

#include <cstdint>

#include "host/dialogs/resources.h"
#include "host/groups/group_registry.h"
#include "sdk/xtypes.h"

namespace host::dialogs {

// Its resource, in the host's own resource file.
inline constexpr int16_t kHostPreferencesDialog = 5000;
DialogResource HostPreferencesResource();

// Runs the dialog modally (the three values are not read); the host-6 number of the call reaches the same function.
XTResult OpenHostPreferences(int32_t, int32_t, int32_t);
void RegisterHostDialogCalls(GroupRegistry& groups);

}  // namespace host::dialogs
