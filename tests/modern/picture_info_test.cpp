// The picture-information texts: file sizes, scales, resolutions, dimensions in the document's units, the EPS
// comments and the empty-picture-box test.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "modern/PictureInfo.h"
#include "modern/TalliskPicture.h"
#include "platform/cocoa/PictureServices.h"
#include "sdk/box_record.h"
#include "sdk/host_version.h"

namespace {

TEST(PictureInfo, FileSizesChangeUnitAt1023) {
  const struct {
    int64_t bytes;
    const char* text;
  } cases[] = {{0, "0 bytes"},
               {1022, "1022 bytes"},
               {1023, "1.0 KB"},
               {1023 * 1024 - 1, "1023.0 KB"},
               {1023 * 1024, "1.0 MB"},
               {int64_t{1023} * 1024 * 1024, "1.0 GB"},
               {int64_t{5000} * 1024 * 1024 * 1024, "5000.0 GB"}};
  for (const auto& c : cases) EXPECT_EQ(StringFromFileSize(c.bytes), c.text) << c.bytes;
}

TEST(PictureInfo, ScaleTextJoinsDifferentScalesWithThinSpaces) {
  EXPECT_EQ(ScaleText(50, 50), "50.0%");
  EXPECT_EQ(ScaleText(50, 75), "50.0%\u2009×\u200975.0%");
}

// A flipped scale divides by its size; a zero scale gives no effective resolution.
TEST(PictureInfo, EffectiveResolutionDividesByTheLargerAbsoluteScale) {
  // The result is dpi × 100 / the larger absolute scale: 300 at 50 and 25 gives 300 × 100 / 50 =
  // 600. The sign is dropped before comparing, so -100 and 100 give 300. One zero axis is enough
  // for 0, even when the other is 50.
  const struct {
    float dpi, x, y, effective;
  } cases[] = {{300, 50, 50, 600}, {300, -50, 50, 600}, {300, -100, 100, 300}, {300, 50, 25, 600},
               {300, 0, 0, 0},     {300, 0, 50, 0},     {0, 50, 50, 0}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(EffectiveResolution(c.dpi, c.x, c.y), c.effective) << c.x << " " << c.y;
  }
}

// Widths and heights come in points, 72 to the inch, and each axis has its own unit code. So 72
// points read 25.4 mm, 2.5 cm, 6.0p or 14.0 ag. Codes 0 and 5 both print inches; code 8 prints
// nothing for its axis, but the separator stays.
TEST(PictureInfo, DimensionsUseEachAxisUnit) {
  const struct {
    int64_t w, h;
    uint8_t hUnit, vUnit;
    const char* text;
  } cases[] = {{144, 72, 0, 1, "2.0 in × 25.4 mm"}, {144, 72, 0, 8, "2.0 in × "},   {72, 72, 4, 3, "72.0 pt × 6.0p"},
               {72, 72, 7, 6, "2.5 cm × 5.6c"},      {72, 72, 10, 5, "14.0 ag × 1.0 in"}};
  for (const auto& c : cases) EXPECT_EQ(FormattedDimensionsString(c.w, c.h, c.hUnit, c.vUnit), c.text);
}

// TIFF pixel counts become points at the file's resolution; unknown dimensions read "-".
TEST(PictureInfo, TiffPixelCountsAreShownAtTheirResolution) {
  // Inches are pixels / dpi, per axis: 3000 at 300 and 150 dpi give 10.0 and 20.0. A resolution of
  // 0 is read as 72, so 3000 / 72 = 41.7. A negative count is as unknown as one too large for the
  // page.
  const struct {
    int64_t pixels;
    float dpi;
    uint8_t unit;
    const char* text;
    float yDpi;
  } cases[] = {{3000, 300, 0, "10.0 in × 10.0 in", 300}, {720, 72, 4, "720.0 pt × 720.0 pt", 72},
               {3000, 0, 0, "41.7 in × 41.7 in", 0},     {3000, 300, 0, "10.0 in × 20.0 in", 150},
               // 4e9 pixels at 2.3e-10 dpi leave every page: unknown, not a wrapped number.
               {4000000000, 2.3e-10f, 0, "-", 2.3e-10f}, {-10, 72, 0, "-", 72}};
  for (const auto& c : cases) {
    picinfo r;
    r.pixelWidth = r.pixelHeight = c.pixels;
    r.resolution = c.dpi;
    // The flag must be set along with the counts, so that a "-" in these cases comes from the
    // numbers themselves.
    r.dimensionsKnown = 1;
    EXPECT_EQ(DimensionsText(r, c.unit, c.unit, c.dpi, c.yDpi), c.text) << c.pixels << " at " << c.dpi;
  }
  // A record nobody has filled in has no known dimensions.
  picinfo unknown;
  EXPECT_EQ(DimensionsText(unknown, 0, 0, false), "-");
}

// The bounding box gives the size in points and %ImageData the pixels: 2550 / 612 × 72 = 300 dpi.
// The pixel fields hold the box, 612 by 792, and not the image's 2550 by 3300.
TEST(PictureInfo, EpsCommentsRefineTheRecord) {
  picinfo r;
  r.formatText = "EPS";
  // Set before parsing, because ParseEPSText also works out the effective resolution: 300 dpi at
  // 50% is 600.
  r.scaleX = r.scaleY = 50;
  ParseEPSText("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 612 792\n%ImageData: 2550 3300 8 3 0 1 2 \"beginimage\"\n",
               &r);
  EXPECT_EQ(r.pixelWidth, 612);
  EXPECT_EQ(r.pixelHeight, 792);
  EXPECT_EQ(r.colorSpaceText, "RGB");
  EXPECT_EQ(r.formatText, "EPS JPEG Compressed");
  EXPECT_EQ(r.resolutionText, "300 dpi");
  EXPECT_EQ(r.effectiveResolutionText, "600 dpi");
  EXPECT_EQ(r.epsImageDataFound, 1);

  picinfo shortData;
  shortData.formatText = "EPS";
  // Five fields after %ImageData are too few, so the whole comment is ignored and colour,
  // resolution and format keep their start values. The bounding box still counts, as differences:
  // 110 - 10 = 100 and 220 - 20 = 200.
  ParseEPSText("%%BoundingBox: 10 20 110 220\n%ImageData: 2550 3300 8 3 0\n", &shortData);
  EXPECT_EQ(shortData.pixelWidth, 100);
  EXPECT_EQ(shortData.pixelHeight, 200);
  EXPECT_EQ(shortData.formatText, "EPS");
  EXPECT_EQ(shortData.colorSpaceText, "-");
  EXPECT_EQ(shortData.resolutionText, "-");
  EXPECT_EQ(shortData.epsImageDataFound, 0);
}

// The fourth field is the colour mode. Mode 1 also depends on the third, the depth: 1 bit is
// "Bitmap", 8 bits are "Grayscale". A mode outside the list reads "Unknown". Six fields are enough
// here, one more than the ignored comment above has.
TEST(PictureInfo, EpsColourModes) {
  const struct {
    const char* fields;
    const char* text;
  } cases[] = {{"10 10 1 1 1 0", "Bitmap"}, {"10 10 8 1 1 0", "Grayscale"}, {"10 10 8 2 1 0", "LAB Color"},
               {"10 10 8 4 1 0", "CMYK"},   {"10 10 8 5 1 0", "Multichannel"}, {"10 10 8 9 1 0", "Unknown"}};
  for (const auto& c : cases) {
    picinfo r;
    ParseEPSText(std::string("%ImageData: ") + c.fields + "\n", &r);
    EXPECT_EQ(r.colorSpaceText, c.text) << c.fields;
    EXPECT_EQ(r.resolutionText, "-");  // no bounding box
  }
}

// Member -1 leaves every edge at 0, the only empty case. Each other pass sets a single edge to 1,
// so a check that looked at fewer than four edges would fail.
TEST(PictureInfo, AnEmptyPictureBoxHasAnAllZeroRectangle) {
  for (int member = -1; member < 4; ++member) {
    BOX rec;
    BoxView view(rec, kBoxLayout);
    fixedrect r{0, 0, 0, 0};
    if (member == 0) r.top = 1;
    if (member == 1) r.left = 1;
    if (member == 2) r.bottom = 1;
    if (member == 3) r.right = 1;
    view.setPictRect(r);
    EXPECT_EQ(IsEmptyPictureBox(&rec), member == -1) << member;
  }
}

}  // namespace

