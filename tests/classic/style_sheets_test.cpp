// The Text pane's style-sheet unit over tests/data/layouts/text_formats.json: the selection's style sheets, records
// by index, the local-formatting tests and the two redefinitions, with every tab handle released.
#include <gtest/gtest.h>

#include <string>

#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_style_sheets.h"
#include "classic_host.h"
#include "host/model/style_sheets.h"
#include "sdk/byte_record.h"
#include "sdk/calls/memory.h"
#include "sdk/glue/xtglue.h"

namespace {

// The unit under test takes its input from globals: the box and page from G_DOCSTATUS and the
// style sheets on show from G_CURSTATE. The fixture fills both by hand, with Body and Plain on
// show and the first five units of Story selected.
class StyleSheets : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.open("text_formats.json"));
    assets = &h.model().FindProject(h.model().current_project())->assets;
    body = assets->FindParaStyle("Body")->id;
    caption = assets->FindParaStyle("Caption")->id;
    plain = assets->FindCharStyle("Plain")->id;
    Use("Story", 0, 5);
    G_CURSTATE.paraStyle = static_cast<uint32_t>(body);
    G_CURSTATE.charStyle = static_cast<uint32_t>(plain);
  }
  void TearDown() override {
    // Checked after every test, so a test that receives a tab handle has to dispose of it itself.
    EXPECT_EQ(h.app().liveObjects("tab handle"), 0);
    EXPECT_EQ(h.app().liveObjects("handle"), 0);
    // Both globals outlive the test and would otherwise carry its style ids and box into the next
    // one.
    G_CURSTATE = CurState{};
    G_DOCSTATUS = DocStatus{};
  }
  // Selects the item and the range and points G_DOCSTATUS at the box. The style sheets in
  // G_CURSTATE are left alone, so a test that moves to text with other styles must set them too.
  // The returned story is the live one.
  host::model::Story& Use(const char* item, int32_t start, int32_t end) {
    h.select(item);
    G_DOCSTATUS.box = static_cast<int32_t>(h.item(item));
    G_DOCSTATUS.page = 1;
    host::model::Story& s = *h.model().StoryOf(h.item(item));
    s.Select(start, end);
    return s;
  }

  classictest::ClassicHost h;
  host::model::TextAssets* assets = nullptr;
  int32_t body = 0, caption = 0, plain = 0;
};

TEST_F(StyleSheets, TheSelectionsStyleSheetsAndMixed) {
  int32_t id = 0;
  GetSelectionParaStyle(&id);
  EXPECT_EQ(id, body);
  GetSelectionCharStyle(&id);
  EXPECT_EQ(id, plain);
  host::model::Story& s = Use("Story", 0, 37);
  // Only the paragraph holding unit 30 takes Caption, so the selection from 0 to 37 now covers two
  // paragraph style sheets.
  ASSERT_TRUE(host::model::ApplyParaStyle(s.format, s.text, *assets, caption, 30, 30));
  GetSelectionParaStyle(&id);
  // -2 is the answer for a mixed selection.
  EXPECT_EQ(id, -2);
  GetSelectionCharStyle(&id);
  EXPECT_EQ(id, -2) << "the second paragraph's characters took Caption's own attributes, with No Style";
}

TEST_F(StyleSheets, RecordsByIndexAndPastTheEnd) {
  xtparastylerec para;
  MyGetParaStyleByIndex(1, &para);
  EXPECT_EQ(std::u16string(para.name), u"Body");
  EXPECT_EQ(para.charStyle, plain);
  EXPECT_EQ(para.tabCount, 2);
  // The record's tab handle belongs to the caller.
  XTCall<xtmemory::DisposeHandle>(para.tabs);
  // The record is reused on purpose: it still holds Body's name and the disposed handle, so the
  // checks show that both are cleared when the index is past the end.
  MyGetParaStyleByIndex(3, &para);
  EXPECT_EQ(para.name[0], 0) << "no style sheet: nothing read";
  EXPECT_EQ(para.tabs, nullptr);
  xtcharstylerec ch;
  MyGetCharStyleByIndex(2, &ch);
  EXPECT_EQ(std::u16string(ch.name), u"Emphasis");
  MyGetCharStyleByIndex(-1, &ch);
  EXPECT_EQ(ch.name[0], 0);
}

