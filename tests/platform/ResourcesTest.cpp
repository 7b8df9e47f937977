// The Resource Manager stand-in: the chain searched from the current file down, string lists by index and menus by
// handle.
#include <gtest/gtest.h>

#include <string>

#include "platform/Reset.h"
#include "platform/carbon/Resources.h"

namespace carbon = platform::carbon;

namespace {

std::string Text(const unsigned char* s) { return std::string(reinterpret_cast<const char*>(s) + 1, s[0]); }

class ResourcesTest : public ::testing::Test {
 protected:
  // The host's file 1 at the bottom, an XTension's file 128 above it; 128 current.
  void SetUp() override {
    platform::Reset();
    auto host = std::make_unique<carbon::ResourceFile>();
    host->addStringList(500, {"", "Missing", ""});
    host->addStringList(26400, {"host's own"});
    auto menu = std::make_unique<carbon::Menu>(50, "Units");
    menu->addItem("Inches");
    menu->addItem("Points\xE2\x80\xA6");
    host->addMenu(50, std::move(menu));
    carbon::OpenResourceFile(1, std::move(host));
    auto own = std::make_unique<carbon::ResourceFile>();
    own->addStringList(26400, {"Show Tallisk", std::string(300, 'x')});
    carbon::OpenResourceFile(128, std::move(own));
  }
  void TearDown() override { platform::Reset(); }
};

TEST_F(ResourcesTest, TheChainIsSearchedFromTheCurrentFileDown) {
  ASSERT_EQ(carbon::CurResFile(), 128);
  EXPECT_EQ(carbon::ResourceSearchOrder(), (std::vector<int16_t>{128, 1}));
  carbon::Handle own = carbon::GetResource(carbon::kStringListResType, 26400);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(carbon::HomeResFile(own), 128);
  carbon::Handle below = carbon::GetResource(carbon::kStringListResType, 500);
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(carbon::HomeResFile(below), 1);

  carbon::UseResFile(1);
  EXPECT_EQ(carbon::HomeResFile(carbon::GetResource(carbon::kStringListResType, 26400)), 1);
  EXPECT_EQ(carbon::GetResource(carbon::kMenuResType, 26401), nullptr);
  EXPECT_EQ(carbon::ResError(), carbon::resNotFound);

  // A file that is not open leaves the current one.
  carbon::UseResFile(77);
  EXPECT_EQ(carbon::ResError(), carbon::resFNotFound);
  EXPECT_EQ(carbon::CurResFile(), 1);

  // Closing the current file makes the one below it current.
  carbon::UseResFile(128);
  carbon::CloseResFile(128);
  EXPECT_EQ(carbon::CurResFile(), 1);
  EXPECT_EQ(carbon::ResourceSearchOrder(), (std::vector<int16_t>{1}));
}

TEST_F(ResourcesTest, GetIndStringAnswersEmptyForWhatTheListLacks) {
  struct Case {
    int16_t list;
    int16_t index;
    std::string text;
  } cases[] = {
      {26400, 1, "Show Tallisk"},
      {26400, 2, std::string(255, 'x')},  // cut to what a length byte counts
      {500, 2, "Missing"},                // from the file below
      {500, 1, ""},                       // a gap in the list
      {500, 4, ""},                       // past the end
      {26400, 0, ""},
      {26400, -1, ""},
      {501, 1, ""},                       // no such list
  };
  for (const auto& c : cases) {
    unsigned char out[256];
    out[0] = 9;
    carbon::GetIndString(out, c.list, c.index);
    EXPECT_EQ(Text(out), c.text) << c.list << "/" << c.index;
  }
  carbon::GetIndString(nullptr, 26400, 1);  // no buffer: nothing written, no crash
}

TEST_F(ResourcesTest, AMenuHandleGivesItsItemsInMacOSRoman) {
  carbon::Handle menu = carbon::GetResource(carbon::kMenuResType, 50);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(carbon::CountMenuItems(menu), 2);
  unsigned char text[256];
  carbon::GetMenuItemText(menu, 2, text);
  EXPECT_EQ(Text(text), "Points\xC9");
  carbon::GetMenuItemText(menu, 3, text);
  EXPECT_EQ(text[0], 0);
  // A string list is no menu.
  carbon::Handle list = carbon::GetResource(carbon::kStringListResType, 500);
  EXPECT_EQ(carbon::CountMenuItems(list), 0);
  carbon::GetMenuItemText(list, 1, text);
  EXPECT_EQ(text[0], 0);
}

}  // namespace
