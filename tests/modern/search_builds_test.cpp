// The item search in both staged bundles, driven through the palette's controls as a person does: the same items in
// the same order, and the end of the document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "palette_host.h"
#include "platform/Record.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/TextField.h"

namespace {

using palettetest::PaletteHost;
using palettetest::PaletteOptions;
using platform::cocoa::Button;
using platform::cocoa::PopUpButton;

class SearchBuilds : public ::testing::TestWithParam<HostVersion> {
 protected:
  std::string Click(PaletteHost& h, const char* outlet) {
    // The palette signals the end of the document with a beep. Only a rise in the count matters,
    // so beeps from earlier clicks do no harm.
    const std::size_t beeps = platform::Record::count(platform::RecordEntry::Kind::Beep);
    EXPECT_TRUE(h.control<Button>(outlet)->performClick());
    // Tested before the selection is read, so a click that reaches the end gives "end" whatever
    // item is still current.
    if (platform::Record::count(platform::RecordEntry::Kind::Beep) > beeps) return "end";
    const host::model::Model& m = h.app().model();
    const host::model::Item* item = m.FindItem(m.CurrentItem(m.current_layout()));
    return item != nullptr ? item->name : "";
  }
};

TEST_P(SearchBuilds, FindTheSameItemsThroughThePalette) {
  PaletteOptions options;
  options.version = GetParam();
  options.layout = "search.json";
  PaletteHost h(options);
  h.launch();
  ASSERT_NE(h.palette(), nullptr);
  ASSERT_TRUE(h.tabs()->selectItem(2));
  h.tick();

  ASSERT_TRUE(h.control<PopUpButton>("findTextPopUp")->choose(0));
  std::vector<std::string> found{Click(h, "findFirstButton")};
  // Three more clicks give the second match, the end, and then the first match again, because the
  // click after the end starts over.
  for (int i = 0; i < 3; ++i) found.push_back(Click(h, "findNextButton"));
  EXPECT_EQ(found, (std::vector<std::string>{"Overflows", "Overflows too", "end", "Overflows"}));

  // Choice 1 switches the search from text boxes to pictures, and picture choice 5 asks for
  // missing pictures.
  ASSERT_TRUE(h.control<PopUpButton>("findWhatPopUp")->choose(1));
  ASSERT_TRUE(h.control<PopUpButton>("findPicturePopUp")->choose(5));
  EXPECT_EQ(Click(h, "findFirstButton"), "Gone");
  EXPECT_EQ(Click(h, "findNextButton"), "end");
  EXPECT_FALSE(h.control<platform::cocoa::TextField>("findEndOfDocumentTextField")->isHidden());
  // The found item is now selected; the next tick must not answer that by changing tabs.
  h.tick();
  EXPECT_EQ(h.shownTab(), 2) << "the search keeps the Item tab";
}

INSTANTIATE_TEST_SUITE_P(Builds, SearchBuilds, ::testing::Values(HostVersion::k2016, HostVersion::k10),
                         [](const auto& info) { return info.param == HostVersion::k10 ? "host10" : "host2016"; });

}  // namespace
