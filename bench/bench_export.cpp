// The text export of a 10 MB story through the in-process host, as the Text tab runs it: the host's RTF filter
// writes the intermediate file, the export reads it back and writes RTF, HTML or plain text. Also the writers alone.
// The figure that counts is bytes_per_second, in story text (UTF-16 units) exported per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/app/host_app.h"
#include "host/model/large_layout.h"
#include "modern/DocStatus.h"
#include "modern/TextExport.h"
#include "platform/Reset.h"
#include "platform/Responder.h"
#include "platform/cocoa/AttributedText.h"
#include "sdk/glue/xtglue.h"
#include "bench/bench_host.h"

namespace {


// Prose of about `units` UTF-16 units: words, some accented, paragraphs of about 600 characters, a tab now and then.
std::u16string MakeStory(std::size_t units) {
  static const char16_t* const kWords[] = {u"the", u"palette", u"shows", u"cr\u00e8me", u"layout", u"and", u"text",
                                           u"na\u00efve", u"boxes", u"of", u"\u65e5\u672c", u"pictures"};
  std::u16string story;
  story.reserve(units + 16);
  for (std::size_t i = 0; story.size() < units; ++i) {
    story += kWords[(i * 7) % std::size(kWords)];
    story += i % 97 == 96 ? u'\r' : i % 41 == 40 ? u'\t' : u' ';
  }
  story.resize(units);
  return story;
}

constexpr std::size_t kStoryUnits = 10u * 1000u * 1000u;

void BM_ExportStory(benchmark::State& state) {
  platform::Reset();
  auto app = BoundHost();
  host::model::MakeLargeLayout(app->model(), 1, 1);
  const host::model::BoxId box = MiddleTextBox(app->model());
  if (box == host::model::kNoBox || !app->model().SetText(box, MakeStory(kStoryUnits))) {
    state.SkipWithError("no text box for the story");
    return;
  }
  app->model().SelectOne(box);
  app->model().SetTool(host::model::kTextContentTool);
  GetDocStatus();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bench_export_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const int64_t format = state.range(0);
  const std::string destination = (folder / "out").string();
  for (auto _ : state) {
    platform::Responder::enqueue(platform::Answer::path(destination));
    ExportText(box, /*type story*/ 1, format, /*openAfter*/ false, folder.string());
  }
  std::error_code ec;
  state.counters["written_bytes"] = static_cast<double>(std::filesystem::file_size(destination, ec));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kStoryUnits));
  std::filesystem::remove_all(folder, ec);
  XTForgetGroups();
  platform::Reset();
}
BENCHMARK(BM_ExportStory)->ArgName("format")->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

platform::cocoa::AttributedText StyledStory() {
  platform::cocoa::AttributedText styled;
  styled.text = MakeStory(kStoryUnits);
  styled.sizes.assign(styled.text.size(), 12.0);
  return styled;
}

void BM_WriteRTF(benchmark::State& state) {
  const auto styled = StyledStory();
  for (auto _ : state) benchmark::DoNotOptimize(styled.rtf());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kStoryUnits));
}
BENCHMARK(BM_WriteRTF)->Unit(benchmark::kMillisecond);

void BM_WriteHTML(benchmark::State& state) {
  const auto styled = StyledStory();
  for (auto _ : state) benchmark::DoNotOptimize(styled.html());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kStoryUnits));
}
BENCHMARK(BM_WriteHTML)->Unit(benchmark::kMillisecond);

void BM_WritePlain(benchmark::State& state) {
  const auto styled = StyledStory();
  for (auto _ : state) benchmark::DoNotOptimize(styled.plainUtf8());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kStoryUnits));
}
BENCHMARK(BM_WritePlain)->Unit(benchmark::kMillisecond);

void BM_ReadRTF(benchmark::State& state) {
  const std::string rtf = StyledStory().rtf();
  for (auto _ : state) benchmark::DoNotOptimize(platform::cocoa::AttributedText::fromRTF(rtf));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kStoryUnits));
}
BENCHMARK(BM_ReadRTF)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
