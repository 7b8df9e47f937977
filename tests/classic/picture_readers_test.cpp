// The TIFF and Photoshop EPS readers: fixtures read through the File Manager and as bytes, hostile files as a table,
// and every truncation of every fixture read inside a buffer of exactly its length.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_picreaders.h"
#include "platform/Reset.h"

namespace fm = platform::carbon;
namespace fs = std::filesystem;

namespace {

// Both folders are also walked by the truncation test at the end, so a new .tif, .eps or .C file
// dropped into either is read there without being listed. kPictures itself serves once as input,
// as a folder that must not be read as a file.
const fs::path kPictures = fs::path(TALLISK_SOURCE_DIR) / "tests/data/pictures/classic";
const fs::path kMalformed = fs::path(TALLISK_SOURCE_DIR) / "tests/data/malformed";

// Binary mode keeps CR and LF bytes as they are, which the EPS scan depends on. A path that cannot
// be opened gives an empty vector and no failure here, so it shows up later as an end of file.
std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the view's length, so NUL bytes inside the text are kept.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The check does not stop the test: on failure the ref is still returned and the reader's own
// result is compared next.
fm::FSRef Ref(const fs::path& path) {
  fm::FSRef ref;
  EXPECT_EQ(fm::FSPathMakeRef(path.c_str(), &ref, nullptr), 0) << path;
  return ref;
}

// The facts as one comparable line.
std::string Text(const TIFFFacts& f) {
  // An unset fact prints as -1, so a file that gave nothing reads "-1 -1 -1/-1 -1".
  return std::to_string(f.compression) + " " + std::to_string(f.photometric) + " " +
         std::to_string(f.resolutionNumerator) + "/" + std::to_string(f.resolutionDenominator) + " " +
         std::to_string(f.resolutionUnit);
}

TIFFFacts ThroughFile(const fs::path& path, int16_t& result) {
  const fm::FSRef ref = Ref(path);
  TIFFFacts f;
  // No case expects 77, so a reader that returned without resetting the compression would show it
  // where -1 is expected.
  f.compression = 77;
  // The compression goes last in this call but comes first in Text.
  result = MyParseTIFF(&ref, &f.photometric, &f.resolutionNumerator, &f.resolutionDenominator, &f.resolutionUnit,
                       &f.compression);
  return f;
}

class ClassicPictureReaders : public ::testing::Test {
 protected:
  void SetUp() override { platform::Reset(); }
  void TearDown() override {
    // Counted before the reset, so it measures what the test itself left open. The tests that make
    // the reader fail rely on this check for their closing.
    EXPECT_EQ(fm::FSOpenForkCount(), 0u) << "every fork is closed";
    platform::Reset();
  }
};

TEST_F(ClassicPictureReaders, TIFFFixturesReadAlikeThroughTheFileAndAsBytes) {
  struct Case {
    fs::path file;
    int16_t result;
    const char* facts;  // compression photometric numerator/denominator unit
  };
  // A wrong byte order or version gives result 0 with all facts unset, so the result alone does
  // not say that a TIFF was read. A numerator of 0xFFFFFFFF shows as -1 in the signed field, and
  // only the denominator of 1 tells it from an unset pair. A LONG 5 is stored 05 00 00 00
  // little-endian, whose first 16 bits give 5, but 00 00 00 05 big-endian, which gives 0.
  const Case cases[] = {
      {kPictures / "ii-lzw-rgb-300-per-cm.tif", 0, "5 2 300/1 3"},
      {kPictures / "mm-gray-72-per-inch.tif", 0, "1 1 72/1 2"},
      {kPictures / "ii-gray-72-per-inch.tif", 0, "1 1 72/1 2"},
      {kPictures / "mm-jpeg-cmyk-no-unit.tif", 0, "6 5 300/1 -1"},
      {kMalformed / "tiff-compression-tag-twice.tif", 0, "5 2 300/1 2"},
      // A failing RATIONAL read gives the error: the caller keeps none of the facts.
      {kMalformed / "tiff-resolution-beyond-end.tif", fm::eofErr, "1 2 -1/-1 2"},
      {kMalformed / "tiff-resolution-denominator-zero.tif", 0, "1 2 300/0 2"},
      {kMalformed / "tiff-resolution-numerator-all-ones.tif", 0, "1 2 -1/1 2"},
      // The first 16 bits of the value field, whatever the type: a LONG reads right only little-endian.
      {kMalformed / "tiff-short-tags-typed-long-ii.tif", 0, "5 2 72/1 2"},
      {kMalformed / "tiff-short-tags-typed-long-mm.tif", 0, "0 2 72/1 2"},
      {kMalformed / "tiff-byte-order-xx.tif", 0, "-1 -1 -1/-1 -1"},
      {kMalformed / "tiff-version-43.tif", 0, "-1 -1 -1/-1 -1"},
      {kMalformed / "tiff-directory-offset-all-ones.tif", fm::eofErr, "-1 -1 -1/-1 -1"},
      {kMalformed / "picture-tiff-directory-beyond-end.tif", fm::eofErr, "-1 -1 -1/-1 -1"},
  };
  for (const Case& c : cases) {
    int16_t result = 1;
    EXPECT_EQ(Text(ThroughFile(c.file, result)), c.facts) << c.file;
    EXPECT_EQ(result, c.result) << c.file;
    // The same file goes through the byte parser, which must agree with the file reader on both
    // result and facts, also where the read fails.
    TIFFFacts bytes;
    EXPECT_EQ(ParseTIFFBytes(Bytes(c.file), bytes), c.result) << c.file;
    EXPECT_EQ(Text(bytes), c.facts) << c.file;
  }
  // Ten files get as far as a resolution, the one beyond the end included, and count 20. The four
  // that stop earlier count 4, which makes 24. ParseTIFFBytes opens nothing, so a new case adds
  // two or one to this sum.
  EXPECT_EQ(fm::FSForkOpenings().size(), 4u + 4u + 2u * 6u + 4u) << "a file with a resolution is opened twice";
}

TEST_F(ClassicPictureReaders, FileErrorsAreReturnedWithEveryFactUnset) {
  int16_t result = 0;
  // A default-constructed ref names no file, so the open itself fails.
  fm::FSRef none;
  TIFFFacts f;
  EXPECT_EQ(MyParseTIFF(&none, &f.photometric, &f.resolutionNumerator, &f.resolutionDenominator, &f.resolutionUnit,
                        &f.compression),
            fm::fnfErr);
  EXPECT_EQ(Text(f), "-1 -1 -1/-1 -1");
  EXPECT_EQ(Text(ThroughFile(kPictures, result)), "-1 -1 -1/-1 -1");
  EXPECT_EQ(result, fm::notAFileErr) << "a folder is not read";
}

// Builds a little-endian TIFF header with `count` entries at `ifd`, each 12 bytes of `fill`.
std::vector<uint8_t> Header(uint32_t ifd, uint16_t count, std::size_t entryBytes) {
  // The offset is written low byte first, so 0x1000 becomes 00 10 00 00. The entry count is
  // independent of the bytes that follow, which lets a header promise more entries than it holds.
  // The whole is 10 bytes plus entryBytes.
  std::vector<uint8_t> b = {'I', 'I', 42, 0};
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(ifd >> (8 * i)));
  b.push_back(static_cast<uint8_t>(count));
  b.push_back(static_cast<uint8_t>(count >> 8));
  // Each 12-byte entry starts 03 01, the little-endian tag 0x0103 (Compression), and the rest is
  // zero. A length that is no multiple of 12 cuts the last entry short: with two entries promised,
  // 23 bytes still lack one.
  for (std::size_t i = 0; i < entryBytes; ++i) b.push_back(i % 12 == 0 ? 0x03 : (i % 12 == 1 ? 0x01 : 0));
  return b;
}

