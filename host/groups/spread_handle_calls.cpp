// xtpage 864: the handle of a document spread; xtspread 1309: the number of the last spread.
#include <map>
#include <memory>
#include <utility>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "host/groups/spread_handles.h"

namespace host {

namespace {

// Hands out one lasting record per pair of layout and spread number, and turns such a handle back
// into its record. GetSpreadHandle creates the record on first request and keeps it in this map,
// so asking again for the same spread gives the same pointer. SpreadOfHandle searches the same
// map, and no entry is ever erased.
std::map<std::pair<model::DocValue, int>, std::unique_ptr<XTSpreadRec>>& Handles() {
  static std::map<std::pair<model::DocValue, int>, std::unique_ptr<XTSpreadRec>> handles;
  return handles;
}

XTResult GetSpreadHandle(int32_t docValue, int16_t spread, XTSpreadHandle* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  const model::Layout* layout = LayoutOfDocValue(docValue);
  // Spread numbers start at 1: a layout with 3 spreads accepts 1 to 3 and refuses 0 and 4.
  if (layout == nullptr || spread < 1 || spread > static_cast<int>(layout->spreads.size())) return -50;
  std::unique_ptr<XTSpreadRec>& rec = Handles()[{layout->value, spread}];
  if (!rec) rec = std::make_unique<XTSpreadRec>(XTSpreadRec{layout->value, spread});
  *out = rec.get();
  return 0;
}

XTResult GetLastSpread(int32_t docValue, int32_t, int16_t* number) {
  if (number == nullptr) return -50;
  const model::Layout* layout = LayoutOfDocValue(docValue);
  if (layout == nullptr) return -50;
  *number = static_cast<int16_t>(layout->spreads.size());
  return 0;
}

}  // namespace

const XTSpreadRec* SpreadOfHandle(XTSpreadHandle handle) {
  if (handle == nullptr) return nullptr;
  // Compares addresses without reading through the handle, so a foreign pointer is simply not
  // found.
  for (const auto& [key, rec] : Handles()) {
    if (rec.get() == handle) return rec.get();
  }
  return nullptr;
}

void RegisterSpreadHandleCalls(GroupRegistry& groups) {
  groups.implement<xtpage::GetSpreadHandle>(&GetSpreadHandle);
  groups.implement<xtspread::GetLastSpread>(&GetLastSpread);
}

}  // namespace host
