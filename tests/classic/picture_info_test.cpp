// The classic picture information without a host: the TIFF and EPS facts into attributes, and the display texts.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_pictinfo.h"

namespace {

using namespace picattr;

// Feeds hand-made facts to the functions that fill a picinfo and checks the texts a pane would
// show, with no layout or file involved. Most tests reset a picinfo, set or apply a few facts and
// read the result through Shown, so attributes not touched keep their reset state and its text.
// The limits are tested closely: missing and oversized numbers, zero divisors, signs and list
// ends. The string passed on here is given no content first, so even an unknown attribute number
// must produce one.
std::string Shown(const picinfo& info, int attribute) {
  Str255 s;
  GetPictureAttributeString(static_cast<int16_t>(attribute), &info, s);
  return std::string(pstr::View(s));
}

// Resets first and then marks the format as a valid TIFF, which ApplyTIFFFacts extends with the
// compression.
picinfo Fresh() {
  picinfo info;
  ResetPictureInfo(info);
  info.attributes[kFormat].value = picformat::kTIFF;
  info.attributes[kFormat].state = picstate::kValid;
  return info;
}

TEST(ClassicPictureInfo, TIFFFactsGiveFormatModelAndResolution) {
  // The facts are TIFF tag values in the order photometric interpretation, resolution numerator
  // and denominator, resolution unit, compression, with -1 for a tag not found. Unit 3 is the
  // centimetre, so 300/1 gives 762 dpi; unit 2 is the inch, so 600/2 gives 300 dpi.
  struct Case {
    TIFFFacts facts;
    uint8_t flagByte;
    const char* format;
    const char* model;
    const char* dpi;
  };
  const Case cases[] = {
      {{2, 300, 1, 3, 5}, 0, "TIFF LZW", "RGB", "762 dpi"},
      {{1, 72, 1, 2, 1}, 0, "TIFF", "Grayscale", "72 dpi"},
      {{0, 72, 1, 2, 6}, 1, "TIFF JPEG", "", "72 dpi"},  // one bit: the bitmap string
      {{5, 600, 2, 2, 4}, 0, "TIFF Compressed", "CMYK", "300 dpi"},
      {{-1, 72, 1, -1, -1}, 0, "TIFF Compressed", "?", "?"},  // no unit: no resolution, no model
      {{9, 300, 0, 2, 1}, 0, "TIFF", "", "?"},                 // denominator 0: no resolution
      {{2, -1, 1, 2, 1}, 0, "TIFF", "RGB", "?"},               // 0xFFFFFFFF reads as not found
      {{2, 0x7FFFFFFF, 1, 2, 1}, 0, "TIFF", "RGB", " ? "},     // beyond what the pane shows
      {{2, static_cast<int32_t>(0x80000000), 1, 2, 1}, 0, "TIFF", "RGB", " ? "},
      {{2, 300, static_cast<int32_t>(0x80000000), 3, 1}, 0, "TIFF", "RGB", "0 dpi"},  // rounds to 0
      {{2, 3007, 10, 2, 1}, 0, "TIFF", "RGB", "301 dpi"},      // 300.7 rounds
  };
  for (const Case& c : cases) {
    picinfo info = Fresh();
    ApplyTIFFFacts(info, c.facts, c.flagByte);
    const std::string what = std::to_string(c.facts.resolutionNumerator) + "/" +
                             std::to_string(c.facts.resolutionDenominator);
    EXPECT_EQ(Shown(info, kFormat), c.format) << what;
    // An empty model means that the text is not compared; the attribute must still have become
    // valid.
    if (std::string(c.model) != "") {
      EXPECT_EQ(Shown(info, kColourModel), c.model) << what;
    } else {
      EXPECT_EQ(info.attributes[kColourModel].state, picstate::kValid) << what;
    }
    EXPECT_EQ(Shown(info, kResolution), c.dpi) << what;
  }
}

// The host's resolution of a JPEG or Photoshop file is truncated; one C++ cannot convert, or the pane cannot show in
// 16 bits, is not readable.
TEST(ClassicPictureInfo, TheHostResolutionIsTruncatedWhenItFits) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const struct {
    double resolution;
    bool fits;
    int32_t dpi;
  } cases[] = {{300.7, true, 300}, {72, true, 72}, {0, true, 0},         {32767.9, true, 32767},
               {32768, false, -1}, {-0.5, false, -1}, {nan, false, -1}, {inf, false, -1},
               {1e300, false, -1}};
  for (const auto& c : cases) {
    // Preset to -1 so that a refused resolution is seen to leave the caller's variable alone.
    int32_t dpi = -1;
    // The range is judged before the fraction is dropped: -0.5 would truncate to 0 but is refused,
    // while 32767.9 still fits as 32767. A NaN has to fail as well, although it compares false
    // with any limit.
    EXPECT_EQ(HostResolutionDpi(c.resolution, dpi), c.fits) << c.resolution;
    EXPECT_EQ(dpi, c.dpi) << c.resolution;
  }
}