TEST_F(ClassicPictureReaders, HostileTIFFsGiveNotATIFFOrAnEndOfFile) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int16_t result;
  };
  std::vector<Case> cases = {
      {"empty", {}, fm::eofErr},
      {"one byte", {'I'}, fm::eofErr},
      {"byte order only", {'M', 'M'}, fm::eofErr},
      {"three bytes", {'M', 'M', 0}, fm::eofErr},
      {"mixed byte order", {'I', 'M', 42, 0, 8, 0, 0, 0}, 0},
      {"version big-endian in a little-endian file", {'I', 'I', 0, 42, 8, 0, 0, 0}, 0},
      {"offset cut", {'I', 'I', 42, 0, 8, 0}, fm::eofErr},
      {"offset beyond the end", Header(0x1000, 1, 12), fm::eofErr},
      {"offset all ones", Header(0xFFFFFFFF, 1, 12), fm::eofErr},
      {"count of 65535 entries, one present", Header(8, 0xFFFF, 12), fm::eofErr},
  };
  // Directories at 0 to 7 read the header itself as entries: whatever comes of it stays inside.
  for (uint32_t ifd = 0; ifd < 8; ++ifd) cases.push_back({"directory inside the header", Header(ifd, 1, 12), -2});
  // Entry counts cut at every byte of the entries.
  for (std::size_t cut = 0; cut < 24; ++cut) cases.push_back({"entries cut", Header(8, 2, cut), fm::eofErr});
  for (const Case& c : cases) {
    // The heap block has exactly the input's length, so a read one byte too far leaves the
    // allocation, where a memory checker can catch it. An empty vector may have a null data
    // pointer, hence the test before memcpy.
    const auto exact = std::make_unique<uint8_t[]>(c.bytes.size());
    if (!c.bytes.empty()) std::memcpy(exact.get(), c.bytes.data(), c.bytes.size());
    TIFFFacts f;
    const int16_t result = ParseTIFFBytes({exact.get(), c.bytes.size()}, f);
    // -2 marks the cases whose result is left open, the directories overlapping the header. They
    // still have to pass the check below, which allows only 0 or an end of file.
    if (c.result != -2) {
      EXPECT_EQ(result, c.result) << c.what;
    }
    EXPECT_TRUE(result == 0 || result == fm::eofErr) << c.what;
  }
}

