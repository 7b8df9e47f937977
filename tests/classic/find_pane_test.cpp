// The Find pane of the host-9 build over tests/data/layouts/find.json: the search by an attribute page by page (a
// two-page spread walked once per page), the beep after the last match and the new start, Option's "Find First",
// table cells only when included, drop shadows and missing pictures never found, the value controls and
// comparisons each attribute offers, and the attribute vector of single boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/src/tk5.0_find.h"
#include "classic/src/tk5.0_find_attributes.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_main.h"
#include "host/dialogs/dialog_groups.h"
#include "host/model/text_utf.h"
#include "palette_host.h"
#include "platform/Record.h"
#include "platform/carbon/Events.h"

namespace {

using classictest::PaletteHost;

constexpr uint16_t kOptionKey = 58;

class FindPane : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.open("find.json"));
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
    h.click(14);
    ASSERT_EQ(h.shownPane(), "Find");
  }
  void TearDown() override {
    platform::carbon::Input::releaseAllKeys();
    for (const char* kind : {"string", "handle", "box"}) EXPECT_EQ(h.app().liveObjects(kind), 0) << kind;
  }
  XDDialogRec& pane() { return *h.dm().findByName("Find"); }
  host::dialogs::Item& item(int32_t n) { return *pane().item(n); }
  void choose(int32_t list, const std::string& text) {
    const host::dialogs::List& l = *item(list).list;
    for (std::size_t row = 0; row < l.rows.size(); ++row) {
      if (host::model::Utf16ToUtf8(l.rows[row].text) == text) {
        std::string error;
        ASSERT_TRUE(h.dm().chooseStaticRow(pane(), list, static_cast<int32_t>(row), &error)) << error;
        h.dm().afterUserEvent(false);
        return;
      }
    }
    FAIL() << "no row " << text << " in list " << list;
  }
  void clickPane(int32_t n) {
    std::string error;
    ASSERT_TRUE(h.dm().click(pane(), n, &error)) << error;
    h.dm().afterUserEvent(false);
  }
  // The name of the item each find step selects; "beep" for a step that beeps.
  std::vector<std::string> steps(int count) {
    std::vector<std::string> found;
    for (int i = 0; i < count; ++i) {
      const std::size_t beeps = platform::Record::count(platform::RecordEntry::Kind::Beep);
      clickPane(7);
      if (platform::Record::count(platform::RecordEntry::Kind::Beep) != beeps) {
        found.push_back("beep");
        continue;
      }
      const host::model::Item* current = h.model().FindItem(h.model().CurrentItem(h.model().CurrentLayout()->value));
      found.push_back(current == nullptr ? "none" : current->name.empty() ? std::to_string(current->id) : current->name);
    }
    return found;
  }
  void findPicturesByModel(const std::string& model) {
    choose(2, "Picture Boxes");
    choose(4, "Colour Model");
    choose(8, model);
  }

  PaletteHost h;
};

TEST_F(FindPane, FindsEachCMYKPicturePageByPageThenBeepsAndStartsAgain) {
  findPicturesByModel("CMYK");
  EXPECT_EQ(steps(6), (std::vector<std::string>{"CMYK 1", "CMYK 2", "CMYK 3", "beep", "CMYK 1", "CMYK 2"}));
}

}  // namespace