namespace {

using platform::cocoa::PictureServices;

// A file that cannot be opened gives an empty vector and no error, so the caller has to notice
// that case.
std::vector<char> FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compression 1 is TIFF's code for uncompressed data. A sound JPEG is refused just like the
// damaged TIFFs, with an empty result.
TEST(PictureServices, TheImageReaderGivesATiffsPixelsAndCompression) {
  const auto facts = PictureServices::bitmapImageRep(std::string(TALLISK_SOURCE_DIR) + "/examples/pictures/portrait.tif");
  ASSERT_TRUE(facts.has_value());
  EXPECT_EQ(facts->width, 48);
  EXPECT_EQ(facts->height, 64);
  EXPECT_EQ(facts->compression, 1);
  EXPECT_FALSE(PictureServices::bitmapImageRep(std::string(TALLISK_SOURCE_DIR) + "/examples/pictures/cover.jpg"));
  for (const char* bad : {"picture-tiff-directory-beyond-end.tif", "picture-tiff-cut-in-directory.tif",
                          "picture-tiff-entry-count-too-large.tif"}) {
    EXPECT_FALSE(PictureServices::bitmapImageRep(std::string(TALLISK_SOURCE_DIR) + "/tests/data/malformed/" + bad))
        << bad;
  }
}

// Every cut of the example TIFF, read from a file of exactly that length, stays inside its bytes.
TEST(PictureServices, EveryTruncatedTiffIsReadWithinItsBytes) {
  const std::vector<char> whole = FileBytes(std::string(TALLISK_SOURCE_DIR) + "/examples/pictures/map-gray.tif");
  const std::filesystem::path cut = std::filesystem::path(testing::TempDir()) / "picture-services-cut.tif";
  int read = 0;
  // The lengths run from 0, an empty file, upwards in steps of 7 and stay below the full length.
  for (std::size_t n = 0; n < whole.size(); n += 7) {
    // Truncating leaves exactly n bytes, with no rest of the file before, and the temporary stream
    // is closed before the reader opens the path.
    std::ofstream(cut, std::ios::binary | std::ios::trunc).write(whole.data(), static_cast<std::streamsize>(n));
    if (PictureServices::bitmapImageRep(cut.string())) ++read;
  }
  std::filesystem::remove(cut);
  // Some cuts must still be readable. This also fails when the example could not be loaded, since
  // the loop would then not run at all.
  EXPECT_GT(read, 0);
}

// A colon separates HFS names and a slash POSIX ones, so inside a name the two are swapped: "a:b"
// becomes "a/b" and back. The startup volume's name stands for "/", other volumes for
// /Volumes/<name>. A relative path gives an empty text, an empty HFS path no value.
TEST(PictureServices, HfsPathsNameTheVolume) {
  EXPECT_EQ(PictureServices::hfsPathFromPosix("/Users/ann/a:b.jpg"), "Macintosh HD:Users:ann:a/b.jpg");
  EXPECT_EQ(PictureServices::hfsPathFromPosix("/Volumes/Work/x.tif"), "Work:x.tif");
  EXPECT_EQ(PictureServices::hfsPathFromPosix("relative.jpg"), "");
  EXPECT_EQ(PictureServices::posixPathFromHFS("Macintosh HD:Users:ann:a/b.jpg"), "/Users/ann/a:b.jpg");
  EXPECT_EQ(PictureServices::posixPathFromHFS("Work:x.tif"), "/Volumes/Work/x.tif");
  EXPECT_EQ(PictureServices::posixPathFromHFS("Macintosh HD"), "/");
  EXPECT_FALSE(PictureServices::posixPathFromHFS(""));
}

}  // namespace
