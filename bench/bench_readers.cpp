// The composer on a large story and the picture-facts readers on the example pictures.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/compose/composer.h"
#include "host/io/pictures/picture_facts.h"

namespace {

// A story of `paragraphs` paragraphs of running text, laid into one tall box.
void BM_ComposeStory(benchmark::State& state) {
  host::model::Story story;
  const std::u16string paragraph =
      u"The harbour walk follows the old sea wall past the lifeboat station and the fish market, then climbs to "
      u"the lighthouse, where the view opens over the whole bay.\r";
  for (int64_t i = 0; i < state.range(0); ++i) story.text += paragraph;
  host::compose::Frame frame;
  frame.box = 1;
  frame.width = IntToFixed(504);
  frame.height = IntToFixed(30000);
  const std::vector<host::compose::Frame> frames{frame};
  for (auto _ : state) benchmark::DoNotOptimize(host::compose::Compose(story, frames));
  state.counters["characters"] = static_cast<double>(story.text.size());
}
BENCHMARK(BM_ComposeStory)->Arg(10)->Arg(1000);

std::vector<uint8_t> Bytes(const char* name) {
  const auto path = std::filesystem::path(TALLISK_SOURCE_DIR) / "examples" / "pictures" / name;
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_ReadPictureFacts(benchmark::State& state, const char* name) {
  const std::vector<uint8_t> bytes = Bytes(name);
  for (auto _ : state) benchmark::DoNotOptimize(host::pictures::ReadPictureFacts(bytes));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK_CAPTURE(BM_ReadPictureFacts, jpeg, "cover.jpg");
BENCHMARK_CAPTURE(BM_ReadPictureFacts, png, "chart.png");
BENCHMARK_CAPTURE(BM_ReadPictureFacts, tiff, "portrait.tif");

}  // namespace

BENCHMARK_MAIN();
