// What the simulated host runs as: its version, which of the other XTensions it carries, and faults that tests
// can ask it to inject.
#pragma once

#include <set>
#include <string>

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
  bool carries(const std::string& code) const { return without.count(code) == 0; }
  bool fails(const std::string& call) const { return failingCalls.count(call) != 0; }
};

}  // namespace host