struct EPSResult {
  int16_t result;
  EPSFacts facts;
  std::string plate;
};

EPSResult Scan(std::string_view file, int32_t start = 0) {
  const std::vector<uint8_t> bytes = Bytes(file);
  const auto exact = std::make_unique<uint8_t[]>(bytes.size());
  if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
  // The facts start at -5, a value no case expects from parsing, so untouched facts differ from
  // the 0 that a missing word gives.
  EPSResult r{0, {-5, -5, -5, -5, -5}, {}};
  // The plate gets no value here, so reading it back depends on the parser setting its length on
  // each path, a rejected start included.
  Str255 plate;
  r.result = ParsePhotoshopEPSBytes(start, {exact.get(), bytes.size()}, "%ImageData:", r.facts, plate);
  r.plate = std::string(pstr::View(plate));
  return r;
}

std::string Numbers(const EPSFacts& f) {
  // The comment's second number is not among the facts: "100 80 8 3 0 1" gives "100 8 3 0 1".
  return std::to_string(f.columns) + " " + std::to_string(f.depth) + " " + std::to_string(f.mode) + " " +
         std::to_string(f.extraChannels) + " " + std::to_string(f.sixth);
}

TEST_F(ClassicPictureReaders, HostileEPSScans) {
  const std::string longWord(300, 'w');
  const std::string longPlate(300, 'p');
  struct Case {
    const char* what;
    // A std::string because one case holds NUL bytes and passes its length of 50; as a plain
    // literal it would end after "%Image".
    std::string file;
    int32_t start;
    int16_t result;
    const char* numbers;  // columns depth mode extra sixth
    std::string plate;
  };
  // The result tells only whether the image comment was found, so a plate can be returned along
  // with -1. The word of 300 characters fills two word places, the columns and the skipped second
  // number, so the 5 lands in the depth. Numbers out of range are clamped to the 32-bit limits. LF
  // separates words but does not end a plate name, which runs on to a CR, the end of the data or
  // 254 characters.
  const Case cases[] = {
      {"the comment", "%!PS\r%ImageData: 100 80 8 3 0 1 \"x\"\r", 0, 0, "100 8 3 0 1", ""},
      {"from the start offset", "garbage %ImageData: 1 2 3 4 5 6", 8, 0, "1 3 4 5 6", ""},
      {"LF line ends", "%!PS\n%ImageData: 7 1 8 4 1 0\n", 0, 0, "7 8 4 1 0", ""},
      {"CRLF line ends", "%!PS\r\n%ImageData: 7 1 8 4 1 0\r\n", 0, 0, "7 8 4 1 0", ""},
      {"negative start", "%ImageData: 1 2 3 4 5 6", -1, -1, "-5 -5 -5 -5 -5", ""},
      {"start at the end", "%ImageData: 1 2 3 4 5 6", 23, -1, "-5 -5 -5 -5 -5", ""},
      {"start beyond the end", "%ImageData: 1 2 3 4 5 6", 10000, -1, "-5 -5 -5 -5 -5", ""},
      {"no comment", "%!PS-Adobe-3.0 EPSF-3.0\r%%EndComments\r", 0, -1, "-5 -5 -5 -5 -5", ""},
      {"the keyword at the very end", "%!PS\r%ImageData:", 0, 0, "0 0 0 0 0", ""},
      {"fewer than six words", "%ImageData: 100 80", 0, 0, "100 0 0 0 0", ""},
      {"a word of 300 characters", "%ImageData: " + longWord + " 5 6 7 8 9", 0, 0, "0 5 6 7 8", ""},
      {"a keyword glued to 300 characters", "%ImageData:" + longWord + " %ImageData: 1 2 3 4 5 6", 0, 0,
       "1 3 4 5 6", ""},
      {"overflowing numbers", "%ImageData: 99999999999 1 -99999999999 +12 2147483648 -2147483648", 0, 0,
       "2147483647 -2147483648 12 2147483647 -2147483648", ""},
      {"NUL bytes", std::string("%Image\0Data: 1 2 3 4 5 6 %ImageData: 9\0 2 3 4 5 6", 50), 0, 0, "9 3 4 5 6", ""},
      {"the cyan plate", "%%CyanPlate: pic.C\r%%MagentaPlate: pic.M\r", 0, -1, "-5 -5 -5 -5 -5", "pic.C"},
      {"the plate with LF line ends", "%%CyanPlate: pic.C\n%%EndComments\n", 0, -1, "-5 -5 -5 -5 -5",
       "pic.C\n%%EndComments\n"},
      {"a plate name of 300 characters", "%%CyanPlate: " + longPlate, 0, -1, "-5 -5 -5 -5 -5",
       longPlate.substr(0, 254)},
      {"the plate keyword at the very end", "%%CyanPlate:", 0, -1, "-5 -5 -5 -5 -5", ""},
      {"a path as the plate", "%%CyanPlate: ../../x\r", 0, -1, "-5 -5 -5 -5 -5", "../../x"},
  };
  for (const Case& c : cases) {
    const EPSResult r = Scan(c.file, c.start);
    EXPECT_EQ(r.result, c.result) << c.what;
    EXPECT_EQ(Numbers(r.facts), c.numbers) << c.what;
    EXPECT_EQ(r.plate, c.plate) << c.what;
  }
}

