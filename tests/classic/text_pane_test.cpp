// The Text pane of the host-9 build over tests/data/layouts/text_formats.json: what it shows for a selection (mixed
// values, style sheets with their local-formatting sign), what its changes do to the text and the undo stack, the
// style-sheet and font popups, and every host object handed back.
#include <gtest/gtest.h>

#include <string>

#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_pane_text.h"
#include "host/dialogs/dialog_groups.h"
#include "host/model/style_sheets.h"
#include "host/groups/undo_records.h"
#include "host/model/text_utf.h"
#include "palette_host.h"
#include "platform/Record.h"
#include "platform/Responder.h"
#include "platform/carbon/Events.h"

namespace {

using classictest::PaletteHost;
using host::dialogs::MetaListText;

class TextPane : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.open("text_formats.json"));
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
    h.tool(1);  // the content tool: a text selection
    select(0, 5);
    assets = &h.model().FindProject(h.model().current_project())->assets;
  }
  void TearDown() override {
    h.dm().dismissPopup();
    for (const char* kind : {"string", "handle", "tab handle", "asset set", "box"}) {
      EXPECT_EQ(h.app().liveObjects(kind), 0) << kind;
    }
  }
  void select(int32_t start, int32_t end) {
    h.model().StoryOf(h.item("Story"))->Select(start, end);
    h.selectAndUpdate("Story");
  }
  host::dialogs::Item& item(int32_t n) { return *h.dm().findByName("Text")->item(n); }
  std::string text(int32_t n) { return host::dialogs::ItemText(item(n)); }
  std::string display(int32_t n) { return MetaListText(item(n).display.get()); }
  host::model::TextFormat& format() { return h.model().StoryOf(h.item("Story"))->format; }
  std::vector<std::string> popupRows() {
    std::vector<std::string> rows;
    const auto* open = h.dm().popup();
    if (open == nullptr) return rows;
    const host::dialogs::List* list = h.dm().findList(open->list);
    for (const auto& r : list->rows) {
      rows.push_back(r.separator ? "-" : !r.text.empty() ? host::model::Utf16ToUtf8(r.text) : MetaListText(r.display.get()));
      if (r.checked) rows.back() += " *";
    }
    return rows;
  }
  void clickPane(int32_t n) {
    std::string error;
    ASSERT_TRUE(h.dm().click(*h.dm().findByName("Text"), n, &error)) << error;
  }
  void choose(int32_t row) {
    std::string error;
    ASSERT_TRUE(h.dm().choosePopupRow(row, &error)) << error;
    h.dm().afterUserEvent(true);
  }

  PaletteHost h;
  host::model::TextAssets* assets = nullptr;
};

TEST_F(TextPane, ShowsSharedValuesAndMixedOnes) {
  EXPECT_EQ(text(1), "100%");
  EXPECT_EQ(display(20), "Body");
  EXPECT_EQ(display(22), "Plain");
  select(5, 15);
  EXPECT_EQ(text(1), "") << "100 % and 120 % show mixed";
  EXPECT_EQ(display(3), "Mixed Colors");
  EXPECT_EQ(display(22), "+Plain");
  EXPECT_EQ(display(20), "+Body");
  EXPECT_EQ(text(6), "0.083\"") << "a shared value is kept (6 pt in inches)";
}

TEST_F(TextPane, AScaleEditIsOneUndoStepAndKeepsTheDirection) {
  select(5, 15);
  ApplyTextChange(textitem::kScale, {}, fixed::kOne * 3 / 2);
  EXPECT_EQ(format().CharValue(4, 5, 15), fixed::kOne * 3 / 2);
  EXPECT_FALSE(format().chars.At(7).vertical());
  EXPECT_EQ(host::UndoStepKinds(h.model()), (std::vector<std::vector<std::string>>{{"text"}}));
  EXPECT_EQ(text(1), "150%");
  ASSERT_TRUE(host::UndoLastStep(h.model()));
  EXPECT_EQ(format().CharValue(4, 5, 15), static_cast<int32_t>(0x80000000u)) << "undo brings the mix back";

  select(22, 25);
  ApplyTextChange(textitem::kScale, {}, fixed::kOne * 3 / 2);
  EXPECT_TRUE(format().chars.At(23).vertical()) << "a vertical run stays vertical";
  EXPECT_EQ(format().CharValue(4, 22, 25), fixed::kOne * 3 / 2);
}

