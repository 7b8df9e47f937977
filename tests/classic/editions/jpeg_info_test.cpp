// The host-6 edition's JPEG facts on files made here with libjpeg: JFIF densities, Photoshop's resolution resource
// and APP1 words, colour spaces, and damaged or foreign files, read through the File Manager stand-in.
#include "classic/editions/tk3.2_jpeg_info.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


namespace {

using Bytes = std::vector<uint8_t>;
using namespace platform::carbon;

struct Marker {
  int code;  // JPEG_APP0 + n
  Bytes data;
};

// The cases below fill this by position, so the order of the members matters. The defaults give an
// RGB picture with a JFIF header of 72 dots per inch.
struct JPEGSpec {
  J_COLOR_SPACE space = JCS_RGB;
  bool jfif = true;
  // JFIF's own codes: 0 is no unit, 1 is per inch, 2 is per centimetre.
  int densityUnit = 1;
  int xDensity = 72;
  int yDensity = 72;
  std::vector<Marker> markers;
  J_COLOR_SPACE stored = JCS_UNKNOWN;  // the colour space written to the file; libjpeg's default for `space` when unknown
};

// A 16 x 8 image with the given colour space, JFIF header and extra markers.
Bytes MakeJPEG(const JPEGSpec& spec) {
  jpeg_compress_struct c;
  jpeg_error_mgr errors;
  // The error manager must be in place before the compressor is created, since creation can
  // already report errors. The standard one ends the process on a fatal error, so a bad spec stops
  // the test run.
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the output buffer and may replace it as it grows, so the pointer and size
  // are final only after the compression is finished. The caller then frees it.
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = 16;
  c.image_height = 8;
  c.input_components = spec.space == JCS_GRAYSCALE ? 1 : spec.space == JCS_CMYK ? 4 : 3;
  c.in_color_space = spec.space;
  // The defaults depend on the input colour space, so that is set first. They also reset the
  // density fields, so the spec's values go in afterwards.
  jpeg_set_defaults(&c);
  if (spec.stored != JCS_UNKNOWN) jpeg_set_colorspace(&c, spec.stored);
  // Choosing a stored colour space also changes this flag in libjpeg, so it is set after that
  // choice.
  c.write_JFIF_header = spec.jfif ? TRUE : FALSE;
  c.density_unit = static_cast<UINT8>(spec.densityUnit);
  c.X_density = static_cast<UINT16>(spec.xDensity);
  c.Y_density = static_cast<UINT16>(spec.yDensity);
  jpeg_start_compress(&c, TRUE);
  // libjpeg accepts extra markers only between the start of compression and the first scanline.
  // They land after the JFIF header and before the frame header.
  for (const Marker& m : spec.markers) {
    jpeg_write_marker(&c, m.code, m.data.data(), static_cast<unsigned>(m.data.size()));
  }
  // One grey row serves for all eight scanlines, as the pixels don't matter to these tests.
  std::vector<JSAMPLE> row(16 * static_cast<std::size_t>(c.input_components), 128);
  JSAMPROW rows[1] = {row.data()};
  while (c.next_scanline < c.image_height) jpeg_write_scanlines(&c, rows, 1);
  jpeg_finish_compress(&c);
  Bytes bytes(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

void Append32(Bytes& b, uint32_t v) {
  // Big-endian, the byte order of both marker layouts built below.
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
}

// Photoshop's APP13: "Photoshop 3.0\0", then the resolution resource with a name and the four words.
Bytes ResolutionResource(uint16_t h, uint16_t v, const std::string& name = "") {
  const std::string header = "Photoshop 3.0";
  Bytes b(header.begin(), header.end());
  b.push_back(0);
  for (char ch : std::string("8BIM")) b.push_back(static_cast<uint8_t>(ch));
  b.push_back(0x03), b.push_back(0xED);
  b.push_back(static_cast<uint8_t>(name.size()));
  b.insert(b.end(), name.begin(), name.end());
  // The length byte and the name together are padded to an even size: an empty name takes 1 byte
  // and gets a zero, while "res" takes 4 and gets none.
  if ((1 + name.size()) % 2 != 0) b.push_back(0);
  // The size of the data that follows: four words of four bytes.
  Append32(b, 16);
  // The resolution is 16.16 fixed point, so 300 is written as 0x012C0000. The word after it holds
  // two 16-bit ones.
  Append32(b, uint32_t{h} << 16), Append32(b, 0x00010001);
  Append32(b, uint32_t{v} << 16), Append32(b, 0x00010001);
  return b;
}

// An APP1 laid out as the Photoshop words pass expects: 16 leading bytes, the four words, "Adobe Photoshop".
Bytes PhotoshopWords(uint32_t h, uint32_t hUnit, uint32_t v, uint32_t vUnit) {
  Bytes b(16, 'x');
  Append32(b, h), Append32(b, hUnit), Append32(b, v), Append32(b, vUnit);
  for (char ch : std::string("Adobe Photoshop")) b.push_back(static_cast<uint8_t>(ch));
  return b;
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tallisk-jpeg-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so the pattern becomes the real
    // path. On failure the path stays empty and the destructor removes nothing.
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : "";
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class JPEGInfo : public ::testing::Test {
 protected:
  int16_t Read(const Bytes& bytes, ipImageInfo* info) {
    const std::string path = folder_.path() + "/picture.jpg";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is opened for reading. A second call in one test overwrites the same file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    FSSpec spec;
    EXPECT_EQ(FSMakeFSSpec(kVolumeRefNum, FSFolderIdOfPath(folder_.path()), "picture.jpg", &spec), 0);
    const int16_t result = ipJPGGetInfo(spec, info);
    // Checked after each read, so a fork left open on a failing path is caught too.
    EXPECT_EQ(FSOpenForkCount(), 0) << "the file is closed again";
    return result;
  }
  TempFolder folder_;
};

struct ResolutionCase {
  const char* what;
  JPEGSpec spec;
  int32_t horizontal, vertical;
};

TEST_F(JPEGInfo, TheResolutionComesFromJFIFThenPhotoshopThenDefaultsTo72) {
  // Per-centimetre values are multiplied by 2.54 and truncated: 118 gives 299.72 and so 299, and
  // 65535 gives 166458. The APP1 word 0xFFFFFF9C is -100 when read as signed, which discards the
  // pair although the vertical word is a valid 100.
  const ResolutionCase cases[] = {
      {"JFIF 72 x 72 per inch", {}, 72, 72},
      {"JFIF 118 per centimetre, truncated", {JCS_RGB, true, 2, 118, 118, {}}, 299, 299},
      {"JFIF 300 x 150 per inch", {JCS_RGB, true, 1, 300, 150, {}}, 300, 150},
      {"no density, Photoshop's resource of 300 ppi",
       {JCS_RGB, true, 0, 1, 1, {{JPEG_APP0 + 13, ResolutionResource(300, 300)}}},
       300,
       300},
      {"a named resource, padded to an even size",
       {JCS_RGB, false, 0, 1, 1, {{JPEG_APP0 + 13, ResolutionResource(240, 200, "res")}}},
       240,
       200},
      {"no resolution anywhere", {JCS_RGB, false, 0, 1, 1, {}}, 72, 72},
      {"a JFIF density of 0 falls through to 72", {JCS_RGB, true, 1, 0, 0, {}}, 72, 72},
      {"JFIF 65535 per centimetre, beyond what 16 bits hold", {JCS_RGB, true, 2, 65535, 65535, {}}, 166458, 166458},
      {"APP1 words per inch", {JCS_RGB, false, 0, 1, 1, {{JPEG_APP0 + 1, PhotoshopWords(200, 1, 100, 1)}}}, 200, 100},
      {"APP1 words per centimetre", {JCS_RGB, false, 0, 1, 1, {{JPEG_APP0 + 1, PhotoshopWords(118, 2, 118, 2)}}},
       299,
       299},
      {"negative APP1 words count as none", {JCS_RGB, false, 0, 1, 1, {{JPEG_APP0 + 1, PhotoshopWords(0xFFFFFF9C, 1, 100, 1)}}},
       72,
       72},
      {"APP13 without the resource, then APP1",
       {JCS_RGB,
        false,
        0,
        1,
        1,
        {{JPEG_APP0 + 13, Bytes{'P', 'h', 'o', 't', 'o'}}, {JPEG_APP0 + 1, PhotoshopWords(150, 1, 150, 1)}}},
       150,
       150},
      {"the later of two resources", {JCS_RGB, false, 0, 1, 1, {{JPEG_APP0 + 13, ResolutionResource(100, 100)},
                                                                {JPEG_APP0 + 13, ResolutionResource(400, 400)}}},
       400,
       400},
  };
  for (const ResolutionCase& c : cases) {
    ipImageInfo info;
    EXPECT_EQ(Read(MakeJPEG(c.spec), &info), 0) << c.what;
    EXPECT_EQ(info.horizontalResolution, c.horizontal) << c.what;
    EXPECT_EQ(info.verticalResolution, c.vertical) << c.what;
    EXPECT_EQ(info.width, 16) << c.what;
    EXPECT_EQ(info.height, 8) << c.what;
  }
}

TEST_F(JPEGInfo, ColourSpacesGiveTheirChannelsAndModel) {
  // The expected channels are not the file's component count: grey gives 2 and RGB gives 4. The
  // stored space must not matter either, so RGB kept as YCbCr and CMYK kept as YCCK answer like
  // their plain forms.
  const struct {
    J_COLOR_SPACE space;
    int32_t channels, model;
    J_COLOR_SPACE stored;
  } cases[] = {{JCS_GRAYSCALE, 2, 5, JCS_UNKNOWN}, {JCS_RGB, 4, 5, JCS_YCbCr}, {JCS_RGB, 4, 5, JCS_RGB},
               {JCS_CMYK, 4, 6, JCS_CMYK}, {JCS_CMYK, 4, 6, JCS_YCCK}};
  for (const auto& c : cases) {
    JPEGSpec spec;
    spec.space = c.space;
    spec.stored = c.stored;
    ipImageInfo info;
    ASSERT_EQ(Read(MakeJPEG(spec), &info), 0) << c.space;
    EXPECT_EQ(info.channels, c.channels) << c.space;
    EXPECT_EQ(info.model, c.model) << c.space;
  }
}

// Cut and foreign files: a non-zero result and no facts, or the facts read before the damage; never a read
// outside the copied marker (the sanitizer build checks).
TEST_F(JPEGInfo, DamagedAndForeignFilesAreRefusedOrReadAsFarAsTheyGo) {
  ipImageInfo info;
  EXPECT_EQ(Read({}, &info), kJPEGUnreadable) << "an empty file";
  EXPECT_EQ(Read({0xFF}, &info), kJPEGUnreadable);
  // The PNG signature and the start of its first chunk: enough bytes to read, but no JPEG start of
  // image.
  EXPECT_EQ(Read({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'}, &info),
            kJPEGUnreadable)
      << "a PNG in a 'JPEG' file";
  EXPECT_EQ(info.width, 0);
  EXPECT_EQ(info.horizontalResolution, 0) << "no 72 dpi for a file that gave nothing";

  // Tables only: SOI, a quantisation table, EOI.
  Bytes tables = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
  // The table's length 0x43 is 67: two bytes for the length itself, one for precision and table
  // number, and these 64 entries.
  tables.insert(tables.end(), 64, 1);
  tables.insert(tables.end(), {0xFF, 0xD9});
  EXPECT_EQ(Read(tables, &info), kJPEGTablesOnly);

  JPEGSpec spec;
  spec.jfif = false;
  spec.densityUnit = 0;
  spec.markers = {{JPEG_APP0 + 13, ResolutionResource(300, 300)}};
  const Bytes whole = MakeJPEG(spec);
  // Cutting at each third byte puts the end inside the markers, the tables and the image data in
  // turn, starting with an empty file.
  for (std::size_t cut = 0; cut < whole.size(); cut += 3) {
    const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    const int16_t result = Read(part, &info);
    // A cut before the image data reads as a header of tables only (libjpeg ends the file with an end marker).
    EXPECT_TRUE(result == 0 || result == kJPEGTablesOnly || result == kJPEGUnreadable) << "cut at " << cut;
    // A cut inside the image data can still succeed, because the facts come from the headers in
    // front of it.
    if (result == 0) {
      EXPECT_TRUE(info.horizontalResolution == 300 || info.horizontalResolution == 72) << "cut at " << cut;
    }
  }
}

TEST_F(JPEGInfo, AResourceThatDoesNotFitItsMarkerCountsAsNone) {
  struct {
    const char* what;
    // The first two cases end at the pattern, or claim a 200-byte name with one byte present. Each
    // must fall back to 72 without failing the file.
    Bytes app13;
  } cases[] = {
      {"cut right after the pattern", {'P', 'S', '8', 'B', 'I', 'M', 0x03, 0xED}},
      {"a name longer than the marker", {'P', '8', 'B', 'I', 'M', 0x03, 0xED, 200, 'a'}},
      {"the words cut short", [] {
         Bytes b = ResolutionResource(300, 300);
         // One byte less leaves the last of the four words incomplete, and that alone rejects the
         // resource.
         b.resize(b.size() - 1);
         return b;
       }()},
      {"the pattern at offset 0 is not looked at", [] {
         Bytes b = ResolutionResource(300, 300);
         // Removes "Photoshop 3.0" and its zero, 14 bytes together, so that the marker starts
         // directly with the pattern.
         b.erase(b.begin(), b.begin() + 14);
         return b;
       }()},
      {"a marker of length 0", {}},
  };
  for (const auto& c : cases) {
    JPEGSpec spec;
    spec.jfif = false;
    spec.densityUnit = 0;
    spec.markers = {{JPEG_APP0 + 13, c.app13}};
    ipImageInfo info;
    EXPECT_EQ(Read(MakeJPEG(spec), &info), 0) << c.what;
    // The resource would give 300, so 72 shows that it was ignored rather than partly read.
    EXPECT_EQ(info.horizontalResolution, 72) << c.what;
    EXPECT_EQ(info.verticalResolution, 72) << c.what;
  }
}

// APP13 markers whose length field says less than itself, nothing, or more than the file holds, put right after the
// start of image of a file without any resolution.
TEST_F(JPEGInfo, APP13LengthsOfZeroToTwoOrBeyondTheEndGiveNoResolution) {
  JPEGSpec spec;
  spec.jfif = false;
  spec.densityUnit = 0;
  const Bytes plain = MakeJPEG(spec);
  // A marker's length counts its own two bytes, so 2 is the smallest regular value and means no
  // data. 0xFFFF claims 65533 bytes of data, which swallows the rest of this small file, and no
  // frame header is ever reached.
  const struct {
    const char* what;
    Bytes marker;
    int16_t result;
  } cases[] = {
      {"length 0", {0xFF, 0xED, 0x00, 0x00}, 0},
      {"length 1", {0xFF, 0xED, 0x00, 0x01}, 0},
      {"length 2: no bytes", {0xFF, 0xED, 0x00, 0x02}, 0},
      {"beyond the end of the file", {0xFF, 0xED, 0xFF, 0xFF, '8', 'B', 'I', 'M', 0x03, 0xED}, kJPEGTablesOnly},
  };
  for (const auto& c : cases) {
    // The first two bytes are the start of image. The marker goes between them and the unchanged
    // rest of the file.
    Bytes file(plain.begin(), plain.begin() + 2);
    file.insert(file.end(), c.marker.begin(), c.marker.end());
    file.insert(file.end(), plain.begin() + 2, plain.end());
    ipImageInfo info;
    EXPECT_EQ(Read(file, &info), c.result) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(info.horizontalResolution, 72) << c.what;
      EXPECT_EQ(info.verticalResolution, 72) << c.what;
    }
  }
}

TEST_F(JPEGInfo, AMarkerWithNoMemoryLeftStopsItsPass) {
  JPEGSpec spec;
  spec.jfif = false;
  spec.densityUnit = 0;
  spec.markers = {{JPEG_APP0 + 13, ResolutionResource(300, 300)}};
  // This setting outlives the test, so it is turned off again at the end. The checks in between
  // are EXPECTs, which let the test go on to that line after a failure.
  ipJPGRefuseMarkerAllocations(1);
  ipImageInfo info;
  // Losing the marker costs only its resolution: the read still succeeds with the default 72.
  EXPECT_EQ(Read(MakeJPEG(spec), &info), 0);
  EXPECT_EQ(info.horizontalResolution, 72);
  ipJPGRefuseMarkerAllocations(0);
}

TEST(JPEGInfoSearch, MemStrFindsTheWholeTextOrNothing) {
  // The first "Adobe Photosho" lacks its last letter, so the search must go on after a near match
  // at offset 2. The whole text starts at 2 + 14 = 16 and ends exactly at the end of the 31 bytes.
  const std::string hay = "xxAdobe PhotoshoAdobe Photoshop";
  const auto* bytes = reinterpret_cast<const uint8_t*>(hay.data());
  EXPECT_EQ(ipMemStrOffset(bytes, hay.size(), "Adobe Photoshop"), 16);
  EXPECT_EQ(ipMemStrOffset(bytes, hay.size() - 1, "Adobe Photoshop"), -1) << "too little remains";
  EXPECT_EQ(ipMemStrOffset(bytes, hay.size(), ""), -1);
  EXPECT_EQ(ipMemStrOffset(bytes, 0, "x"), -1);
  EXPECT_EQ(ipMemStr(bytes, hay.size(), "xx"), bytes);
}

// The pane shows the smaller resolution in 16 bits: one that does not fit is not shown as a wrapped number.
TEST(JPEGInfoShown, TheSmallerResolutionWhenSixteenBitsHoldIt) {
  const struct {
    int32_t h, v;
    bool shown;
    int32_t resolution;
  } cases[] = {
      {72, 72, true, 72},        {300, 150, true, 150},   {32767, 40000, true, 32767},
      {65535, 65535, false, 0},  {166458, 166458, false, 0}, {0, 72, false, 0},
      {-100, 100, false, 0},
  };
  for (const auto& c : cases) {
    ipImageInfo info;
    info.horizontalResolution = c.h;
    info.verticalResolution = c.v;
    // Starting at 0 lets the refused cases check that no number was passed back.
    int32_t resolution = 0;
    EXPECT_EQ(JPEGShownResolution(info, &resolution), c.shown) << c.h << " " << c.v;
    EXPECT_EQ(resolution, c.resolution) << c.h << " " << c.v;
  }
}

TEST(JPEGInfoEffective, TheLargerScaleDividesAndNoScaleLeavesTheText) {
  const struct {
    int32_t resolution, h, v;
    bool shown;
    int32_t effective;
  } cases[] = {
      {300, 0x8000, 0x4000, true, 600},     // 50 % and 25 %
      {300, 0x10000, 0x10000, true, 300},   // 100 %
      {300, -0x8000, 0x4000, true, 600},    // a flipped picture
      {72, 0x30000, 0x10000, true, 24},     // 300 %
      {300, 0, 0, false, 0},                // no divisor
      {32767, 1, 1, true, 2147418112},      // the smallest scale
      {40000, 1, 1, true, 2147483647},      // saturates
  };
  for (const auto& c : cases) {
    int32_t effective = 0;
    EXPECT_EQ(JPEGEffectiveResolution(c.resolution, c.h, c.v, &effective), c.shown) << c.h << " " << c.v;
    // With no divisor there is no number to compare, so just the return value is checked.
    if (c.shown) {
      EXPECT_EQ(effective, c.effective) << c.h << " " << c.v;
    }
  }
}

}  // namespace