TEST_F(ClassicPictureReaders, TheEPSScanStopsAtTwoMillionBytes) {
  // The keyword starts 5 bytes before the limit and is cut. The limit counts from the start
  // offset: starting at 10 moves it to 2000010, which takes in "%ImageData: 1 2" and so finds the
  // comment. In the last case 20 bytes remain, "%ImageData: 1 2 3 4 ", and the two missing words
  // become 0.
  std::string file(2000000 - 5, ' ');
  EXPECT_EQ(Scan(file + "%ImageData: 1 2 3 4 5 6").result, -1) << "the comment begins inside but ends beyond";
  EXPECT_EQ(Scan(file + "%ImageData: 1 2 3 4 5 6", 10).result, 0);
  EXPECT_EQ(Numbers(Scan(std::string(1999980, ' ') + "%ImageData: 1 2 3 4 5 6").facts), "1 3 4 0 0")
      << "the words after the limit are not read";
}

TEST_F(ClassicPictureReaders, TheEPSFileReaderChecksItsStartAndClosesOnEveryPath) {
  const fm::FSRef eps = Ref(kPictures / "separated.eps");
  int32_t n[5] = {-5, -5, -5, -5, -5};
  Str255 plate;
  // A stale length, which the reader has to replace with the plate's own.
  plate[0] = 3;
  EXPECT_EQ(MyParsePhotoshopEPS(0, &eps, &n[0], &n[1], &n[2], &n[3], &n[4], plate), -1);
  EXPECT_EQ(pstr::View(plate), "separated.C");
  EXPECT_EQ(MyParsePhotoshopEPS(10000, &eps, &n[0], &n[1], &n[2], &n[3], &n[4], plate), -1);
  EXPECT_EQ(MyParsePhotoshopEPS(-1, &eps, &n[0], &n[1], &n[2], &n[3], &n[4], plate), -1);
  // The plate still held "separated.C" from the first call, so a zero length shows that it was
  // emptied although no plate was found.
  EXPECT_EQ(plate[0], 0);
  // Makes the first read fail after a successful open; the error must come back unchanged.
  fm::FSFailNthRead(1, fm::ioErr);
  EXPECT_EQ(MyParsePhotoshopEPS(0, &eps, &n[0], &n[1], &n[2], &n[3], &n[4], plate), fm::ioErr);
  const fm::FSRef none;
  EXPECT_EQ(MyParsePhotoshopEPS(0, &none, &n[0], &n[1], &n[2], &n[3], &n[4], plate), fm::fnfErr);
  // None of the calls found an image comment, so the five numbers must be as they were set.
  for (int32_t v : n) EXPECT_EQ(v, -5);
}

