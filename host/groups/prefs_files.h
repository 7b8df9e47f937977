// The classic preferences files the XTensions open by name in the host's preferences folder.
#pragma once

#include <filesystem>
#include <string>

#include "host/groups/group_registry.h"

namespace host {

// $TALLISK_PREFERENCES_DIR when absolute, else the platform's preferences folder.
std::filesystem::path PreferencesFolder();
// The name last given to xtfile 4916 or 4917 ("" before any).
std::string LastPreferencesFileName();
// Drops every open reference without writing (at the host's end); the name stays known.
void ForgetPreferencesFiles();
void RegisterPreferencesFileCalls(GroupRegistry& groups);

}  // namespace host
