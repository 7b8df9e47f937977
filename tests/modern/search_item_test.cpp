// The Item tab's search against the simulated host: every text and picture condition, the walk page by page with
// its restarts (a deleted item, a changed document, pages deleted, the end of the document), table cells, master
// pages, pasteboard items, and the host objects it borrows.
#include <gtest/gtest.h>

#include "modern/DocStatus.h"
#include "modern/ItemSearch.h"
#include "modern/TalliskGlobals.h"
#include "modern/TalliskItem.h"
#include "platform/Record.h"
#include "platform/Reset.h"
#include "status_host.h"

namespace {

using platform::Record;
using platform::RecordEntry;
using platform::cocoa::PropertyValue;
using statustest::BoundHost;

using statustest::Failing;

class ItemSearch : public ::testing::Test {
 protected:
  explicit ItemSearch(host::HostProfile profile = {}) : h(std::move(profile)) {}

  void SetUp() override {
    platform::Reset();
    G_FINDSTATUS = FindStatusRecord{};
    ASSERT_TRUE(open());
    TalliskGlobals::setPreferencesValue(MergedPreferences(nullptr));
    tab = TalliskItem::sharedInstance();
    view = tab->makeTabView();
    tab->loadItemControls();
    Record::clear();
  }
  void TearDown() override {
    TalliskItem::releaseSharedInstance();
    TalliskGlobals::releaseGlobalsInstance();
    G_FINDSTATUS = FindStatusRecord{};
    platform::Reset();
  }
  virtual bool open() { return h.open("search.json"); }

  // The search as the preferences hold it.
  void Ask(int64_t what, int64_t row, bool cells = false) {
    tab->setGlobal(PropertyValue(what), prefkey::kItemFindWhatType);
    tab->setGlobal(PropertyValue(row), what == kFindPictures ? prefkey::kItemFindPictureType
                                                             : prefkey::kItemFindTextType);
    tab->setGlobal(PropertyValue(cells), prefkey::kItemFindIncludeTableCells);
  }
  // The current item's name after a click ("cell ROW,COLUMN" for a cell); "" when nothing is selected.
  std::string Current() {
    const host::model::Item* item = h.model().FindItem(h.model().CurrentItem(h.model().current_layout()));
    if (item == nullptr) return "";
    if (item->kind == host::model::ItemKind::kCell) {
      return "cell " + std::to_string(item->row) + "," + std::to_string(item->column);
    }
    return item->name;
  }
  // A click of Find First or Find Next: the item shown, or "end" after a beep with the end text shown.
  std::string Click(platform::cocoa::Button* button) {
    const std::size_t beeps = Record::count(RecordEntry::Kind::Beep);
    h.model().ClearSelection(h.model().current_layout());
    EXPECT_TRUE(button->performClick());
    const bool ended = Record::count(RecordEntry::Kind::Beep) > beeps;
    EXPECT_EQ(tab->findEndOfDocumentTextField->isHidden(), !ended);
    if (ended) {
      EXPECT_EQ(Current(), "") << "the end of the document selects nothing";
      return "end";
    }
    return Current();
  }
  std::string First() { return Click(tab->findFirstButton); }
  std::string Next() { return Click(tab->findNextButton); }
  void ExpectNothingLeft() {
    for (const char* kind : {"box", "string", "shape", "handle"}) EXPECT_EQ(h.app().liveObjects(kind), 0) << kind;
  }

  BoundHost h;
  TalliskItem* tab = nullptr;
  std::shared_ptr<platform::cocoa::View> view;
};

struct ConditionCase {
  const char* name;
  int64_t what;
  int64_t row;
  bool cells;
  std::vector<std::string> found;  // find first, then find next until the end
};

// Marks in the fixture what its file cannot say: item printouts suppressed, a picture's printout suppressed, a
// picture modified since it was placed.
void MarkFixture(BoundHost& h) {
  auto item = [&h](const char* name) { return h.model().FindItem(h.item(name)); };
  // "Fits" has its printout suppressed by the layout file itself ("print": false).
  item("Grey map")->record[4] |= 0x10;
  item("Cover")->picture.suppress_print = true;
  item("Grey map")->picture.stale = true;
}

class ItemSearchConditions : public ItemSearch, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ItemSearchConditions, FindsEachMatchOnceInPageOrderThenEnds) {
  const ConditionCase& c = GetParam();
  MarkFixture(h);
  Ask(c.what, c.row, c.cells);
  std::vector<std::string> found{First()};
  while (found.back() != "end" && found.size() < 10) found.push_back(Next());
  std::vector<std::string> expected = c.found;
  expected.push_back("end");
  EXPECT_EQ(found, expected);
  ExpectNothingLeft();
}

