// The picture-facts reader on the example pictures, on damaged files, and on every truncation of each example: a
// cut file is never read outside its bytes (the test runs under AddressSanitizer in the sanitizer build).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string_view>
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

// ---- Files built byte by byte: the facts each format hides beyond its first header, and hostile numbers.

struct Builder {
  std::vector<uint8_t> b;
  Builder& raw(std::string_view s) {
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Builder& be16(uint32_t v) { return put(v, 2, true); }
  Builder& be32(uint32_t v) { return put(v, 4, true); }
  Builder& le16(uint32_t v) { return put(v, 2, false); }
  Builder& le32(uint32_t v) { return put(v, 4, false); }
  Builder& zeros(std::size_t n) {
    b.insert(b.end(), n, 0);
    return *this;
  }
  Builder& put(uint32_t v, int n, bool big) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * (big ? n - 1 - i : i))));
    return *this;
  }
};

// A little-endian TIFF: header, `pad` bytes of image data, then the directory (as most writers lay it out) with
// its two resolution rationals after it.
std::vector<uint8_t> Tiff(uint32_t width, uint32_t height, uint32_t xNum, uint32_t xDen, uint32_t yNum, uint32_t yDen,
                          uint16_t photometric = 2, uint16_t compression = 1, std::size_t pad = 0) {
  const uint32_t ifd = static_cast<uint32_t>(8 + pad);
  const uint16_t n = 7;
  const uint32_t rationals = ifd + 2 + n * 12 + 4;
  Builder t;
  t.raw("II").le16(42).le32(ifd).zeros(pad).le16(n);
  auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
    t.le16(tag).le16(type).le32(count);
    if (type == 3) {
      t.le16(value).le16(0);
    } else {
      t.le32(value);
    }
  };
  entry(256, 4, 1, width);
  entry(257, 4, 1, height);
  entry(259, 3, 1, compression);
  entry(262, 3, 1, photometric);
  entry(282, 5, 1, rationals);
  entry(283, 5, 1, rationals + 8);
  entry(296, 3, 1, 2);
  t.le32(0).le32(xNum).le32(xDen).le32(yNum).le32(yDen);
  return t.b;
}

PictureFacts Facts(const std::vector<uint8_t>& bytes) { return ReadPictureFacts(bytes); }

TEST(PictureFacts, ResolutionsBeyondTheFirstHeader) {
  // Photoshop: the resolution resource 1005 after the colour-mode data and another resource.
  Builder psd;
  psd.raw("8BPS").be16(1).zeros(6).be16(3).be32(200).be32(300).be16(8).be16(3);
  psd.be32(4).zeros(4);                                       // colour-mode data
  psd.be32(12 + 6 + 12 + 16);                                 // image resources
  psd.raw("8BIM").be16(1036).be16(0).be32(6).zeros(6);        // another resource, empty name
  psd.raw("8BIM").be16(1005).be16(0).be32(16).be32(240u << 16).be16(1).be16(2).be32(120u << 16).be16(1).be16(2);
  const PictureFacts p = Facts(psd.b);
  ASSERT_TRUE(p.readable) << p.error;
  EXPECT_EQ(p.format, PictureFormat::kPhotoshop);
  EXPECT_EQ(p.width, 300);
  EXPECT_DOUBLE_EQ(p.xResolution, 240);
  EXPECT_DOUBLE_EQ(p.yResolution, 120);

  // JPEG without JFIF density (units 0): the EXIF directory's resolution in centimetres.
  const std::vector<uint8_t> exifTiff = Tiff(1, 1, 118, 1, 118, 1);
  Builder exif;
  exif.raw(std::string_view("Exif\0\0", 6));
  exif.b.insert(exif.b.end(), exifTiff.begin(), exifTiff.end());
  exif.b[6 + 8 + 2 + 6 * 12 + 8] = 3;  // ResolutionUnit: centimetre
  Builder jpeg;
  jpeg.be16(0xFFD8).be16(0xFFE0).be16(16).raw(std::string_view("JFIF\0", 5)).be16(0x0102).b.push_back(0);
  jpeg.be16(1).be16(1).zeros(2);
  jpeg.be16(0xFFE1).be16(static_cast<uint32_t>(exif.b.size() + 2));
  jpeg.b.insert(jpeg.b.end(), exif.b.begin(), exif.b.end());
  jpeg.be16(0xFFC0).be16(17).b.push_back(8);
  jpeg.be16(480).be16(640).b.push_back(3);
  jpeg.zeros(9).be16(0xFFDA);
  const PictureFacts j = Facts(jpeg.b);
  ASSERT_TRUE(j.readable) << j.error;
  EXPECT_EQ(j.width, 640);
  EXPECT_EQ(j.height, 480);
  EXPECT_NEAR(j.xResolution, 299.72, 0.01);

  // TIFF with different horizontal and vertical resolutions.
  const PictureFacts t = Facts(Tiff(600, 400, 300, 1, 150, 1, 5));
  ASSERT_TRUE(t.readable) << t.error;
  EXPECT_DOUBLE_EQ(t.xResolution, 300);
  EXPECT_DOUBLE_EQ(t.yResolution, 150);
  EXPECT_EQ(t.colour, ColourModel::kCMYK);
}