TEST(ClassicPictureInfo, EffectiveResolutionDividesByTheLargerAbsoluteScale) {
  struct Case {
    Fixed h, v;
    const char* shown;
  };
  // Scales are 16.16 fixed point: 0x8000 is one half and 0x4000 a quarter, so 300 / 0.5 = 600.
  // With 1 and 3 the larger scale gives 100. The smallest step, 1/65536, gives 300 x 65536 =
  // 19660800, and two zero scales leave nothing to divide by.
  for (const Case& c : {Case{0, 0, " ? "}, Case{-0x10000, 0x10000, "300 dpi"}, Case{0x8000, 0x4000, "600 dpi"},
                        Case{0x10000, 0x30000, "100 dpi"}, Case{1, 0, "19660800 dpi"}}) {
    picinfo info = Fresh();
    info.attributes[kResolution].value = 300;
    info.attributes[kResolution].state = picstate::kValid;
    info.attributes[kEffectiveResolution].state = picstate::kValid;
    info.attributes[kScale].value = c.h;
    info.attributes[kScale].value2 = c.v;
    EXPECT_EQ(Shown(info, kEffectiveResolution), c.shown) << c.h << " " << c.v;
  }
}

TEST(ClassicPictureInfo, DisplayTextsOfStatesCountsSizesAndStatus) {
  picinfo info;
  ResetPictureInfo(info);
  Str255 s;
  // States without a text of their own leave the string as it was, so a caller can fill it
  // beforehand.
  pstr::Assign(s, "kept");
  GetNotOKStatusPictureAttributeString(0, s);
  EXPECT_EQ(pstr::View(s), "kept");
  GetNotOKStatusPictureAttributeString(7, s);
  EXPECT_EQ(pstr::View(s), "kept");
  for (auto [state, text] : {std::pair{1, " - "}, std::pair{2, " ? "}, std::pair{3, "?"}}) {
    GetNotOKStatusPictureAttributeString(static_cast<int16_t>(state), s);
    EXPECT_EQ(pstr::View(s), text);
  }
  EXPECT_EQ(Shown(info, kSecondFontCount), " - ") << "reset: not applicable";
  EXPECT_EQ(Shown(info, kFontTotal), "?");
  EXPECT_EQ(Shown(info, kPlaceholder), " - ");
  EXPECT_EQ(Shown(info, 28), " ? ");
  // 32 and -1 give an empty string, whereas 28 gives the unreadable text.
  EXPECT_EQ(Shown(info, 32), "");
  EXPECT_EQ(Shown(info, -1), "");

  // The four bytes of the second value are printed as characters, highest byte first: 0x41 is 'A'
  // and 0x44 is 'D'.
  info.attributes[kCreator] = {1, static_cast<int32_t>(0x41424344), {}, picstate::kValid};
  EXPECT_EQ(Shown(info, kCreator), "Missing : 'ABCD'");
  // Only the low 16 bits are a count: 0xFFFF0003 reads as 3 and 0xFFFF0000 as 0, so the total is 3
  // + 0.
  info.attributes[kFontCount] = {static_cast<int32_t>(0xFFFF0003), 0, {}, picstate::kValid};
  info.attributes[kSecondFontCount].value = static_cast<int32_t>(0xFFFF0000);
  EXPECT_EQ(Shown(info, kFontCount), "3");
  EXPECT_EQ(Shown(info, kFontTotal), "3");
  // The low 16 bits are read as signed, so 0xFFFF shows as -1.
  info.attributes[kColourCount] = {static_cast<int32_t>(0x0000FFFF), 0, {}, picstate::kValid};
  EXPECT_EQ(Shown(info, kColourCount), "-1");

  info.attributes[kFileSize].state = picstate::kValid;
  // 10490880 is 10245 x 1024 and is the last size given in units of 1024; one byte more is divided
  // by 1048576 and gives 10. 3000000000 turns negative in the signed field, so it must be read
  // back as unsigned to give 2861.
  for (auto [size, text] : {std::pair{10490880u, "10245"}, std::pair{10490881u, "10"},
                            std::pair{3000000000u, "2861"}, std::pair{0u, "0"}}) {
    info.attributes[kFileSize].value = static_cast<int32_t>(size);
    EXPECT_EQ(Shown(info, kFileSize).substr(0, std::string(text).size()), text) << size;
  }
  const char* status[] = {"OK", "Missing", "Modified", "In Use", "No Access", "Can't Open", "Wrong Type",
                          "Embedded", "XT Missing", "Error"};
  for (int i = 0; i <= 9; ++i) {
    info.attributes[kLinkStatus].value = i;
    EXPECT_EQ(Shown(info, kLinkStatus), status[i]);
  }
  // Below the table's range the status falls back to the text of the last entry.
  info.attributes[kLinkStatus].value = -1;
  EXPECT_EQ(Shown(info, kLinkStatus), "Error");
  info.attributes[kPrint].value = 0x100;
  EXPECT_EQ(Shown(info, kPrint), "Print") << "the low byte only";
  info.attributes[kPrint].value = 1;
  EXPECT_EQ(Shown(info, kPrint), "Suppress Print");
  info.attributes[kPath].state = picstate::kNotApplicable;
  EXPECT_EQ(Shown(info, kPath), " - ");
  pstr::Assign(info.pathText, "Disk:Pictures:a.tif");
  // A path that is present is shown even in the kNotReadable state, while kNotApplicable above
  // gives its dash.
  info.attributes[kPath].state = picstate::kNotReadable;
  EXPECT_EQ(Shown(info, kPath), "Disk:Pictures:a.tif");
  info.attributes[kFormat] = {picformat::kOther, static_cast<int32_t>(0x50444620), {}, picstate::kValid};
  EXPECT_EQ(Shown(info, kFormat), "PDF ");
  info.pageInput = 3;
  EXPECT_EQ(Shown(info, kLayer), "-");
}

