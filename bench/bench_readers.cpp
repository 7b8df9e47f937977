// The composer on a large story and the picture-facts readers on real files: the example pictures, and a large
// TIFF and a large JPEG made at the start of the run, read from disk as the host reads them.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
// After <cstdio>: jpeglib.h uses FILE and size_t without including their headers.
#include <jpeglib.h>
#include <tiffio.h>
#include <filesystem>
#include <string>
#include <vector>

#include "host/compose/composer.h"
#include "host/io/pictures/picture_facts.h"

namespace {

namespace fs = std::filesystem;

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

// The folder of the files made for this run, removed at its end.
const fs::path& RunFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "tallisk-readers-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    return made != nullptr ? fs::path(made) : fs::temp_directory_path();
  }();
  return folder;
}

// An uncompressed CMYK TIFF of A3 at 300 dpi (about 66 MB), written as most writers do: strips, then the
// directory at the end.
fs::path LargeTiff() {
  static const fs::path path = [] {
    const fs::path p = RunFolder() / "a3-cmyk-300.tif";
    TIFF* tif = TIFFOpen(p.c_str(), "w");
    if (tif == nullptr) return fs::path();
    const uint32_t width = 3508, height = 4961;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, 300.0f);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, 300.0f);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 16);
    std::vector<uint8_t> row(std::size_t{width} * 4, 0x40);
    for (uint32_t y = 0; y < height; ++y) TIFFWriteScanline(tif, row.data(), y, 0);
    TIFFClose(tif);
    return p;
  }();
  return path;
}

// A JPEG of 4000 × 3000 noisy pixels at quality 100 (tens of megabytes), made with libjpeg.
fs::path LargeJpeg() {
  static const fs::path path = [] {
    const fs::path p = RunFolder() / "noise-4000x3000.jpg";
    std::FILE* out = std::fopen(p.c_str(), "wb");
    if (out == nullptr) return fs::path();
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = 4000;
    cinfo.image_height = 3000;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    cinfo.density_unit = 1;
    cinfo.X_density = cinfo.Y_density = 300;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(4000 * 3);
    uint32_t seed = 7;
    while (cinfo.next_scanline < cinfo.image_height) {
      for (JSAMPLE& s : row) {
        seed = seed * 1103515245u + 12345u;
        s = static_cast<JSAMPLE>(seed >> 24);
      }
      JSAMPROW rows[1] = {row.data()};
      jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
    return p;
  }();
  return path;
}

// The whole reading as the host makes it on a file's first selection: open, seek to the header, close.
void ReadFile(benchmark::State& state, const fs::path& path) {
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) {
    state.SkipWithError("no such file");
    return;
  }
  uint64_t read = 0;
  for (auto _ : state) benchmark::DoNotOptimize(host::pictures::ReadPictureFactsFromFile(path, &read));
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(path, ec));
  state.counters["bytes_read"] = static_cast<double>(read);
}

void BM_ReadExample(benchmark::State& state, const char* name) {
  ReadFile(state, fs::path(TALLISK_SOURCE_DIR) / "examples" / "pictures" / name);
}
BENCHMARK_CAPTURE(BM_ReadExample, jpeg, "cover.jpg");
BENCHMARK_CAPTURE(BM_ReadExample, png, "chart.png");
BENCHMARK_CAPTURE(BM_ReadExample, tiff, "portrait.tif");

void BM_ReadLargeTiff(benchmark::State& state) { ReadFile(state, LargeTiff()); }
BENCHMARK(BM_ReadLargeTiff);
void BM_ReadLargeJpeg(benchmark::State& state) { ReadFile(state, LargeJpeg()); }
BENCHMARK(BM_ReadLargeJpeg);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(RunFolder(), ec);
  return 0;
}
