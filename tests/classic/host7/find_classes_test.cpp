// The host-7 Find pane's picture classes: the format class from the picture file's type code, the colour-model class
// from the picture's colour-model text compared with the class names of the string list and the host's words.
#include <gtest/gtest.h>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_find_attributes.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_pictinfo.h"
#include "classic_host.h"
#include "host/app/host_resources.h"
#include "host_fixture.h"
#include "sdk/fourcc.h"
#include "sdk/glue/xtglue.h"

namespace {

using classictest::Host7;

// The host with the XTension's string list, which names four of the colour-model classes: the bundle's resource
// file, opened as the host-7 host opens it for the XTension.
class FindClasses : public testing::Test {
 protected:
  static constexpr int16_t kResourceFile = 128;
  void SetUp() override {
    host::OpenBundleResourceFile(kResourceFile, testhost::StagedBundle("Orvanel Tallisk 4.01.xnt"));
    G_MYXTRESFILENUM = kResourceFile;
  }
  void TearDown() override {
    host::CloseBundleResourceFile(kResourceFile);
    G_MYXTRESFILENUM = 0;
  }
  classictest::ClassicHost host{Host7()};
};

TEST_F(FindClasses, FormatClassByTheFilesTypeCode) {
  struct Case {
    FourCC type;
    int32_t want;
  };
  const Case cases[] = {{"EPSF", 0}, {"TIFF", 1}, {"JPEG", 2}, {"8BPS", 3}, {"GIFf", 4},
                        {"PDF ", 5}, {"PICT", 6}, {"PNGf", 7}, {"EPSP", 7}, {"TEXT", 7}};
  for (const Case& c : cases) {
    picinfo info;
    info.fileType = c.type.ToOSType();
    EXPECT_EQ(GetPictureFormatIndex(info), c.want) << c.type.Text();
  }
  // A missing picture has no file to read: the type the host keeps for the picture decides.
  picinfo missing;
  missing.attributes[picattr::kFormat].value = picformat::kTIFF;
  missing.attributes[picattr::kFormat].state = picstate::kValid;
  EXPECT_EQ(GetPictureFormatIndex(missing), 1);
  picinfo unknown;
  EXPECT_EQ(GetPictureFormatIndex(unknown), 7);
}

TEST_F(FindClasses, ModelClassByTheModelsText) {
  struct Case {
    int32_t model;
    int32_t want;
  };
  const Case cases[] = {{picmodel::kBitmap, 0},  {picmodel::kGray, 1},  {picmodel::kRGB, 2},
                        {picmodel::kCMYK, 3},    {picmodel::kPalette, 4}, {picmodel::kGrayInks, 5},
                        {picmodel::kLab, 6},     {picmodel::kMultichannel, 7}, {picmodel::kUnknown, -1}};
  for (const Case& c : cases) {
    picinfo info;
    info.attributes[picattr::kColourModel].value = c.model;
    info.attributes[picattr::kColourModel].state = picstate::kValid;
    EXPECT_EQ(GetPictureModelIndex(info), c.want) << c.model;
  }
  // A model that was not read has no text, and no class.
  picinfo unread;
  unread.attributes[picattr::kColourModel].value = picmodel::kCMYK;
  EXPECT_EQ(GetPictureModelIndex(unread), -1);
}

}  // namespace