// Numbers no picture has give no resolution and no size: never a negative, infinite or wrapped one.
TEST(PictureFacts, HostileNumbersAreUnknown) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    int64_t width, height;
    double dpi;
  } cases[] = {
      {"tiff zero denominator", Tiff(10, 10, 300, 0, 300, 0), 10, 10, 0},
      {"tiff tiny resolution", Tiff(4000000000u, 10, 23, 100000000, 23, 100000000), 4000000000, 10, 0.00000023},
      {"tiff huge resolution", Tiff(10, 10, 4000000000u, 1, 4000000000u, 1), 10, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PictureFacts f = Facts(c.bytes);
    ASSERT_TRUE(f.readable) << f.error;
    EXPECT_EQ(f.width, c.width);
    EXPECT_EQ(f.height, c.height);
    EXPECT_NEAR(f.xResolution, c.dpi, 1e-9);
  }
  for (const char* box : {"100 100 0 0", "0 0 -5 10", "-9223372036854775807 0 9223372036854775807 10"}) {
    SCOPED_TRACE(box);
    const std::string eps = std::string("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: ") + box + "\n%%EndComments\n";
    const PictureFacts f = ReadPictureFacts(std::span(reinterpret_cast<const uint8_t*>(eps.data()), eps.size()));
    EXPECT_EQ(f.width, 0);
    EXPECT_EQ(f.height, 0);
  }
}

// A file of any size costs its header: 64 KiB at most for a TIFF whose directory lies after 100 MB of image data.
TEST(PictureFacts, ALargeFileIsReadByItsHeaderOnly) {
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "picture-facts-large.tif";
  const std::vector<uint8_t> tail = Tiff(4961, 7016, 300, 1, 300, 1, 5);
  const uint64_t pad = uint64_t{100} << 20;
  {
    std::vector<uint8_t> head(tail.begin(), tail.begin() + 8);
    const uint32_t ifd = static_cast<uint32_t>(8 + pad);
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<uint8_t>(ifd >> (8 * i));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(head.data()), 8);
    out.seekp(static_cast<std::streamoff>(8 + pad));  // a sparse file: the image data costs no disk
    // The directory as Tiff() laid it out at offset 8, its rational offsets moved by the padding.
    std::vector<uint8_t> dir(tail.begin() + 8, tail.end());
    for (int e : {4, 5}) {
      uint32_t off = 0;
      for (int i = 0; i < 4; ++i) off |= uint32_t{dir[2 + e * 12 + 8 + i]} << (8 * i);
      off += static_cast<uint32_t>(pad);
      for (int i = 0; i < 4; ++i) dir[2 + e * 12 + 8 + i] = static_cast<uint8_t>(off >> (8 * i));
    }
    out.write(reinterpret_cast<const char*>(dir.data()), static_cast<std::streamsize>(dir.size()));
  }
  uint64_t read = 0;
  const PictureFacts f = ReadPictureFactsFromFile(path, &read);
  std::filesystem::remove(path);
  ASSERT_TRUE(f.readable) << f.error;
  EXPECT_EQ(f.width, 4961);
  EXPECT_EQ(f.height, 7016);
  EXPECT_EQ(f.colour, ColourModel::kCMYK);
  EXPECT_DOUBLE_EQ(f.xResolution, 300);
  EXPECT_LE(read, host::pictures::kHeaderBudget);
}

}  // namespace
