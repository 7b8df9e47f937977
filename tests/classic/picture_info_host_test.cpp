// The classic picture information read from a host-9 layout: a TIFF's facts from its file, a picture without disk
// file, a missing picture whose folder is gone, and no host object left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_pictinfo.h"
#include "classic_host.h"
#include "platform/Reset.h"

namespace {

using namespace picattr;

// Reads pictures of a sample layout through the host calls and compares the resulting attributes,
// both as raw values and as the text given by GetPictureAttributeString. A test names a box, Read
// passes it to GetPictureInfo, and the returned picinfo is examined without further host calls.
// Beside the facts, the tests watch the platform's fork openings and the host's live objects,
// which show what was opened and what was left behind. The last test repeats the reading of one
// picture with a different host call failing each time.
std::string Shown(const picinfo& info, int attribute) {
  Str255 s;
  GetPictureAttributeString(static_cast<int16_t>(attribute), &info, s);
  return std::string(pstr::View(s));
}

class ClassicPictureInfoHost : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fork openings are read through free functions and not through host_, so the reset comes
    // before each test's own reading.
    platform::Reset();
    ASSERT_TRUE(host_.open("classic_pictures.json"));
  }
  // Only the box is filled in; the remaining members get their values from GetPictureInfo, which
  // the reset values seen after a failed call depend on.
  picinfo Read(const char* name) {
    picinfo info;
    info.box = host_.item(name);
    GetPictureInfo(&info);
    return info;
  }
  classictest::ClassicHost host_;
};

TEST_F(ClassicPictureInfoHost, ATIFFShowsItsCompressionModelAndResolution) {
  const picinfo info = Read("LZW");
  EXPECT_EQ(info.attributes[kDiskFile].value, 1);
  EXPECT_EQ(Shown(info, kFormat), "TIFF LZW");
  EXPECT_EQ(Shown(info, kColourModel), "RGB");
  // The file holds 300 pixels per centimetre: 300 x 2.54 = 762. At half size the same pixels are
  // twice as dense, hence 1524.
  EXPECT_EQ(Shown(info, kResolution), "762 dpi");
  EXPECT_EQ(Shown(info, kEffectiveResolution), "1524 dpi") << "at 50 %";
  EXPECT_EQ(Shown(info, kFileName), "ii-lzw-rgb-300-per-cm.tif");
  EXPECT_EQ(Shown(info, kLinkStatus), "OK");
  EXPECT_EQ(Shown(info, kCreator).substr(0, 11), "Missing : '") << "no application is known";
  EXPECT_EQ(info.attributes[kFileSize].value, 190);
  EXPECT_NE(info.fileRef.id, 0u);
  EXPECT_EQ(platform::carbon::FSOpenForkCount(), 0u);
}

TEST_F(ClassicPictureInfoHost, NoDiskFileAndAMissingPictureWhoseFolderIsGone) {
  const picinfo pasted = Read("Pasted");
  EXPECT_EQ(pasted.attributes[kDiskFile].value, 0);
  EXPECT_EQ(Shown(pasted, kFileName), "No Disk File");
  EXPECT_EQ(Shown(pasted, kResolution), "72 dpi");
  EXPECT_EQ(Shown(pasted, kColourModel), "RGB");
  for (int a : {kPath, kFileSize, kDate, kCreator}) EXPECT_EQ(Shown(pasted, a), " - ") << a;
  // Sizes are 16.16 fixed point, so 200 << 16 means 200.
  EXPECT_EQ(pasted.attributes[kSize].value, 200 << 16);
  EXPECT_EQ(pasted.attributes[kSize].value2, 100 << 16);

  const picinfo gone = Read("Gone");
  EXPECT_EQ(gone.attributes[kDiskFile].value, 2);
  EXPECT_EQ(Shown(gone, kLinkStatus), "Missing");
  // " ? " with spaces and the bare "?" below are the texts of two different states, so the exact
  // spacing matters.
  for (int a : {kFileSize, kCreator, kColourModel, kResolution, kColourCount, kFontCount}) {
    EXPECT_EQ(Shown(gone, a), " ? ") << a;
  }
  EXPECT_EQ(Shown(gone, kDate), "?");
  EXPECT_EQ(Shown(gone, kFormat), "?");
  EXPECT_EQ(Shown(gone, kFileName), "");
  EXPECT_EQ(Shown(gone, kPath), "");
  EXPECT_TRUE(platform::carbon::FSForkOpenings().empty()) << "the TIFF of a missing picture is not opened";
}

