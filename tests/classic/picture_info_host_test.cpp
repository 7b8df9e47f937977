// The classic picture information read from a host-9 layout: a TIFF's facts from its file, a picture without disk
// file, a missing picture whose folder is gone, and no host object left behind.
#include <gtest/gtest.h>

#include <string>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_pictinfo.h"
#include "classic_host.h"
#include "platform/Reset.h"

namespace {

using namespace picattr;

std::string Shown(const picinfo& info, int attribute) {
  Str255 s;
  GetPictureAttributeString(static_cast<int16_t>(attribute), &info, s);
  return std::string(pstr::View(s));
}

class ClassicPictureInfoHost : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Reset();
    ASSERT_TRUE(host_.open("classic_pictures.json"));
  }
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
  EXPECT_EQ(pasted.attributes[kSize].value, 200 << 16);
  EXPECT_EQ(pasted.attributes[kSize].value2, 100 << 16);

  const picinfo gone = Read("Gone");
  EXPECT_EQ(gone.attributes[kDiskFile].value, 2);
  EXPECT_EQ(Shown(gone, kLinkStatus), "Missing");
  for (int a : {kFileSize, kCreator, kColourModel, kResolution, kColourCount, kFontCount}) {
    EXPECT_EQ(Shown(gone, a), " ? ") << a;
  }
  EXPECT_EQ(Shown(gone, kDate), "?");
  EXPECT_EQ(Shown(gone, kFormat), "?");
  EXPECT_EQ(Shown(gone, kFileName), "");
  EXPECT_EQ(Shown(gone, kPath), "");
  EXPECT_TRUE(platform::carbon::FSForkOpenings().empty()) << "the TIFF of a missing picture is not opened";
}

TEST_F(ClassicPictureInfoHost, EveryReadingReleasesWhatItWasGiven) {
  for (const char* name : {"LZW", "Pasted", "Gone", "Empty", "LZW"}) {
    Read(name);
    for (const char* kind : {"string", "box", "file ref", "handle"}) {
      EXPECT_EQ(host_.app().liveObjects(kind), 0) << name << " " << kind;
    }
  }
}

}  // namespace
