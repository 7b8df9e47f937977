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
