// What differs between the two modern builds: names, identifiers and the host interface they serve.
#pragma once

#include "sdk/host_version.h"

namespace build {

#if TALLISK_HOST_VERSION == 2016
inline constexpr const char* kProductName = "Orvanel Tallisk 7";
inline constexpr const char* kBundleIdentifier = "com.orvanelsoft.XTension.Tallisk7.Bundle";
#elif TALLISK_HOST_VERSION == 10
inline constexpr const char* kProductName = "Orvanel Tallisk 6";
inline constexpr const char* kBundleIdentifier = "com.orvanelsoft.XTension.Tallisk6.Bundle";
#else
#error "the modern XTension builds for host 2016 or host 10"
#endif

inline constexpr const char* kStringTableName = "Master.strings";
inline constexpr bool kHost10 = kBuildHostVersion == HostVersion::k10;

}  // namespace build