TEST_F(ClassicPictureReaders, EveryTruncationOfEveryFixtureStaysInside) {
  std::vector<fs::path> files;
  for (const fs::path& folder : {kPictures, kMalformed}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".tif" || ext == ".eps" || ext == ".C") files.push_back(entry.path());
    }
  }
  // Without a minimum, a wrong folder would leave the loops below with little or nothing to check
  // and the test would pass.
  ASSERT_GE(files.size(), 20u);
  for (const fs::path& file : files) {
    const std::vector<uint8_t> bytes = Bytes(file);
    // Runs from no bytes up to and including the whole file. Each length is copied afresh, so the
    // work grows with the square of a fixture's size: 1000 bytes cost about 500,000 copied.
    // Fixtures should stay small.
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
      const auto exact = std::make_unique<uint8_t[]>(length);
      if (length > 0) std::memcpy(exact.get(), bytes.data(), length);
      const std::span<const uint8_t> cut(exact.get(), length);
      TIFFFacts tiff;
      const int16_t t = ParseTIFFBytes(cut, tiff);
      EXPECT_TRUE(t == 0 || t == fm::eofErr) << file << " cut at " << length;
      EPSFacts eps;
      Str255 plate;
      const int16_t e = ParsePhotoshopEPSBytes(0, cut, "%ImageData:", eps, plate);
      EXPECT_TRUE(e == 0 || e == -1) << file << " cut at " << length;
      // The longest name kept is 254 characters, one less than a Str255 can hold.
      EXPECT_LE(plate[0], 254);
    }
  }
}

}  // namespace