// A separated EPS whose cyan plate is not there is read from the file named like it with ".1" appended, in the
// picture's own folder.
TEST_F(ClassicPictureInfoHost, AMissingPlateFileLeadsToTheNumberedFile) {
  const picinfo info = Read("Numbered");
  EXPECT_EQ(info.attributes[kFormat].value, picformat::kEPSPlates);
  std::vector<std::string> opened;
  for (const auto& o : platform::carbon::FSForkOpenings()) {
    opened.push_back(std::filesystem::path(o.path).filename().string() + " " + std::to_string(o.result));
  }
  // The absent plate leaves no entry of its own: the EPS is opened first and the numbered file
  // second, both with result 0.
  EXPECT_EQ(opened, (std::vector<std::string>{"numbered-plates.eps 0", "numbered-plates.eps.1 0"}));
}

TEST_F(ClassicPictureInfoHost, EqualScalesShowOnePercentageAndUnequalOnesBoth) {
  picinfo info = Read("LZW");
  const std::string half = Shown(info, kScale);
  EXPECT_EQ(half.find(" x "), std::string::npos) << half;
  EXPECT_NE(half.find("50"), std::string::npos) << half;
  // Changes one of the two scales in the information already read, to a quarter; the text is built
  // from the attributes on each call.
  info.attributes[kScale].value2 = fixed::kOne / 4;
  const std::string both = Shown(info, kScale);
  EXPECT_EQ(both.substr(0, half.size() + 3), half + " x ") << both;
  // The search starts behind the first percentage, so digits in that one cannot satisfy it.
  EXPECT_NE(both.find("25", half.size()), std::string::npos) << both;
}

TEST_F(ClassicPictureInfoHost, EveryReadingReleasesWhatItWasGiven) {
  // Counted after each reading, so a failure names the picture that caused it. "LZW" comes again
  // at the end to cover a reading that follows the others.
  for (const char* name : {"LZW", "Pasted", "Gone", "Empty", "Numbered", "LZW"}) {
    Read(name);
    for (const char* kind : {"string", "box", "file ref", "handle"}) {
      EXPECT_EQ(host_.app().liveObjects(kind), 0) << name << " " << kind;
    }
  }
}

// A host call that fails leaves what it would have set in its reset state, and from the picture reference on a failing
// file step marks the file unreadable; nothing is read from a string the host did not give, nothing is left behind.
TEST(ClassicPictureInfoHostFailures, AFailingCallLeavesItsFactsUnsetAndNothingBehind) {
  // One failing host call and what remains readable. With "xtfile 4939" only the name is lost and
  // the disk file value stays 1; in the last two rows the name is known but the format stays plain
  // "TIFF", because the compression was never learnt.
  struct Case {
    const char* call;
    int32_t diskFile;
    const char* name;
    const char* format;
    bool sizeRead;
  };
  const Case cases[] = {
      {"xtxtbox 3008", static_cast<int32_t>(0xFFFF0000), "", "?", false},
      {"xtpicture 3515", 2, "", "?", false},
      {"xtpicture 4154", 2, "", "?", false},
      {"xtfile 3530", 2, "", "TIFF LZW", true},
      {"xtfile 4939", 1, "", "TIFF LZW", true},
      {"xtfile 3334", 2, "ii-lzw-rgb-300-per-cm.tif", "TIFF", false},
      {"xtfile 3519", 2, "ii-lzw-rgb-300-per-cm.tif", "TIFF", true},
  };
  for (const Case& c : cases) {
    platform::Reset();
    // The failing call is part of the host's profile, which is fixed at construction, so each case
    // needs a host of its own.
    classictest::ClassicHost host(classictest::Host9({c.call}));
    ASSERT_TRUE(host.open("classic_pictures.json"));
    picinfo info;
    info.box = host.item("LZW");
    GetPictureInfo(&info);
    EXPECT_EQ(info.attributes[kDiskFile].value, c.diskFile) << c.call;
    EXPECT_EQ(Shown(info, kFileName), c.name) << c.call;
    EXPECT_EQ(Shown(info, kFormat), c.format) << c.call;
    EXPECT_EQ(info.attributes[kFileSize].state == picstate::kValid, c.sizeRead) << c.call;
    for (const char* kind : {"string", "box", "file ref", "handle"}) {
      EXPECT_EQ(host.app().liveObjects(kind), 0) << c.call << " " << kind;
    }
    EXPECT_EQ(platform::carbon::FSOpenForkCount(), 0u) << c.call;
  }
}

}  // namespace
