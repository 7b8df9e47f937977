// The host versions an XTension is built for and the host can run as, with what each fixes at the boundary.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "sdk/box_record.h"
#include "sdk/func_groups.h"

enum class HostVersion : uint8_t { k2016, k10, k9, k8, k7, k6 };

struct HostVersionInfo {
  HostVersion version;
  const char* name;               // as the shell's --host-version takes it
  uint32_t identityVersion;       // the interface version the identity check accepts
  int32_t setupRecordSize;        // the set-up record copy (5, size, version)
  uint32_t setupRecordVersion;
  uint8_t groupBuild;             // this host's bit in groupbuilds
  int standardGroupCount;
  const BoxLayout* boxLayout;
  bool modern;
};

inline constexpr HostVersionInfo kHostVersions[] = {
    {HostVersion::k2016, "2016", 0x419A0014, 193, 0x419A0000, groupbuilds::k2016, 131, &kBoxLayout2016, true},
    {HostVersion::k10, "10", 0x40ED0014, 623, 0x40ED0000, groupbuilds::k10, 128, &kBoxLayoutHost10, true},
    {HostVersion::k9, "9", 0x40EB0014, 356, 0x40EB0000, groupbuilds::kHost9, 125, &kBoxLayoutHost9, false},
    {HostVersion::k8, "8", 0x40C70014, 295, 0x40C70000, groupbuilds::kHost8, 120, &kBoxLayoutHost9, false},
    {HostVersion::k7, "7", 0x40A50014, 261, 0x40A50000, groupbuilds::kHost7, 120, &kBoxLayoutHost7, false},
    {HostVersion::k6, "6", 0x40500014, 185, 0x40500000, groupbuilds::kHost6, 120, &kBoxLayoutHost7, false},
};

constexpr const HostVersionInfo& InfoFor(HostVersion v) { return kHostVersions[static_cast<int>(v)]; }

inline std::optional<HostVersion> ParseHostVersion(std::string_view s) {
  if (s == "2015") return HostVersion::k2016;
  for (const auto& info : kHostVersions) {
    if (s == info.name) return info.version;
  }
  return std::nullopt;
}

// The version an XTension build serves, fixed at compile time by TALLISK_HOST_VERSION (2016, 10, 9, 8, 7, 6).
#ifdef TALLISK_HOST_VERSION
#if TALLISK_HOST_VERSION == 2016
inline constexpr HostVersion kBuildHostVersion = HostVersion::k2016;
#elif TALLISK_HOST_VERSION == 10
inline constexpr HostVersion kBuildHostVersion = HostVersion::k10;
#elif TALLISK_HOST_VERSION == 9
inline constexpr HostVersion kBuildHostVersion = HostVersion::k9;
#elif TALLISK_HOST_VERSION == 8
inline constexpr HostVersion kBuildHostVersion = HostVersion::k8;
#elif TALLISK_HOST_VERSION == 7
inline constexpr HostVersion kBuildHostVersion = HostVersion::k7;
#elif TALLISK_HOST_VERSION == 6
inline constexpr HostVersion kBuildHostVersion = HostVersion::k6;
#else
#error "TALLISK_HOST_VERSION must be one of 2016, 10, 9, 8, 7, 6"
#endif
inline constexpr const HostVersionInfo& kBuild = InfoFor(kBuildHostVersion);
inline constexpr const BoxLayout& kBoxLayout = *InfoFor(kBuildHostVersion).boxLayout;
#endif