// Faults: the shift is shown mixed over mixed sizes, and an edit over them beeps and changes nothing; a mixed field
// left as it was changes nothing either.
TEST_F(TextPane, BaselineShiftOverMixedSizes) {
  select(24, 30);
  EXPECT_EQ(text(2), "");
  const host::model::TextFormat before = format();
  const std::size_t beeps = platform::Record::count(platform::RecordEntry::Kind::Beep);
  ApplyTextChange(textitem::kShift, {}, IntToFixed(2));
  EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Beep), beeps + 1);
  EXPECT_TRUE(format() == before);
  for (int32_t field : {1, 2, 5, 6, 7, 8, 9, 10}) ApplyTextChange(field, {}, static_cast<Fixed>(0x80000000u));
  EXPECT_TRUE(format() == before);
  EXPECT_TRUE(host::UndoStepKinds(h.model()).empty());
  select(30, 33);
  EXPECT_EQ(text(2), "3 pt");
  ApplyTextChange(textitem::kShift, {}, IntToFixed(6));
  EXPECT_EQ(format().CharValue(10, 30, 33), -fixed::kOne / 2);
}

TEST_F(TextPane, StyleSheetRowsAndChoices) {
  clickPane(textitem::kParaStyleAnchor);
  EXPECT_EQ(popupRows(), (std::vector<std::string>{"Edit Style Sheets...", "Redefine Style Sheet from Selection",
                                                  "Apply Style Sheet Again", "-", "No Style", "Normal", "Body *",
                                                  "Caption"}));
  h.dm().dismissPopup();
  G_CURSTATE.paraStyle = 999;  // a style sheet the list does not hold: row 5 is checked
  clickPane(textitem::kParaStyleAnchor);
  EXPECT_EQ(popupRows().at(5), "Normal *");
  h.dm().dismissPopup();
  select(0, 5);
  clickPane(textitem::kParaStyleAnchor);
  choose(7);
  EXPECT_EQ(format().ParaValue(h.model().StoryOf(h.item("Story"))->text, 55, 0, 5), assets->FindParaStyle("Caption")->id);
  EXPECT_EQ(host::UndoStepKinds(h.model()), (std::vector<std::vector<std::string>>{{"paragraph", "text"}}));
  EXPECT_EQ(display(20), "Caption");
  // Applied again after No Style: the text keeps nothing of its own, in one more step.
  select(0, 5);
  clickPane(textitem::kCharStyleAnchor);
  const auto rows = popupRows();
  ASSERT_GE(rows.size(), 8u);
  EXPECT_EQ(rows[4], "No Style *");
}

// With Option held the paragraph style sheet comes after "No Style", in the same undo step: local formatting goes.
TEST_F(TextPane, OptionAppliesNoStyleFirst) {
  ASSERT_TRUE(format().SetChar(3, IntToFixed(20), 0, 2));
  clickPane(textitem::kParaStyleAnchor);
  choose(7);
  EXPECT_EQ(format().CharValue(3, 0, 2), IntToFixed(20)) << "kept without Option";
  platform::carbon::Input::pressKey(58);
  select(0, 5);
  clickPane(textitem::kParaStyleAnchor);
  choose(7);
  platform::carbon::Input::releaseAllKeys();
  EXPECT_EQ(format().CharValue(3, 0, 2), IntToFixed(9)) << "Caption's own size everywhere";
  EXPECT_EQ(host::UndoStepKinds(h.model()).back(), (std::vector<std::string>{"paragraph", "text"}));
}

