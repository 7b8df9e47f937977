/*
 * Narrows a fixed table of XTensions, once at construction, to those that both the host version
 * and the profile allow. Declaring groups and looking up ids, callback codes or entries all work
 * from that narrowed list. An XTension left out is therefore simply not found, and its groups are
 * not declared.
 */
#include "host/xtensions/other_xtensions.h"

namespace host {

const std::vector<OtherXTension>& KnownOtherXTensions() {
  static const std::vector<OtherXTension> known = {
      {"XPTA", "Table", 0x60000100, 1, 0x6100, "XPTA", "XPTA"},
      {"QFAU", "DropShadow", 0x60000200, 1, 0x6200, "QFAU", "QFAU"},
      {"QLYI", "Layers", 0x60000300, 1, 0x6300, "QLYI", "QLY"},
      {"XCLU", "Colour management", 0x60000400, 4, 0x6400, "XCLU", "XCLR"},
      {"QDPC", "Digital publishing", 0x60000500, 4, 0x6500, "QDPC", "QDPC"},
      {"QRkP", "Web", 0x60000600, 5, 0x6600, "QRkP", "QRkP"},
  };
  return known;
}

namespace {

// A code without a rule here, such as XPTA, passes for every version; the profile can still leave
// it out.
bool CarriedBy(const std::string& code, HostVersion v) {
  const bool modern = InfoFor(v).modern;
  if (code == "XCLU" || code == "QDPC") return modern;
  if (code == "QRkP") return !modern;
  if (code == "QFAU") return v != HostVersion::k6;
  return true;
}

}  // namespace

OtherXTensions::OtherXTensions(const HostProfile& profile) : version_(profile.version) {
  for (const auto& x : KnownOtherXTensions()) {
    if (CarriedBy(x.code, profile.version) && profile.carries(x.code)) carried_.push_back(x);
  }
}

void OtherXTensions::declareGroups(GroupRegistry& groups) const {
  for (const auto& x : carried_) {
    // XCLU, with 4 groups, gets ids 0x60000400 to 0x60000403, labelled 'XCLU', 'XCLU'+1 and so on
    // up to 'XCLU'+3.
    for (int i = 0; i < x.groupCount; ++i) {
      groups.declareGroup(x.baseGroupId + static_cast<uint32_t>(i),
                          "'" + x.code + "'" + (i == 0 ? std::string() : "+" + std::to_string(i)));
    }
  }
}

std::optional<uint32_t> OtherXTensions::groupIdByCode(FourCC code) const {
  const std::string text = code.Text();
  for (const auto& x : carried_) {
    if (x.groupCode == text) return x.baseGroupId;
    // The host-8 Layers group id is also found under its callback code.
    if (version_ == HostVersion::k8 && x.code == "QLYI" && text == "QLY") return x.baseGroupId;
  }
  return std::nullopt;
}

std::optional<int32_t> OtherXTensions::callbackCodeByCode(FourCC code) const {
  const std::string text = code.Text();
  for (const auto& x : carried_) {
    // Matches the callback code, which can differ from the XTension's own: Layers answers to QLY
    // here, not QLYI.
    if (x.callbackCode == text) return x.baseCallbackCode;
  }
  return std::nullopt;
}

const OtherXTension* OtherXTensions::find(const std::string& code) const {
  for (const auto& x : carried_) {
    // The pointer leads into carried_, so it must not outlive this object.
    if (x.code == code) return &x;
  }
  return nullptr;
}

}  // namespace host
