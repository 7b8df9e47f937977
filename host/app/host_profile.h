// What the simulated host runs as: its version, which of the other XTensions it carries, and faults that tests
// can ask it to inject.
#pragma once

#include <set>
#include <string>

#include "sdk/callback_codes.h"
#include "sdk/host_version.h"

namespace host {

struct HostProfile {
  HostVersion version = HostVersion::k2016;
  // Four-character codes of the other XTensions left out: XPTA, QFAU, QLYI, XCLU, QDPC, QRkP.
  std::set<std::string> without;
  // The identity check answers false to every XTension.
  bool refuseIdentity = false;
  // Host calls that answer a failure, as "group number" (e.g. "xtxrm 3373", "accessor 19").
  std::set<std::string> failingCalls;

  const HostVersionInfo& info() const { return InfoFor(version); }
  // The code this host sends a callback under, given by its later number: host 6 sends set-language, the two menu
  // callbacks and open-palettes as 6, 7, 8 and 27. 0 when this host has no such callback: before-box-move exists
  // from host 9 on, the Preferences-dialog page only in host 6.
  int32_t callbackCode(int32_t code) const {
    const bool host6 = version == HostVersion::k6;
    switch (code) {
      case cbcode::kSetLanguage:
        return host6 ? cbcode::kSetLanguageHost6 : code;
      case cbcode::kAddMenuItems:
        return host6 ? cbcode::kAddMenuItemsHost6 : code;
      case cbcode::kUpdateMenuItems:
        return host6 ? cbcode::kUpdateMenuItemHost6 : code;
      case cbcode::kOpenPalettes:
        return host6 ? cbcode::kOpenPalettesHost6 : code;
      case cbcode::kPreBoxMove:
        return version == HostVersion::k8 || version == HostVersion::k7 || host6 ? 0 : code;
      case cbcode::kPreferencesPaneHost6:
        return host6 ? code : 0;
      default:
        return code;
    }
  }
  bool carries(const std::string& code) const { return without.count(code) == 0; }
  bool fails(const std::string& call) const { return failingCalls.count(call) != 0; }
};

}  // namespace host
