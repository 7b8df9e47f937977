// One step of the classic Find pane over the 1,000-page, 100,000-item large layout, with a target no box has, so
// that the step walks every page before it beeps; and a step that finds a box on the first page. The cost of a
// step must grow only with the items it walks.
#include <benchmark/benchmark.h>

#include "bench/bench_host.h"
#include "classic/src/tk5.0_find.h"
#include "classic/src/tk5.0_find_attributes.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "host/model/large_layout.h"

namespace {

host::HostProfile Host9() {
  host::HostProfile p;
  p.version = HostVersion::k9;
  return p;
}

// Text boxes by their number of columns.
void SearchTextBoxesByColumns(int32_t columns) {
  G_FINDSTATUS.what = 0;
  G_FINDSTATUS.textAttribute = 12;
  G_FINDSTATUS.attributeIndex = findattr::kColumns;
  G_FINDSTATUS.comparison = 0;
  G_FINDSTATUS.target = columns;
  G_FINDSTATUS.includeTableCells = 0;
  InitializeWithNewSearch();
}

void BM_FindStep(benchmark::State& state) {
  auto app = BoundHost(Host9());
  const int items = static_cast<int>(state.range(0));
  host::model::MakeLargeLayout(app->model(), items >= 1000 ? 1000 : 1, items);
  GetDocStatus();
  // No box has 300 columns: every step walks the whole layout and beeps. A box of no columns is on page 1.
  const int32_t columns = state.range(1) != 0 ? 300 : 0;
  SearchTextBoxesByColumns(columns);
  for (auto _ : state) {
    HandleFind();
    benchmark::DoNotOptimize(G_FINDSTATUS.lastBox);
  }
  state.counters["items"] = static_cast<double>(app->model().ItemCount());
  XTForgetGroups();
}
BENCHMARK(BM_FindStep)->Args({10, 1})->Args({100000, 1})->Args({100000, 0})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
