// What the benchmarks share: an in-process host bound to the XTension code linked into the program, and the text
// box in the middle of the large layout.
#pragma once

#include <memory>
#include <utility>

#include "host/app/host_app.h"
#include "host/model/large_layout.h"
#include "sdk/glue/xtglue.h"

// A host whose groups the XTension code linked into this program holds, as its set-up would acquire them.
inline std::unique_ptr<host::HostApp> BoundHost(host::HostProfile profile = host::HostProfile{}) {
  auto app = std::make_unique<host::HostApp>(std::move(profile));
  const uint8_t build = app->profile().info().groupBuild;
  auto other = [&](GroupSlot slot) -> uint32_t {
    auto base = [&](const char* code) {
      const host::OtherXTension* x = app->otherXTensions().find(code);
      return x != nullptr ? x->baseGroupId : 0u;
    };
    switch (slot) {
      case GroupSlot::gQXAccessorStringFuncGrpH:
        return compgroup::kAccessorString;
      case GroupSlot::gTableFuncHndl:
        return base("XPTA");
      case GroupSlot::gDropShadowFunc1Hndl:
        return base("QFAU");
      case GroupSlot::gDPReFlowViewFuncH:
        return base("QDPC") + 3;
      default:
        return 0;
    }
  };
  for (int i = 0; i < kGroupSlotCount; ++i) {
    const auto slot = static_cast<GroupSlot>(i);
    XTGroupHandle(slot) = nullptr;
    const bool standard = IsStandardGroup(slot);
    if (standard && (kStandardGroups[i].builds & build) == 0) continue;
    const uint32_t id = standard ? StandardGroupId(slot) : other(slot);
    if (id == 0) continue;
    const std::vector<int32_t> calls = standard ? XTCallsUsed(slot) : std::vector<int32_t>{};
    XTFuncGroupH handle = nullptr;
    if (app->groups().acquire(id, calls.data(), static_cast<int32_t>(calls.size()), &handle, nullptr) == 0) {
      XTGroupHandle(slot) = handle;
    }
  }
  return app;
}

// The first text box of the layout's middle page.
inline host::model::BoxId MiddleTextBox(host::model::Model& m) {
  const host::model::Layout& layout = *m.CurrentLayout();
  const int spread = layout.page_spread[static_cast<std::size_t>(layout.PageCount() / 2)];
  for (auto id = m.FirstItem(layout.value, {spread, false}); id != host::model::kNoBox; id = m.NextItem(id)) {
    const host::model::Item* item = m.FindItem(id);
    if (item->kind == host::model::ItemKind::kBox && item->content == host::model::Content::kText) return id;
  }
  return host::model::kNoBox;
}
