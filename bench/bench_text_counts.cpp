// The Text tab's story count: one text box holding a large story, the real bundle in an in-process host, the tab
// shown with the story scope, each iteration one palette tick (one count). The counts the tab shows are reported as
// counters, so a run can be checked against `wc -mw` of the same text.
//
//   bench_text_counts                     generated stories of 1, 10 and 50 MB
//   bench_text_counts --story FILE        one story, the UTF-8 text of FILE (line ends become returns)
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/app/host_app.h"
#include "host/model/text_utf.h"
#include "host/shell/shell.h"
#include "platform/Clock.h"
#include "platform/Reset.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/Window.h"

namespace {

namespace fs = std::filesystem;

// A host application folder linking the staged bundle, with its own preferences and caches folders.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tallisk-bench-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    root_ = made != nullptr ? fs::path(made) : fs::temp_directory_path();
    fs::create_directories(root_ / "app" / "XTensions");
    fs::create_directories(root_ / "preferences");
    fs::create_directories(root_ / "caches");
    const std::string bundle = "Orvanel Tallisk 7.xnt";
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

// Words of 1 to 12 letters, some accented, single and double spaces, a return every few lines: `bytes` of UTF-8.
std::string GeneratedText(std::size_t bytes) {
  std::string text;
  text.reserve(bytes + 16);
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  std::size_t line = 0;
  while (text.size() < bytes) {
    const unsigned letters = 1 + next() % 12;
    for (unsigned i = 0; i < letters; ++i) {
      if (next() % 40 == 0) {
        text += "\xC3\xA9";  // é
      } else {
        text.push_back(static_cast<char>('a' + next() % 26));
      }
    }
    line += letters + 1;
    if (line > 70 && next() % 4 == 0) {
      text.push_back('\n');
      line = 0;
    } else {
      text += next() % 10 == 0 ? "  " : " ";
    }
  }
  return text;
}

bool ReadFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

long FieldValue(platform::cocoa::Window& palette, const char* outlet) {
  auto* field = palette.find<platform::cocoa::TextField>(outlet);
  return field != nullptr ? std::strtol(field->stringValue().c_str(), nullptr, 10) : -1;
}

void CountStory(benchmark::State& state, const std::string& utf8) {
  const std::optional<std::u16string> units = host::model::Utf8ToUtf16(utf8);
  if (!units) {
    state.SkipWithError("the story is not UTF-8");
    return;
  }
  BenchFolder folder;
  platform::Reset();
  {
    host::HostApp app(host::HostProfile{});
    host::model::Model& m = app.model();
    host::model::Project& project = m.NewProject("Counts");
    host::model::Layout& layout = *m.NewLayout(project.id, host::model::LayoutSettings{});
    m.AddSpread(layout.value, 1);
    host::model::BoxSpec spec;
    spec.content = host::model::Content::kText;
    spec.bounds = fixedrect{IntToFixed(36), IntToFixed(36), IntToFixed(756), IntToFixed(576)};
    spec.text = *units;
    const host::model::BoxId box = m.AddBox(layout.value, {1, false}, spec)->id;
    m.SetCurrentLayout(layout.value);
    m.SetTool(host::model::kTextContentTool);
    m.SelectOne(box);
    app.loadXTensions(folder.app());
    std::ostringstream out, err;
    host::Shell shell(app, out, err);
    // The window is the bundle's: no reference to it may outlive the quit below.
    std::shared_ptr<platform::cocoa::Window> palette =
        platform::cocoa::Application::shared().windowWithTitle("Tallisk");
    if (!palette || !shell.execute("tab Text") || !shell.execute("choose countTypeSegmentedControl Story")) {
      state.SkipWithError(("the Text tab did not show: " + err.str()).c_str());
      palette.reset();
      app.quit();
      return;
    }
    platform::Clock::advance(0.2);
    for (auto _ : state) platform::Clock::advance(0.2);
    state.counters["characters"] = static_cast<double>(FieldValue(*palette, "characterCountTextField"));
    state.counters["words"] = static_cast<double>(FieldValue(*palette, "wordCountTextField"));
    state.counters["paragraphs"] = static_cast<double>(FieldValue(*palette, "paragraphCountTextField"));
    state.counters["lines"] = static_cast<double>(FieldValue(*palette, "linesCountTextField"));
    state.counters["units"] = static_cast<double>(units->size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(utf8.size()));
    palette.reset();
    app.quit();
  }
  platform::Reset();
}

void BM_StoryCount(benchmark::State& state) {
  CountStory(state, GeneratedText(static_cast<std::size_t>(state.range(0)) << 20));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  std::string story;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--story") == 0 && i + 1 < argc) {
      story = argv[++i];
    } else {
      args.push_back(argv[i]);
    }
  }
  std::string text;
  if (!story.empty()) {
    if (!ReadFile(story, &text)) {
      std::fprintf(stderr, "bench_text_counts: cannot read %s\n", story.c_str());
      return 1;
    }
    benchmark::RegisterBenchmark(("BM_StoryCount/file:" + fs::path(story).filename().string()).c_str(),
                                 [&text](benchmark::State& state) { CountStory(state, text); })
        ->Unit(benchmark::kMillisecond);
  } else {
    benchmark::RegisterBenchmark("BM_StoryCount", BM_StoryCount)
        ->ArgName("MB")
        ->Arg(1)
        ->Arg(10)
        ->Arg(50)
        ->Unit(benchmark::kMillisecond);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
