// The host-6 build's style sheets over the story's style runs (tests/data/layouts/text_formats.json: two Body
// paragraphs, the second with its own first-line indent and H&J; character runs of Plain, one 120 % Red, one 10 pt
// vertical, one with a baseline shift): the selection's style sheets, local formatting and the two redefinitions.
#include <gtest/gtest.h>

#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_style_sheets.h"
#include "classic_host.h"
#include "host/model/style_sheets.h"

namespace {

using classictest::Host6;

// Checks how the style sheet functions read the runs under a selection, compare them with the
// style sheet records and write differences back. Use sets the story's selection together with the
// globals G_DOCSTATUS and G_CURSTATE, and the functions are then called with no selection
// argument. Results are read from their answers, from the project's assets and from the host's
// call counters. The counters keep running through a test, so later expectations build on earlier
// steps.
class Host6StyleRuns : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.open("text_formats.json"));
    assets = &h.model().FindProject(h.model().current_project())->assets;
    body = assets->FindParaStyle("Body")->id;
    caption = assets->FindParaStyle("Caption")->id;
    plain = assets->FindCharStyle("Plain")->id;
    Use("Story", 0, 5);
  }
  void TearDown() override {
    // Handles are counted after each test, so a path that keeps one fails here even if its answers
    // were right. The globals are then reset, because they outlive the fixture.
    EXPECT_EQ(h.app().liveObjects("tab handle"), 0);
    EXPECT_EQ(h.app().liveObjects("handle"), 0);
    G_CURSTATE = CurState{};
    G_DOCSTATUS = DocStatus{};
  }
  // Body and Plain are made the current style sheets whatever the item really has. A test that
  // needs another one has to set G_CURSTATE after this call, since the next call puts Body and
  // Plain back.
  host::model::Story& Use(const char* item, int32_t start, int32_t end) {
    h.select(item);
    G_DOCSTATUS.box = static_cast<int32_t>(h.item(item));
    G_DOCSTATUS.page = 1;
    G_CURSTATE.paraStyle = static_cast<uint32_t>(body);
    G_CURSTATE.charStyle = static_cast<uint32_t>(plain);
    host::model::Story& s = *h.model().StoryOf(h.item(item));
    s.Select(start, end);
    return s;
  }

  classictest::ClassicHost h{Host6()};
  host::model::TextAssets* assets = nullptr;
  int32_t body = 0, caption = 0, plain = 0;
};

TEST_F(Host6StyleRuns, TheStyleSheetsOfTheRunsCoveringTheSelection) {
  const struct {
    int32_t start, end;
    const char* what;
  } cases[] = {
      {0, 5, "inside one run"},
      {5, 15, "across two character runs of one style sheet"},
      {15, 30, "across both paragraphs"},
      {27, 27, "a caret"},
      {37, 37, "a caret at the story's end"},
  };
  for (const auto& c : cases) {
    Use("Story", c.start, c.end);
    int32_t id = 0;
    GetSelectionParaStyle(&id);
    EXPECT_EQ(id, body) << c.what;
    GetSelectionCharStyle(&id);
    EXPECT_EQ(id, plain) << c.what;
  }
  // Use has put the same two ids into G_CURSTATE, so equal ids alone would not show that the runs
  // were read. The call count does.
  EXPECT_GT(h.app().callCount("xtgetsettext 3096"), 0) << "read from the runs";

  host::model::Story& s = Use("Story", 0, 37);
  // The empty range at 30 is enough to give the whole second paragraph the Caption style sheet. A
  // selection of 0 to 37 then covers two paragraph style sheets, and the answer for differing ones
  // is -2.
  ASSERT_TRUE(host::model::ApplyParaStyle(s.format, s.text, *assets, caption, 30, 30));
  int32_t id = 0;
  GetSelectionParaStyle(&id);
  EXPECT_EQ(id, -2);
  GetSelectionCharStyle(&id);
  EXPECT_EQ(id, -2);
  Use("Story", 25, 30);
  GetSelectionParaStyle(&id);
  EXPECT_EQ(id, caption) << "only the second paragraph's run";
}

