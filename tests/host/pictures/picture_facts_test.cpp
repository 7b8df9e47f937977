// The picture-facts reader on the example pictures, on damaged files, and on every truncation of each example: a
// cut file is never read outside its bytes (the test runs under AddressSanitizer in the sanitizer build).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/io/pictures/picture_facts.h"

namespace {

using host::pictures::ColourModel;
using host::pictures::PictureFacts;
using host::pictures::PictureFormat;
using host::pictures::ReadPictureFacts;
using host::pictures::ReadPictureFactsFromFile;

std::filesystem::path Source(const std::string& relative) { return std::filesystem::path(TALLISK_SOURCE_DIR) / relative; }

std::vector<uint8_t> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Example {
  const char* file;
  PictureFormat format;
  int64_t width, height;
  double dpi;
  ColourModel colour;
};

TEST(PictureFacts, ExamplesGiveTheirHeaderFacts) {
  const Example examples[] = {
      {"examples/pictures/cover.jpg", PictureFormat::kJPEG, 96, 64, 72, ColourModel::kRGB},
      {"examples/pictures/chart.png", PictureFormat::kPNG, 80, 60, 300, ColourModel::kRGB},
      {"examples/pictures/portrait.tif", PictureFormat::kTIFF, 48, 64, 150, ColourModel::kRGB},
      {"examples/pictures/map-gray.tif", PictureFormat::kTIFF, 40, 40, 96, ColourModel::kGray},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.file);
    const PictureFacts f = ReadPictureFactsFromFile(Source(e.file));
    ASSERT_TRUE(f.readable) << f.error;
    EXPECT_EQ(f.format, e.format);
    EXPECT_EQ(f.width, e.width);
    EXPECT_EQ(f.height, e.height);
    EXPECT_NEAR(f.xResolution, e.dpi, 0.01);
    EXPECT_EQ(f.colour, e.colour);
  }
  EXPECT_EQ(ReadPictureFactsFromFile(Source("examples/pictures/portrait.tif")).tiffCompression, 1);
}

TEST(PictureFacts, AMissingOrUnknownFileIsNotReadable) {
  EXPECT_FALSE(ReadPictureFactsFromFile(Source("examples/pictures/mill.jpg")).readable);
  const PictureFacts text = ReadPictureFactsFromFile(Source("examples/brochure.json"));
  EXPECT_FALSE(text.readable);
  EXPECT_EQ(text.format, PictureFormat::kUnknown);
  EXPECT_FALSE(ReadPictureFacts({}).readable);
}

TEST(PictureFacts, DamagedFilesAreNotReadableAndSaySo) {
  const struct {
    const char* file;
    PictureFormat format;
  } cases[] = {
      {"picture-jpeg-cut-in-frame-header.jpg", PictureFormat::kJPEG},
      {"picture-png-cut-in-header-chunk.png", PictureFormat::kPNG},
      {"picture-tiff-directory-beyond-end.tif", PictureFormat::kTIFF},
      {"picture-tiff-cut-in-directory.tif", PictureFormat::kTIFF},
      {"picture-tiff-entry-count-too-large.tif", PictureFormat::kTIFF},
      {"picture-eps-section-beyond-end.eps", PictureFormat::kEPS},
      {"picture-psd-cut-header.psd", PictureFormat::kPhotoshop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const PictureFacts f = ReadPictureFactsFromFile(Source(std::string("tests/data/malformed/") + c.file));
    EXPECT_FALSE(f.readable);
    EXPECT_EQ(f.format, c.format);
    EXPECT_FALSE(f.error.empty());
  }
}

// Each cut is copied into a buffer of exactly its length, so a read past the cut is a read past the buffer.
TEST(PictureFacts, EveryTruncationOfEveryExampleStaysInsideTheBytes) {
  for (const char* file : {"examples/pictures/cover.jpg", "examples/pictures/chart.png",
                           "examples/pictures/portrait.tif", "examples/pictures/map-gray.tif"}) {
    SCOPED_TRACE(file);
    const std::vector<uint8_t> whole = Bytes(Source(file));
    ASSERT_FALSE(whole.empty());
    int readable = 0;
    for (std::size_t n = 0; n < whole.size(); ++n) {
      const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
      const PictureFacts f = ReadPictureFacts(cut);
      if (f.readable) {
        ++readable;
        EXPECT_GT(f.width, 0);
      }
    }
    // Header facts need only the header: the cuts after it still read.
    EXPECT_GT(readable, 0);
  }
}

TEST(PictureFacts, EpsBoundingBoxGivesPoints) {
  const std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 612 792\n%%EndComments\n";
  const PictureFacts f = ReadPictureFacts(std::span(reinterpret_cast<const uint8_t*>(eps.data()), eps.size()));
  ASSERT_TRUE(f.readable);
  EXPECT_EQ(f.format, PictureFormat::kEPS);
  EXPECT_EQ(f.width, 612);
  EXPECT_EQ(f.height, 792);
}

TEST(BoundedReader, RefusesEveryReadPastTheEnd) {
  const uint8_t bytes[] = {1, 2, 3};
  host::pictures::BoundedReader r(bytes);
  uint16_t v16 = 0;
  uint32_t v32 = 0;
  EXPECT_TRUE(r.u16be(v16));
  EXPECT_EQ(v16, 0x0102);
  EXPECT_FALSE(r.u16be(v16));
  EXPECT_EQ(r.position(), 2u);
  EXPECT_FALSE(r.u32be(v32));
  EXPECT_FALSE(r.skip(2));
  EXPECT_FALSE(r.seek(4));
  EXPECT_TRUE(r.seek(3));
  uint8_t out[8];
  EXPECT_EQ(r.read(out, sizeof out), 0u);
}

}  // namespace