TEST(ClassicPictureInfo, EPSImageFactsAndABoundingBoxWithoutWidth) {
  // The resolution comes from the image width over the bounding box width in points: 100 pixels
  // across 50 points is 100 x 72 / 50 = 144 dpi. A box of zero or negative width, a negative pixel
  // width or a result too large gives " ? ".
  struct Case {
    EPSFacts facts;
    // Plates take precedence over the image's own mode: mode 3 alone is RGB, but with 0x40 set it
    // becomes CMYK and with 0x80 multichannel.
    uint16_t plates;
    int32_t left, right;
    // A gray image counts as gray inks when the picture has colours, here 2, and as plain gray
    // with none.
    int16_t colours;
    const char* format;
    int32_t model;
    const char* dpi;
  };
  const Case cases[] = {
      {{100, 8, 3, 0, 1}, 0, 0, 50, 0, "EPS JPEG Comp", picmodel::kRGB, "144 dpi"},
      {{100, 8, 3, 1, 1}, 0, 0, 50, 0, "", picmodel::kRGB, "144 dpi"},
      {{100, 1, 1, 0, 0}, 0, 0, 100, 0, "", picmodel::kBitmap, "72 dpi"},
      {{100, 8, 1, 0, 0}, 0, 0, 100, 2, "", picmodel::kGrayInks, "72 dpi"},
      {{100, 8, 1, 0, 0}, 0, 0, 100, 0, "", picmodel::kGray, "72 dpi"},
      {{100, 8, 9, 0, 0}, 0, 10, 10, 0, "", picmodel::kOther, " ? "},
      {{100, 8, 3, 0, 0}, 0x40, 20, 10, 0, "", picmodel::kCMYK, " ? "},
      {{100, 8, 3, 0, 0}, 0x80, 0, 50, 0, "", picmodel::kMultichannel, "144 dpi"},
      {{-100, 8, 2, 0, 0}, 0, 0, 50, 0, "", picmodel::kLab, " ? "},
      {{0x7FFFFFFF, 8, 4, 0, 0}, 0, 0, 1, 0, "", picmodel::kCMYK, " ? "},
  };
  for (const Case& c : cases) {
    picinfo info;
    ResetPictureInfo(info);
    info.attributes[kFormat] = {picformat::kEPS, 0, {}, picstate::kValid};
    info.attributes[kColourCount].value = c.colours;
    ApplyEPSImageFacts(info, c.facts, c.plates, c.left, c.right);
    // An empty format means that the case does not check that text.
    if (*c.format != 0) {
      EXPECT_EQ(Shown(info, kFormat), c.format);
    }
    EXPECT_EQ(info.attributes[kColourModel].value, c.model) << c.facts.mode;
    EXPECT_EQ(Shown(info, kResolution), c.dpi) << c.left << " " << c.right;
  }
}

