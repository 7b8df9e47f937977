// The other XTensions the host carries (Table, DropShadow, Layers, colour management, digital publishing, Web):
// their group ids and base callback codes by four-character code, and the groups they add.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/app/host_profile.h"
#include "host/groups/group_registry.h"
#include "sdk/fourcc.h"

namespace host {

struct OtherXTension {
  std::string code;        // 'XPTA', 'QFAU', 'QLYI', 'XCLU', 'QDPC', 'QRkP'
  std::string name;
  uint32_t baseGroupId;    // the first of its groups
  int groupCount;          // groups id ... id + groupCount - 1
  int32_t baseCallbackCode;
  std::string groupCode;     // code its group id is found under
  std::string callbackCode;  // code its base callback code is found under
};

// The XTensions a host of this version carries when none is left out.
const std::vector<OtherXTension>& KnownOtherXTensions();

class OtherXTensions {
 public:
  explicit OtherXTensions(const HostProfile& profile);

  // Declares the groups of every carried XTension.
  void declareGroups(GroupRegistry& groups) const;

  std::optional<uint32_t> groupIdByCode(FourCC code) const;
  std::optional<int32_t> callbackCodeByCode(FourCC code) const;
  // The carried XTension with this code, if any.
  const OtherXTension* find(const std::string& code) const;

 private:
  std::vector<OtherXTension> carried_;
  HostVersion version_;
};

}  // namespace host
