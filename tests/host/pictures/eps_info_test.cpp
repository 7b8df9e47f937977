// The EPS information the host reads from an EPS file's header: the DOS binary header's sections, the plate bits,
// the bounding box and the font and colour lists, on the fixtures, on hostile headers, and on every cut of each
// fixture read inside a buffer of exactly its length.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/io/pictures/eps_info.h"

namespace {

using host::pictures::EPSInfo;
using host::pictures::ReadEPSInfo;

std::filesystem::path Source(const std::string& relative) { return std::filesystem::path(TALLISK_SOURCE_DIR) / relative; }

// A file that cannot be opened gives an empty vector and no error, so a caller has to assert that
// it got some bytes before it relies on them.
std::vector<uint8_t> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies by iterator range, so NUL bytes inside the text reach the reader. The length is that of
// the string, not of a C string.
EPSInfo Read(const std::string& text) {
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  return ReadEPSInfo(bytes);
}

TEST(EPSInfo, FixturesGiveTheirHeaderFacts) {
  // The lists are compared as whole vectors, so the order of the names and an extra or repeated
  // name count as well as their presence.
  const EPSInfo vector = host::pictures::ReadEPSInfoFromFile(Source("tests/data/pictures/classic/vector-fonts-colours.eps"));
  ASSERT_TRUE(vector.readable);
  EXPECT_EQ(vector.fonts, (std::vector<std::string>{"Helvetica", "Times-Roman", "Courier"}));
  EXPECT_EQ(vector.colours, (std::vector<std::string>{"Cyan", "Black", "PANTONE 185 C", "Spot Blue"}));
  EXPECT_EQ(vector.right, 200);
  EXPECT_EQ(vector.top, 100);
  EXPECT_EQ(vector.flags, 0);

  const EPSInfo dos = host::pictures::ReadEPSInfoFromFile(Source("tests/data/pictures/classic/dos-cmyk-tiff-preview.eps"));
  ASSERT_TRUE(dos.readable);
  // The DOS binary header is 30 bytes long, so the PostScript section starts right behind it.
  EXPECT_EQ(dos.postScriptOffset, 30u);
  EXPECT_NE(dos.tiffOffset, 0u);
  EXPECT_EQ(dos.tiffLength, 12u);
  EXPECT_EQ(dos.right, 100);

  const EPSInfo separated = host::pictures::ReadEPSInfoFromFile(Source("tests/data/pictures/classic/separated.eps"));
  EXPECT_EQ(separated.flags, host::pictures::kEPSPlatesCMYK) << "CR line ends";
}

TEST(EPSInfo, HostileHeaders) {
  struct Case {
    const char* what;
    std::string bytes;
    bool readable;
    std::size_t fonts;
    uint16_t flags;
  };
  const std::string longName(300, 'F');
  // Builds one line with 400 names, F0 to F399, well past the 256 the reader may keep.
  std::string many = "%!PS\n%%DocumentFonts:";
  for (int i = 0; i < 400; ++i) many += " F" + std::to_string(i);
  many += "\n";
  // A complete header whose section runs too far: 4 signature bytes, offset 0x1E = 30 and length
  // 0xFFFF = 65535, both little-endian, then 18 zeros make 30 bytes. Only 5 bytes follow, so the
  // file ends at 35 while the section claims to end at 65565.
  const std::string dosBeyond = std::string("\xC5\xD0\xD3\xC6", 4) + std::string("\x1E\x00\x00\x00\xFF\xFF\x00\x00", 8) +
                                std::string(18, '\0') + "%!PS\n";
  // Strings holding NUL bytes are built with an explicit length, because the plain constructor
  // would stop at the first NUL. In the NUL case two names are expected: a NUL does not separate
  // names, only the blank before C does.
  const Case cases[] = {
      {"empty", "", false, 0, 0},
      {"no PostScript", "GIF89a", false, 0, 0},
      {"DOS header cut", std::string("\xC5\xD0\xD3\xC6\x1E\x00", 6), false, 0, 0},
      {"DOS section beyond the end", dosBeyond, false, 0, 0},
      {"LF, CRLF and CR lines", "%!PS\r\n%%DocumentFonts: A\n%%+ B\r%%+ C\r\n", true, 3, 0},
      {"a name over 255 bytes is left out", "%!PS\n%%DocumentFonts: " + longName + " Short\n", true, 1, 0},
      {"at most 256 names", many, true, 256, 0},
      {"NUL bytes in a name", std::string("%!PS\n%%DocumentFonts: A\0B C\n", 29), true, 2, 0},
      {"the list ends at the first line that is no comment", "%!PS\nshowpage\n%%DocumentFonts: A\n", true, 0, 0},
      {"%%EndComments ends it", "%!PS\n%%EndComments\n%%DocumentFonts: A\n", true, 0, 0},
      {"keyword at the very end", "%!PS\n%%DocumentFonts:", true, 0, 0},
      {"(atend) lists nothing", "%!PS\n%%DocumentFonts: (atend)\n", true, 0, 0},
      {"plate files without cyan", "%!PS\n%%PlateFile: (Spot) EPS Local x\n", true, 0, host::pictures::kEPSPlatesMultichannel},
      {"cyan plate wins", "%!PS\n%%PlateFile: (Spot)\n%%CyanPlate: x.C\n", true, 0, host::pictures::kEPSPlatesCMYK},
  };
  for (const Case& c : cases) {
    const EPSInfo info = Read(c.bytes);
    EXPECT_EQ(info.readable, c.readable) << c.what;
    EXPECT_EQ(info.fonts.size(), c.fonts) << c.what;
    EXPECT_EQ(info.flags, c.flags) << c.what;
    for (const std::string& f : info.fonts) EXPECT_LE(f.size(), host::pictures::kEPSMaxNameLength) << c.what;
  }
  // Only the left edge is out of range, yet the right edge reads 0 and not 5: one bad number drops
  // the whole box.
  const EPSInfo box = Read("%!PS\n%%BoundingBox: 1e300 0 5 5\n");
  EXPECT_EQ(box.right, 0) << "a number beyond the range gives no box";
  // Fractions are cut off, not rounded: 72.9 gives 72.
  const EPSInfo frac = Read("%!PS\n%%BoundingBox: 0.5 0 72.9 10\n");
  EXPECT_EQ(frac.right, 72);
}

TEST(EPSInfo, EveryCutOfEveryFixtureStaysInside) {
  for (const char* file : {"tests/data/pictures/classic/vector-fonts-colours.eps",
                           "tests/data/pictures/classic/dos-cmyk-tiff-preview.eps",
                           "tests/data/pictures/classic/separated.eps", "tests/data/pictures/classic/photoshop-rgb.eps"}) {
    const std::vector<uint8_t> whole = Bytes(Source(file));
    // Without this a missing fixture would leave just the cut of length 0 to test, and the test
    // would pass.
    ASSERT_FALSE(whole.empty()) << file;
    // The upper bound is included, so the uncut file is read too.
    for (std::size_t n = 0; n <= whole.size(); ++n) {
      const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
      const EPSInfo info = ReadEPSInfo(cut);
      EXPECT_LE(info.fonts.size(), host::pictures::kEPSMaxNames);
    }
  }
}

}  // namespace