TEST(ClassicPictureInfo, FontNamesAndPlateNames) {
  // Each name is a length byte and that many characters: "ABC", "D", then a length of 12 with just
  // two bytes left.
  const std::vector<uint8_t> names = {3, 'A', 'B', 'C', 1, 'D', 12, 'E', 'F'};
  EXPECT_EQ(CountLengthPrefixedNames(names), 2) << "a name running past the handle is not counted";
  EXPECT_EQ(CountLengthPrefixedNames({}), 0);
  // The well-formed "BC" behind the zero length is not reached.
  const std::vector<uint8_t> ended = {1, 'A', 0, 2, 'B', 'C'};
  EXPECT_EQ(CountLengthPrefixedNames(ended), 1) << "an empty name ends the list";
  // Only the exact names "." and ".." are refused, so "..x" passes. A slash or a colon separates
  // folders and would lead out of the picture's own folder.
  for (auto [name, ok] : {std::pair{"pic.C", true}, std::pair{"..x", true}, std::pair{"", false},
                          std::pair{".", false}, std::pair{"..", false}, std::pair{"../../x", false},
                          std::pair{"a/b", false}, std::pair{"Disk:x", false}, std::pair{"/etc/passwd", false}}) {
    Str255 s;
    pstr::Assign(s, name);
    EXPECT_EQ(IsSingleFileName(s), ok) << name;
  }
  Str255 withNul;
  // The length is given explicitly, since a plain literal would end at the NUL. A Pascal string
  // can hold the NUL, but a C path made from it would stop after "a".
  pstr::Assign(withNul, std::string_view("a\0b", 3));
  EXPECT_FALSE(IsSingleFileName(withNul));
}

TEST(ClassicPictureInfo, TheResetClearsTheFileReference) {
  picinfo info;
  // Values from an earlier reading, which a picinfo used again must not carry over.
  info.fileRef.id = 7;
  info.attributes[kPath].state = picstate::kValid;
  ResetPictureInfo(info);
  EXPECT_EQ(info.fileRef.id, 0u);
  EXPECT_EQ(info.attributes[kPath].state, picstate::kNotAsked);
  // Not all attributes restart alike: the path is not yet asked for, while the colour count does
  // not apply until a picture proves to have one.
  EXPECT_EQ(info.attributes[kColourCount].state, picstate::kNotApplicable);
  EXPECT_EQ(info.attributes[kAngle].value, static_cast<int32_t>(0xFFFF0000));
}

}  // namespace
