/*
 * Runs a simulated host inside the test process and binds the linked XTension code's groups to it,
 * so that code can be called directly. The constructor clears the status snapshot and then binds;
 * the destructor undoes both. The glue and the snapshot are global, so only one BoundHost should
 * live at a time. The other methods look up or select items by name in the current layout.
 */
#include "status_host.h"

#include <gtest/gtest.h>

#include "bound_groups.h"
#include "host/groups/doc_refs.h"
#include "modern/DocStatus.h"
#include "sdk/glue/xtglue.h"

namespace statustest {

namespace {

// The id the set-up acquires each slot of the other groups under, in this host; 0 for slots these tests leave.
uint32_t OtherGroupId(const host::HostApp& app, GroupSlot slot) {
  auto base = [&](const char* code) {
    const host::OtherXTension* x = app.otherXTensions().find(code);
    return x != nullptr ? x->baseGroupId : 0u;
  };
  switch (slot) {
    case GroupSlot::gQXAccessorStringFuncGrpH:
      return compgroup::kAccessorString;
    case GroupSlot::gXUnicodePropFuncGrpH:
      return compgroup::kUnicodeProp;
    case GroupSlot::gTableFuncHndl:
      return base("XPTA");
    case GroupSlot::gDropShadowFunc1Hndl:
      return base("QFAU");
    case GroupSlot::gDPReFlowViewFuncH:
      // The offset is added only when the group exists; otherwise a missing group would get id 3
      // and not 0.
      return base("QDPC") != 0 ? base("QDPC") + 3 : 0;
    case GroupSlot::gLayerUIFunc1Hndl:
      return base("QLYI");
    case GroupSlot::gCMFuncGroupH:
      return base("XCLU");
    default:
      return 0;
  }
}

}  // namespace

BoundHost::BoundHost(host::HostProfile profile) : app_(std::make_unique<host::HostApp>(std::move(profile))) {
  G_DOCSTATUS = DocStatusRecord{};
  testhost::BindGroups(*app_, OtherGroupId);
}

BoundHost::~BoundHost() {
  // Runs before app_ is destroyed, so the glue drops its groups while the host still exists.
  XTForgetGroups();
  G_DOCSTATUS = DocStatusRecord{};
}

bool BoundHost::open(const std::string& name) { return testhost::OpenFixtureLayout(model(), name); }

host::model::BoxId BoundHost::item(const std::string& name) {
  return model().FindItemByName(model().current_layout(), name);
}

host::model::BoxId BoundHost::cell(const std::string& table, int row, int column) {
  // CellAt takes the column first, unlike this method.
  return model().CellAt(item(table), column, row);
}

int32_t BoundHost::docValue() { return host::DocValueOfLayout(model().current_layout()); }

void BoundHost::select(const std::string& name) {
  const host::model::BoxId id = item(name);
  ASSERT_NE(id, host::model::kNoBox) << name;
  ASSERT_TRUE(model().SelectOne(id)) << name;
}

}  // namespace statustest