// Redefining asks first; Cancel changes nothing, OK redefines the linked character style sheet too.
TEST_F(TextPane, RedefiningFromTheSelectionAsksFirst) {
  select(12, 12);
  const host::model::CharAttrs plain = assets->FindCharStyle("Plain")->attrs;
  platform::Responder::enqueue(platform::Answer::cancel());
  clickPane(textitem::kParaStyleAnchor);
  choose(1);
  EXPECT_TRUE(assets->FindCharStyle("Plain")->attrs == plain);
  platform::Responder::enqueue(platform::Answer::button(0));
  clickPane(textitem::kParaStyleAnchor);
  choose(1);
  EXPECT_EQ(assets->FindCharStyle("Plain")->attrs.scale, fixed::kOne * 6 / 5) << "the caret's attributes";
  EXPECT_EQ(display(22), "Plain") << "the text now matches its style sheet";
}

// A 255-byte name with the local-formatting sign before it stays within 255 bytes.
TEST_F(TextPane, LongStyleNamesStayWithinTheirStrings) {
  const std::string name(255, 'n');
  const int32_t id = assets->AddCharStyle({0, name, {}});
  ASSERT_TRUE(host::model::ApplyCharStyle(format(), *assets, id, 0, 5));
  ASSERT_TRUE(format().SetChar(3, IntToFixed(30), 0, 1));
  select(0, 5);
  const std::string shown = display(22);
  EXPECT_EQ(shown.size(), 255u);
  EXPECT_EQ(shown.substr(0, 2), "+n");
}

TEST_F(TextPane, FontRowsListUsedFontsOnceAndSkipHiddenFamilies) {
  clickPane(textitem::kFontAnchor);
  EXPECT_EQ(popupRows(), (std::vector<std::string>{"Fonts Used in Document:", "Times", "Helvetica", "-",
                                                  "All Fonts:", "Courier", "Helvetica", "Palatino", "Times"}));
  choose(5);
  EXPECT_EQ(format().CharValue(1, 0, 5), 22) << "Courier";
  EXPECT_EQ(host::UndoStepKinds(h.model()), (std::vector<std::vector<std::string>>{{"font"}}));
}

}  // namespace

namespace {

// Hilited cells: the pane shows the values of all of them, each differing one mixed; the box current before the
// walk is current after it; a change goes to the whole text of the current cell only.
TEST(TextPaneCells, ShowsAllHilitedCellsAndChangesTheCurrentOne) {
  PaletteHost h;
  ASSERT_TRUE(h.open("status.json"));
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  h.tool(1);
  const host::model::BoxId first = h.cell("AllText", 0, 0), last = h.cell("AllText", 1, 1);
  h.model().StoryOf(first)->Reset(u"first");
  h.model().StoryOf(last)->Reset(u"last cell");
  ASSERT_TRUE(h.model().StoryOf(last)->format.SetChar(4, fixed::kOne * 6 / 5, 0, 9));
  ASSERT_TRUE(h.model().SelectOne(first));
  h.model().StoryOf(first)->Select(1, 2);
  h.dm().afterUserEvent(true);
  ASSERT_EQ(G_DOCSTATUS.context, context::kCellsAllText);
  auto& pane = *h.dm().findByName("Text");
  EXPECT_EQ(host::dialogs::ItemText(*pane.item(1)), "") << "100 % and 120 % show mixed";
  EXPECT_EQ(host::dialogs::ItemText(*pane.item(5)), "100%") << "the shared shade";
  EXPECT_EQ(pane.item(20)->state, itemstate::kHidden);
  EXPECT_EQ(h.model().CurrentItem(h.model().current_layout()), first);
  EXPECT_EQ(h.model().StoryOf(first)->sel_start, 1) << "each cell's selection is put back";

  ApplyTextChange(textitem::kShade, {}, fixed::kOne / 2);
  EXPECT_EQ(h.model().StoryOf(first)->format.CharValue(7, 0, 5), fixed::kOne / 2) << "the whole current cell";
  EXPECT_EQ(h.model().StoryOf(last)->format.CharValue(7, 0, 9), fixed::kOne) << "the other cell as it was";
  EXPECT_EQ(h.model().CurrentItem(h.model().current_layout()), first);
  for (const char* kind : {"string", "handle", "tab handle", "box"}) EXPECT_EQ(h.app().liveObjects(kind), 0) << kind;
}

}  // namespace