// Text formatted as its style sheets shows no local formatting; one differing attribute, or a mixed one, does.
TEST_F(StyleSheets, LocalFormattingAgainstTheStyleSheetsOnShow) {
  EXPECT_FALSE(SelectionHasCharacterLocalFormatting());
  EXPECT_FALSE(SelectionHasParagraphLocalFormatting());
  Use("Story", 5, 15);
  EXPECT_TRUE(SelectionHasCharacterLocalFormatting()) << "mixed scale and colour";
  // The paragraph attributes needn't differ for this: Body links to Plain, and the text's
  // departure from Plain counts against Body as well.
  EXPECT_TRUE(SelectionHasParagraphLocalFormatting()) << "through the linked character style sheet";
  Use("Story", 20, 21);
  EXPECT_FALSE(SelectionHasCharacterLocalFormatting()) << "the return is Plain as it stands";
  EXPECT_FALSE(SelectionHasParagraphLocalFormatting());
  Use("Story", 28, 33);
  EXPECT_TRUE(SelectionHasCharacterLocalFormatting()) << "a baseline shift";
  EXPECT_TRUE(SelectionHasParagraphLocalFormatting()) << "the second paragraph has its own first-line indent";

  // Named plain_box because plain is already the id of the character style sheet.
  host::model::Story& plain_box = Use("Plain", 0, 3);
  G_CURSTATE.paraStyle = static_cast<uint32_t>(host::model::kNormalStyle);
  G_CURSTATE.charStyle = static_cast<uint32_t>(host::model::kNormalStyle);
  EXPECT_FALSE(SelectionHasParagraphLocalFormatting());
  EXPECT_FALSE(SelectionHasCharacterLocalFormatting());

  // A paragraph style sheet with its own character attributes compares the text with them.
  ASSERT_TRUE(host::model::ApplyParaStyle(plain_box.format, plain_box.text, *assets, caption, 0, 0));
  G_CURSTATE.paraStyle = static_cast<uint32_t>(caption);
  // The character style sheet on show is still Normal; Caption carries its own character
  // attributes, and it is those the text is compared with.
  EXPECT_FALSE(SelectionHasParagraphLocalFormatting());
  // Changes one unit inside the selection from 0 to 3, which is enough to count.
  ASSERT_TRUE(plain_box.format.SetChar(7, host::model::kMinScale, 1, 2));  // shade 25 %
  EXPECT_TRUE(SelectionHasParagraphLocalFormatting());
}

TEST_F(StyleSheets, RedefiningTakesTheFirstCharacterOrTheCaret) {
  Use("Story", 10, 15);
  RedefineCharacterStyle(plain);
  const host::model::CharStyle& p = *assets->FindCharStyle(plain);
  // 6/5 is a scale of 120%, taken from the text at unit 10, the start of the selection.
  EXPECT_EQ(p.attrs.scale, fixed::kOne * 6 / 5);
  EXPECT_EQ(p.attrs.colour, 6);
  EXPECT_EQ(h.app().callCount("xtpage 870"), 1) << "the page is redrawn";

  Use("Story", 27, 27);  // a caret: the unit before it, 10 pt vertical
  RedefineCharacterStyle(plain);
  // Looked up again after the second redefinition, which takes its attributes from unit 26.
  EXPECT_EQ(assets->FindCharStyle(plain)->attrs.size, IntToFixed(10));
  EXPECT_TRUE(assets->FindCharStyle(plain)->attrs.vertical());
}

TEST_F(StyleSheets, RedefiningAParagraphStyleRedefinesItsLinkedCharacterStyle) {
  host::model::Story& s = Use("Story", 22, 30);
  // Gives the second paragraph a left indent of 30 pt, a value to recognise in the style sheet
  // afterwards.
  ASSERT_TRUE(s.format.SetPara(s.text, 26, IntToFixed(30), 22, 22));
  // The count runs for the host's whole life, so the test compares against this starting value.
  const int redraws = h.app().callCount("xtpage 870");
  RedefineParagraphStyle();
  const host::model::ParaStyle& b = *assets->FindParaStyle(body);
  EXPECT_EQ(b.para.left, IntToFixed(30));
  EXPECT_EQ(b.para.first, IntToFixed(12));
  EXPECT_EQ(b.para.hj, assets->FindHJ("Tight")->id);
  ASSERT_EQ(b.tabs.size(), 2u) << "the paragraph's tab set";
  EXPECT_EQ(assets->FindCharStyle(plain)->attrs.size, IntToFixed(10)) << "the linked character style sheet too";
  EXPECT_EQ(h.app().callCount("xtpage 870"), redraws + 1) << "only the linked character redefine redraws";

  // A paragraph without tabs clears the style's tabs; a style with its own attributes takes the text's.
  host::model::Story& plain_box = Use("Plain", 0, 0);
  G_CURSTATE.paraStyle = static_cast<uint32_t>(body);
  ASSERT_TRUE(plain_box.format.SetChar(3, IntToFixed(30), 0, 16));
  RedefineParagraphStyle();
  // The tabs are replaced, not merged: Body had two a moment ago.
  EXPECT_TRUE(assets->FindParaStyle(body)->tabs.empty());
  G_CURSTATE.paraStyle = static_cast<uint32_t>(caption);
  Use("Plain", 2, 9);
  RedefineParagraphStyle();
  // Caption has no linked character style sheet to redefine here, so the 30 pt set on units 0 to
  // 16 lands in its own attributes.
  EXPECT_EQ(assets->FindParaStyle(caption)->own.size, IntToFixed(30));
}

}  // namespace