const ConditionCase kConditionCases[] = {
    // Lines and text on a path are never found, whatever their text.
    {"text_overflow", kFindTextBoxes, 0, false, {"Overflows", "Overflows too"}},
    {"text_suppressed_output", kFindTextBoxes, 1, false, {"Fits"}},
    // The table's empty cell is found only with table cells included; the master's empty box only with masters.
    {"text_empty", kFindTextBoxes, 2, false, {"Blank"}},
    {"text_empty_with_cells", kFindTextBoxes, 2, true, {"cell 0,1", "Blank"}},
    {"text_row_3_never", kFindTextBoxes, 3, false, {}},
    // On the pasteboard of a two-page spread, found on the walk of its first page only.
    {"text_on_pasteboard", kFindTextBoxes, 4, false, {"Margin note"}},
    {"text_row_5_never", kFindTextBoxes, 5, false, {}},
    {"picture_suppressed_output", kFindPictures, 0, false, {"Grey map"}},
    // A picture box without a picture; a missing picture keeps its box's picture rectangle.
    {"picture_empty_box", kFindPictures, 1, false, {"Empty frame"}},
    {"picture_suppressed_picture", kFindPictures, 3, false, {"Cover"}},
    {"picture_modified", kFindPictures, 4, false, {"Grey map"}},
    {"picture_missing", kFindPictures, 5, false, {"Gone"}},
    // The drop shadow of the cover is an item of its own and never a picture box.
    {"picture_rgb", kFindPictures, 7, false, {"Cover", "Offcut"}},
    {"picture_cmyk", kFindPictures, 8, false, {"Press proof"}},
    {"picture_on_pasteboard", kFindPictures, 10, false, {"Offcut"}},
    {"picture_row_2_never", kFindPictures, 2, false, {}},
    {"picture_row_6_never", kFindPictures, 6, false, {}},
    {"picture_row_9_never", kFindPictures, 9, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ItemSearchConditions, ::testing::ValuesIn(kConditionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemSearch, TheOnlyMatchOnTheLastPageIsFoundAgainAfterTheEnd) {
  Ask(kFindTextBoxes, 2);
  EXPECT_EQ(Next(), "Blank");
  EXPECT_EQ(Next(), "end");
  EXPECT_GT(G_FINDSTATUS.curPage, G_FINDSTATUS.lastPage);
  EXPECT_EQ(Next(), "Blank");
}

TEST_F(ItemSearch, DeletingTheFoundItemRestartsFromTheFirstPage) {
  Ask(kFindTextBoxes, 0);
  EXPECT_EQ(First(), "Overflows");
  EXPECT_EQ(Next(), "Overflows too");
  ASSERT_TRUE(h.model().DeleteItem(h.item("Overflows too")));
  EXPECT_EQ(Next(), "Overflows");
}

TEST_F(ItemSearch, AnotherDocumentBetweenClicksRestartsTheSearch) {
  Ask(kFindTextBoxes, 0);
  EXPECT_EQ(First(), "Overflows");
  EXPECT_EQ(Next(), "Overflows too");
  const host::model::DocValue search = h.model().current_layout();
  host::model::DocValue otherLayout = host::model::kNoLayout;
  for (const host::model::DocValue v : h.model().FindProject(h.model().current_project())->layouts) {
    if (v != search) otherLayout = v;
  }
  ASSERT_TRUE(h.model().SetCurrentLayout(otherLayout));
  GetDocStatus();
  ASSERT_TRUE(h.model().SetCurrentLayout(search));
  GetDocStatus();
  EXPECT_EQ(Next(), "Overflows");
}

TEST_F(ItemSearch, AChangeOfKindKeepsThePosition) {
  Ask(kFindTextBoxes, 0);
  tab->setGlobal(PropertyValue(int64_t{7}), prefkey::kItemFindPictureType);
  EXPECT_EQ(First(), "Overflows");
  EXPECT_EQ(Next(), "Overflows too");
  ASSERT_TRUE(tab->findWhatPopUp->choose(1));
  // The RGB pictures lie before the position: the walk goes on from page 3 and ends.
  EXPECT_EQ(Next(), "end");
  EXPECT_EQ(Next(), "Cover");
}

TEST_F(ItemSearch, MasterPagesAreWalkedWhileShownWithoutThePageTest) {
  h.model().CurrentLayout()->show_masters = true;
  Ask(kFindTextBoxes, 2);
  EXPECT_EQ(First(), "Master empty");
  EXPECT_EQ(G_FINDSTATUS.firstPage, 3);
  EXPECT_EQ(G_FINDSTATUS.lastPage, h.model().CurrentLayout()->MasterCount());
  EXPECT_EQ(Next(), "end");
  EXPECT_EQ(Next(), "Master empty");
  // Back to the document pages: master page 3 is also a document page, so the position stands and the walk goes on
  // after the master item, passing over the blank box on page 3; the click after the end starts anew.
  h.model().CurrentLayout()->show_masters = false;
  EXPECT_EQ(Next(), "end");
  EXPECT_EQ(Next(), "Blank");
  EXPECT_EQ(G_FINDSTATUS.firstPage, 1);
}

TEST_F(ItemSearch, TheControlsStoreTheirChoiceAndOnlyTheConditionsStartAnew) {
  EXPECT_FALSE(tab->findTextPopUp->isHidden());
  EXPECT_TRUE(tab->findPicturePopUp->isHidden());
  Ask(kFindTextBoxes, 0);
  EXPECT_EQ(First(), "Overflows");
  const FindStatusRecord found = G_FINDSTATUS;

  ASSERT_TRUE(tab->findWhatPopUp->choose(1));
  EXPECT_EQ(tab->globalInteger(prefkey::kItemFindWhatType), 1);
  EXPECT_TRUE(tab->findTextPopUp->isHidden());
  EXPECT_FALSE(tab->findPicturePopUp->isHidden());
  EXPECT_EQ(G_FINDSTATUS.box, found.box);
  EXPECT_EQ(G_FINDSTATUS.curPage, found.curPage);

  ASSERT_TRUE(tab->findPicturePopUp->choose(4));
  EXPECT_EQ(tab->globalInteger(prefkey::kItemFindPictureType), 4);
  EXPECT_EQ(G_FINDSTATUS.box, kStartOfPage);
  EXPECT_EQ(G_FINDSTATUS.curPage, 1);

  ASSERT_TRUE(tab->findWhatPopUp->choose(0));
  EXPECT_EQ(tab->globalInteger(prefkey::kItemFindWhatType), 0);
  EXPECT_EQ(First(), "Overflows");
  ASSERT_TRUE(tab->findTextPopUp->choose(2));
  EXPECT_EQ(tab->globalInteger(prefkey::kItemFindTextType), 2);
  EXPECT_EQ(G_FINDSTATUS.box, kStartOfPage);

  EXPECT_EQ(Next(), "Blank");
  EXPECT_EQ(Next(), "end");
  ASSERT_TRUE(tab->findIncludeTableCellsButton->performClick());
  EXPECT_TRUE(tab->globalBool(prefkey::kItemFindIncludeTableCells));
  EXPECT_TRUE(tab->findEndOfDocumentTextField->isHidden());
  EXPECT_EQ(Next(), "cell 0,1");
}

TEST_F(ItemSearch, ANewSearchClearsTheDocumentChangedFlag) {
  G_DOCSTATUS.changed = 1;
  tab->initializeWithNewSearch();
  EXPECT_EQ(G_DOCSTATUS.changed, 0);
  EXPECT_EQ(G_FINDSTATUS.firstPage, 1);
  EXPECT_EQ(G_FINDSTATUS.curPage, 1);
  EXPECT_EQ(G_FINDSTATUS.lastPage, 3);
  EXPECT_EQ(G_FINDSTATUS.box, kStartOfPage);
}

// Pages deleted since the search began are never walked: the page count asked at each click is the last page.
class ItemSearchPages : public ItemSearch {
 protected:
  bool open() override { return h.open("search_pages.json"); }
};

TEST_F(ItemSearchPages, PagesDeletedSinceTheSearchBeganAreNotWalked) {
  Ask(kFindTextBoxes, 2);
  EXPECT_EQ(First(), "Blank");
  EXPECT_EQ(G_FINDSTATUS.curPage, 3);
  EXPECT_EQ(G_FINDSTATUS.lastPage, 10);
  // The model has no page deletion of its own: the last five single-page spreads, empty, go.
  host::model::Layout& layout = *h.model().CurrentLayout();
  layout.spreads.resize(5);
  layout.page_spread.resize(5);
  const int walksBefore = h.app().callCount("xtbox 194");
  EXPECT_EQ(Next(), "end");
  EXPECT_EQ(h.app().callCount("xtbox 194") - walksBefore, 2) << "pages 4 and 5";
  EXPECT_EQ(h.app().callCount("xtbox 194 refused"), 0);
  EXPECT_EQ(G_FINDSTATUS.lastPage, 5);
}

class ItemSearchNoCopies : public ItemSearch {
 protected:
  ItemSearchNoCopies() : ItemSearch(Failing({"xtxtbox 3008"})) {}
};

TEST_F(ItemSearchNoCopies, AnItemWhoseRecordCannotBeCopiedIsPassedOver) {
  Ask(kFindTextBoxes, 0);
  EXPECT_EQ(First(), "end");
  EXPECT_EQ(h.app().callCount("xtbox 209"), 0);
  ExpectNothingLeft();
}

}  // namespace
