// The palette's tick with the palette open, on a 10-item and a 100,000-item layout, in both modern builds: the real
// bundle in an in-process host, its timer fired by the clock. The tick's cost must not grow with the layout.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "host/app/host_app.h"
#include "host/model/large_layout.h"
#include "platform/Clock.h"
#include "platform/Reset.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/Window.h"

namespace {

namespace fs = std::filesystem;

// A host application folder linking one staged bundle, with its own preferences and caches folders.
class BenchFolder {
 public:
  explicit BenchFolder(const std::string& bundle) {
    std::string pattern = (fs::temp_directory_path() / "tallisk-bench-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    root_ = made != nullptr ? fs::path(made) : fs::temp_directory_path();
    fs::create_directories(root_ / "app" / "XTensions");
    fs::create_directories(root_ / "preferences");
    fs::create_directories(root_ / "caches");
    fs::create_directory_symlink(fs::path(TALLISK_STAGE_DIR) / "xtensions" / bundle, root_ / "app" / "XTensions" / bundle);
    ::setenv("TALLISK_PREFERENCES_DIR", (root_ / "preferences").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root_ / "caches").c_str(), 1);
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path app() const { return root_ / "app"; }

 private:
  fs::path root_;
};

// The first text box of the layout's middle spread, so both layouts show the Text tab for a like selection.
host::model::BoxId MiddleTextBox(host::model::Model& m, host::model::DocValue layout) {
  const host::model::Layout* l = m.FindLayout(layout);
  const int spread = (l->SpreadCount() + 1) / 2;
  for (auto id = m.FirstItem(layout, {spread, false}); id != host::model::kNoBox; id = m.NextItem(id)) {
    const host::model::Item* item = m.FindItem(id);
    if (item != nullptr && item->kind == host::model::ItemKind::kBox && item->content == host::model::Content::kText) {
      return id;
    }
  }
  return host::model::kNoBox;
}

void BM_PaletteTick(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const bool host10 = state.range(1) == 10;
  BenchFolder folder(host10 ? "Orvanel Tallisk 6.xnt" : "Orvanel Tallisk 7.xnt");
  platform::Reset();
  {
    host::HostProfile profile;
    profile.version = host10 ? HostVersion::k10 : HostVersion::k2016;
    host::HostApp app(profile);
    const auto layout = host::model::MakeLargeLayout(app.model(), std::max(1, items / 100), items);
    app.model().SetCurrentLayout(layout);
    app.model().SetTool(host::model::kTextContentTool);
    app.model().SelectOne(MiddleTextBox(app.model(), layout));
    app.loadXTensions(folder.app());
    // The window is the bundle's: no reference to it may outlive the quit below.
    const bool open = [] {
      const auto palette = platform::cocoa::Application::shared().windowWithTitle("Tallisk");
      return palette && palette->isVisible();
    }();
    if (!open) {
      state.SkipWithError("the palette did not open");
      return;
    }
    platform::Clock::advance(0.2);
    for (auto _ : state) platform::Clock::advance(0.2);
    state.counters["items"] = static_cast<double>(app.model().ItemCount());
    app.quit();
  }
  platform::Reset();
}

BENCHMARK(BM_PaletteTick)
    ->ArgNames({"items", "host"})
    ->Args({10, 2016})
    ->Args({100000, 2016})
    ->Args({10, 10})
    ->Args({100000, 10})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