TEST_F(Host6StyleRuns, EachCoveredRunIsComparedWithTheStyleSheetsRecord) {
  const struct {
    int32_t start, end;
    bool character, paragraph;
    const char* what;
  } cases[] = {
      {0, 5, false, false, "formatted as its style sheets"},
      {5, 15, true, true, "the second run is 120 % Red; the paragraph's character side is the linked Plain"},
      {20, 21, false, false, "the return"},
      {21, 21, false, true, "a caret: the return before it, the second paragraph's indent"},
      {28, 33, true, true, "a baseline shift, the second paragraph's indent"},
  };
  for (const auto& c : cases) {
    // Both questions are asked of the same selection, because character and paragraph differences
    // are found independently: at 21 to 21 the character side is false and the paragraph side
    // true.
    Use("Story", c.start, c.end);
    EXPECT_EQ(SelectionHasCharacterLocalFormatting(), c.character) << c.what;
    EXPECT_EQ(SelectionHasParagraphLocalFormatting(), c.paragraph) << c.what;
  }

  // A paragraph style sheet with its own character attributes compares every covered run with them.
  host::model::Story& box = Use("Plain", 0, 5);
  // Once Caption is applied, the text matches it and the first answer is false. That makes the
  // single change below the reason for the second answer.
  ASSERT_TRUE(host::model::ApplyParaStyle(box.format, box.text, *assets, caption, 0, 0));
  G_CURSTATE.paraStyle = static_cast<uint32_t>(caption);
  EXPECT_FALSE(SelectionHasParagraphLocalFormatting());
  // The range 4 to 5 is the end of the selection 0 to 5, so a comparison that stopped after the
  // first run would miss it.
  ASSERT_TRUE(box.format.SetChar(7, host::model::kMinScale, 4, 5));  // shade 25 % on the selection's last unit
  EXPECT_TRUE(SelectionHasParagraphLocalFormatting());
}

TEST_F(Host6StyleRuns, RedefiningStoresOnlyWhenAFieldDiffered) {
  Use("Story", 5, 15);
  RedefineCharacterStyle(plain);
  const host::model::CharStyle& p = *assets->FindCharStyle(plain);
  // The selection begins in a run that already matches Plain, so the new values come from the
  // later run: 120 % is 6/5 of one.
  EXPECT_EQ(p.attrs.scale, fixed::kOne * 6 / 5) << "the second run's scale";
  EXPECT_EQ(p.attrs.colour, 6);
  EXPECT_EQ(h.app().callCount("xtxas 5142"), 1);
  EXPECT_EQ(h.app().callCount("xtpage 870"), 1);
  // Starting at 10 leaves out the first run, so the covered text already has the values just
  // stored in Plain.
  Use("Story", 10, 15);
  RedefineCharacterStyle(plain);
  EXPECT_EQ(h.app().callCount("xtxas 5142"), 1) << "nothing differs: not stored, not redrawn";
  EXPECT_EQ(h.app().callCount("xtpage 870"), 1);

  // The second paragraph's indent and H&J go into Body, its 10 pt vertical run into the linked Plain.
  Use("Story", 22, 26);
  RedefineParagraphStyle();
  const host::model::ParaStyle& b = *assets->FindParaStyle(body);
  EXPECT_EQ(b.para.first, IntToFixed(12));
  EXPECT_EQ(b.para.hj, assets->FindHJ("Tight")->id);
  EXPECT_EQ(b.para.left, IntToFixed(6)) << "a field that did not differ stays";
  EXPECT_EQ(b.tabs.size(), 2u);
  EXPECT_EQ(assets->FindCharStyle(plain)->attrs.size, IntToFixed(10));
  EXPECT_TRUE(assets->FindCharStyle(plain)->attrs.vertical());
  // The paragraph style sheet is stored once, and the linked Plain is stored too, which takes its
  // counter from 1 to 2. Repeating the command raises neither.
  EXPECT_EQ(h.app().callCount("xtxas 5139"), 1);
  RedefineParagraphStyle();
  EXPECT_EQ(h.app().callCount("xtxas 5139"), 1) << "nothing differs any more";
  EXPECT_EQ(h.app().callCount("xtxas 5142"), 2);

  // A paragraph without tabs clears the style sheet's; its own character part takes the runs' fields.
  host::model::Story& box = Use("Plain", 2, 9);
  // The range 0 to 16 encloses the selection 2 to 9, so the covered text has one size, 30 pt.
  ASSERT_TRUE(box.format.SetChar(3, IntToFixed(30), 0, 16));
  RedefineParagraphStyle();
  EXPECT_TRUE(assets->FindParaStyle(body)->tabs.empty());
  // Use made Body current, so Caption has to be set here before the second redefinition can reach
  // it.
  G_CURSTATE.paraStyle = static_cast<uint32_t>(caption);
  RedefineParagraphStyle();
  EXPECT_EQ(assets->FindParaStyle(caption)->own.size, IntToFixed(30));
  // One store was counted before this part. Clearing Body's tabs makes two and Caption's new size
  // makes three.
  EXPECT_EQ(h.app().callCount("xtxas 5139"), 3);
}

}  // namespace
