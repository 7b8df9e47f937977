// The selection snapshot, taken up to three times a tick, on a 10-item and a 100,000-item layout, and the cell
// scan of a 100 × 100 table. The snapshot's cost must not grow with the layout.
#include <benchmark/benchmark.h>

#include <memory>

#include "host/app/host_app.h"
#include "host/model/large_layout.h"
#include "modern/DocStatus.h"
#include "modern/TableHelpers.h"
#include "sdk/glue/xtglue.h"
#include "bench/bench_host.h"

namespace {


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
