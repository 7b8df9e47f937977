// The selection snapshot, taken up to three times a tick, on a 10-item and a 100,000-item layout, and the cell
// scan of a 100 × 100 table. The snapshot's cost must not grow with the layout.
#include <benchmark/benchmark.h>

#include <memory>

#include "host/app/host_app.h"
#include "host/model/large_layout.h"
#include "modern/DocStatus.h"
#include "modern/TableHelpers.h"
#include "sdk/glue/xtglue.h"

namespace {

// A host whose groups the XTension code linked into this program holds, as its set-up would acquire them.
std::unique_ptr<host::HostApp> BoundHost() {
  auto app = std::make_unique<host::HostApp>(host::HostProfile{});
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
host::model::BoxId MiddleTextBox(host::model::Model& m) {
  const host::model::Layout& layout = *m.CurrentLayout();
  const int spread = layout.page_spread[static_cast<std::size_t>(layout.PageCount() / 2)];
  for (auto id = m.FirstItem(layout.value, {spread, false}); id != host::model::kNoBox; id = m.NextItem(id)) {
    const host::model::Item* item = m.FindItem(id);
    if (item->kind == host::model::ItemKind::kBox && item->content == host::model::Content::kText) return id;
  }
  return host::model::kNoBox;
}

void BM_GetDocStatus(benchmark::State& state) {
  auto app = BoundHost();
  const int items = static_cast<int>(state.range(0));
  host::model::MakeLargeLayout(app->model(), items >= 1000 ? 1000 : 1, items);
  const host::model::BoxId box = MiddleTextBox(app->model());
  if (box == host::model::kNoBox || !app->model().SelectOne(box)) {
    state.SkipWithError("no text box to select");
    return;
  }
  app->model().SetTool(host::model::kTextContentTool);
  GetDocStatus();
  if (G_DOCSTATUS.status != DocStatusCode::kTextBoxContentTool) {
    state.SkipWithError("the snapshot did not see the text box");
    return;
  }
  for (auto _ : state) {
    GetDocStatus();
    benchmark::DoNotOptimize(G_DOCSTATUS.status);
  }
  state.counters["items"] = static_cast<double>(app->model().ItemCount());
  XTForgetGroups();
}
BENCHMARK(BM_GetDocStatus)->Arg(10)->Arg(100000);

void BM_IsCellHilitedState(benchmark::State& state) {
  auto app = BoundHost();
  host::model::Model& m = app->model();
  const host::model::DocValue layout = host::model::MakeLargeLayout(m, 1, 0);
  const int n = static_cast<int>(state.range(0));
  host::model::Item* table = m.AddTable(layout, {1, false}, fixedrect{IntToFixed(36), IntToFixed(72),
                                                                       IntToFixed(736), IntToFixed(572)},
                                        n, n, host::model::Content::kText);
  G_DOCSTATUS.tableBox = table->id;
  // The worst case: no cell is selected, so every cell is asked.
  for (auto _ : state) benchmark::DoNotOptimize(IsCellHilitedState());
  state.counters["cells"] = static_cast<double>(n) * n;
  XTForgetGroups();
}
BENCHMARK(BM_IsCellHilitedState)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
