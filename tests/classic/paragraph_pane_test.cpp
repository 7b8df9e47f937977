// The Paragraph pane of the host-9 build over tests/data/layouts/paragraphs.json (three paragraphs: the first with
// a three-stop tab set, the second with the H&J set "Tight"): drop caps and keep lines together, each change one
// undo step, the H&J and tab popups, the baseline grid written without undo, and every host object handed back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_pane_paragraph.h"
#include "host/dialogs/dialog_groups.h"
#include "host/dialogs/field_editing.h"
#include "host/groups/undo_records.h"
#include "host/model/text_utf.h"
#include "paragraph_story_pane.h"

namespace {

using classictest::PaletteHost;
using host::dialogs::MetaListText;
using namespace paragraphitem;

// Paragraphs: 0-16 "First paragraph\n", 16-33 "Second paragraph\n", 33-48 "Third paragraph".
class ParagraphPane : public classictest::ParagraphStoryPane {
 protected:
  // Works the Paragraph pane through clicks, typed text and popup rows, and compares the paragraph
  // attributes in the model, the state and text of the pane's items and the list of undo steps.
  // The base fixture opens the palette and selects characters 0 to 3; a test moves the selection
  // when it needs another paragraph or a mixed one. Some tests call ApplyParagraphChange directly,
  // which bypasses the pane's fields. popupRows leaves its popup open, so the tests dismiss it
  // before they go on.
  explicit ParagraphPane(host::HostProfile profile = classictest::Host9())
      : ParagraphStoryPane(5, "Paragraph", std::move(profile)) {}
  // n is an attribute number of ParaValue, not a pane item: 20 and 19 are the drop cap's
  // characters and lines, 4 and 5 keep together and all lines, 22 the end count, 24 the H&J set.
  // The default range is the fixture's own selection.
  int32_t para(int n, int32_t start = 0, int32_t end = 3) {
    const host::model::Story& s = *h.model().StoryOf(h.item("Story"));
    return s.format.ParaValue(s.text, n, start, end);
  }
  std::vector<std::vector<std::string>> steps() { return host::UndoStepKinds(h.model()); }
  // Opens the popup by a click on its anchor and turns each row into one string; the result is
  // empty when the click opened nothing.
  std::vector<std::string> popupRows(int32_t anchor) {
    clickPane(anchor);
    std::vector<std::string> rows;
    const auto* open = h.dm().popup();
    if (open == nullptr) return rows;
    for (const auto& r : h.dm().findList(open->list)->rows) {
      // A row carries its text either directly or in a display list, so the display is used only
      // when the direct text is empty.
      rows.push_back(r.separator ? "-" : !r.text.empty() ? host::model::Utf16ToUtf8(r.text) : MetaListText(r.display.get()));
      if (r.display) {
        for (const auto& e : r.display->elements) {
          // Icons have no text; adding their ids lets the comparison tell tab stops of different
          // kinds apart.
          if (e.kind == host::dialogs::MetaElement::Kind::kIcon) rows.back() += " icon " + std::to_string(e.id);
        }
      }
    }
    return rows;
  }
  // Opens the popup itself. row counts from 0 and includes the separator: in the H&J popup 0 is
  // "Edit H&Js...", 1 the separator and 4 "Loose".
  void choose(int32_t anchor, int32_t row) {
    clickPane(anchor);
    std::string error;
    ASSERT_TRUE(h.dm().choosePopupRow(row, &error)) << error;
    h.dm().afterUserEvent(true);
  }

};

TEST_F(ParagraphPane, DropCapsToggleOneUndoStepEach) {
  EXPECT_EQ(item(kDropCaps).value, 0);
  EXPECT_EQ(item(kDropChars).state, itemstate::kHidden);
  EXPECT_EQ(item(17).state, itemstate::kDisabled);
  // Switching on writes both counts at once, 1 character and 3 lines, and reveals the two fields.
  clickPane(kDropCaps);
  EXPECT_EQ(para(20), 1);
  EXPECT_EQ(para(19), 3);
  EXPECT_EQ(para(19, 16, 17), 0) << "only the selected paragraph";
  EXPECT_EQ(item(kDropCaps).value, 1);
  EXPECT_EQ(item(kDropChars).state, itemstate::kEnabled);
  EXPECT_EQ(text(kDropChars), "1");
  EXPECT_EQ(text(kDropLines), "3");
  type(kDropLines, "4");
  EXPECT_EQ(para(19), 4);
  EXPECT_EQ(para(20), 1);
  // Switching off sets both counts to 0, the typed 4 included; the undo below must bring that 4
  // back.
  clickPane(kDropCaps);
  EXPECT_EQ(para(20), 0);
  EXPECT_EQ(para(19), 0);
  EXPECT_EQ(steps(), (std::vector<std::vector<std::string>>{{"paragraph"}, {"paragraph"}, {"paragraph"}}));
  ASSERT_TRUE(host::UndoLastStep(h.model()));
  EXPECT_EQ(para(19), 4);

  // A count typed while drop caps are off turns them on with the other's default.
  clickPane(kDropCaps);
  ApplyParagraphChange(kDropLines, {}, IntToFixed(5));
  EXPECT_EQ(para(20), 1);
  EXPECT_EQ(para(19), 5);
  // Off again, so that the 3 lines checked below are the default and not the 5 left from the call
  // before.
  ApplyParagraphChange(kDropCaps, {}, 0);
  ApplyParagraphChange(kDropChars, {}, IntToFixed(2) + 0x8000);  // rounds to 3
  EXPECT_EQ(para(20), 3);
  EXPECT_EQ(para(19), 3);
}

TEST_F(ParagraphPane, KeepLinesTogetherShowsItsFieldsByMode) {
  EXPECT_EQ(item(kAllLines).state, itemstate::kDisabled);
  EXPECT_EQ(item(kKeepStart).state, itemstate::kHidden);
  // Switching on starts in the start and end mode, so the count fields appear although neither
  // mode button was clicked.
  clickPane(kKeepTogether);
  EXPECT_EQ(para(4), 1);
  EXPECT_EQ(item(kAllLines).state, itemstate::kEnabled);
  EXPECT_EQ(item(kStartEnd).currentValue(), 1) << "start and end counts";
  EXPECT_EQ(item(kKeepStart).state, itemstate::kEnabled);
  EXPECT_EQ(text(kKeepStart), "2");
  type(kKeepEnd, "3");
  EXPECT_EQ(para(22), 3);
  clickPane(kAllLines);
  EXPECT_EQ(para(5), 1);
  EXPECT_EQ(item(kAllLines).currentValue(), 1);
  EXPECT_EQ(item(kStartEnd).currentValue(), 0);
  EXPECT_EQ(item(kKeepStart).state, itemstate::kHidden);
  EXPECT_EQ(item(kKeepEnd).state, itemstate::kHidden);
  clickPane(kKeepTogether);
  EXPECT_EQ(para(4), 0);
  EXPECT_EQ(item(kAllLines).state, itemstate::kDisabled);
  EXPECT_EQ(item(kKeepStart).state, itemstate::kHidden);
  clickPane(kOption1);
  clickPane(kOption2);
  EXPECT_EQ(para(1), 1);
  EXPECT_EQ(para(2), 1);
  EXPECT_EQ(item(kOption1).currentValue(), 1);
  clickPane(kOption1);
  EXPECT_EQ(para(1), 0);
  EXPECT_EQ(item(kOption1).currentValue(), 0);
  // Keep together on, end count, all lines, keep together off, option 1 on, option 2 on, option 1
  // off: seven changes, seven steps.
  EXPECT_EQ(steps().size(), 7u);
}

TEST_F(ParagraphPane, HJNamesMixedAndChosen) {
  EXPECT_EQ(display(kHJ), "Standard");
  // Characters 10 to 20 take in parts of the first two paragraphs, whose H&J sets differ.
  select(10, 20);
  EXPECT_EQ(display(kHJ), "Mixed H&Js");
  EXPECT_EQ(item(kHJ).display->elements.back().style, metastyle::kFieldSpecial);
  select(20, 21);
  EXPECT_EQ(display(kHJ), "Tight");
  EXPECT_EQ(popupRows(kHJAnchor), (std::vector<std::string>{"Edit H&Js...", "-", "Standard", "Tight", "Loose"}));
  // choose clicks the anchor itself, so the popup opened for reading the rows is closed first.
  h.dm().dismissPopup();
  choose(kHJAnchor, 4);
  EXPECT_EQ(display(kHJ), "Loose");
  EXPECT_EQ(steps(), (std::vector<std::vector<std::string>>{{"paragraph"}}));
  select(0, 40);
  choose(kHJAnchor, 3);
  // The selection ends at 40, inside the third paragraph, yet the set goes to whole paragraphs:
  // 0-48 must give the same value as a single character of the second.
  EXPECT_EQ(para(24, 0, 48), para(24, 20, 21)) << "every touched paragraph: " << para(24, 0, 48);
  EXPECT_EQ(display(kHJ), "Tight");
}

// Fault: an id whose record cannot be read shows an empty name.
TEST_F(ParagraphPane, AnUnknownHJIdShowsAnEmptyName) {
  host::model::Story& s = *h.model().StoryOf(h.item("Story"));
  // Written straight into the model, since the popup offers only sets that exist. The selection
  // made next updates the pane.
  s.format.paras.Update(0, 16, [](host::model::ParaAttrs& p) { p.hj = 999; });
  select(0, 2);
  EXPECT_EQ(display(kHJ), "");
}

class ParagraphPaneCountingOneTooMany : public ParagraphPane {
 protected:
  ParagraphPaneCountingOneTooMany() : ParagraphPane(classictest::Host9({"xthandj 722"})) {}
};

// The count comes from the document and the ids from the project's set: one count too many adds an empty row.
TEST_F(ParagraphPaneCountingOneTooMany, GivesAnEmptyLastRow) {
  EXPECT_EQ(popupRows(kHJAnchor), (std::vector<std::string>{"Edit H&Js...", "-", "Standard", "Tight", "Loose", ""}));
  h.dm().dismissPopup();
  choose(kHJAnchor, 5);
  EXPECT_TRUE(steps().empty()) << "a row with no H&J set changes nothing";
}

TEST_F(ParagraphPane, TabSetsAreCountedAndListed) {
  EXPECT_EQ(display(kTabs), "Tabs: 3");
  EXPECT_EQ(popupRows(kTabsAnchor), (std::vector<std::string>{"Edit Tabs...", "-", "0.5\" icon 26800",
                                                              "1.25\" icon 26802", "2\" icon 26801"}));
  h.dm().dismissPopup();
  // The third paragraph has no tab stops, so the popup keeps only its edit row and drops the
  // separator too.
  select(40, 41);
  EXPECT_EQ(display(kTabs), "No Tabs");
  EXPECT_EQ(popupRows(kTabsAnchor), (std::vector<std::string>{"Edit Tabs..."}));
  h.dm().dismissPopup();
  select(10, 40);
  EXPECT_EQ(display(kTabs), "Mixed Tabs");
  choose(kTabsAnchor, 0);
  // The edit row is a command and not a tab set; choosing it over mixed tabs must leave the
  // paragraphs as they are.
  EXPECT_TRUE(steps().empty());
}

TEST_F(ParagraphPane, TheBaselineGridIsWrittenWithoutUndo) {
  host::model::Layout& layout = *h.model().CurrentLayout();
  EXPECT_EQ(text(kGridStart), "0.5\"");
  type(kGridStart, "20pt");
  type(kGridIncrement, "14pt");
  EXPECT_EQ(layout.baseline_grid_start, IntToFixed(20));
  EXPECT_EQ(layout.baseline_grid_increment, IntToFixed(14));
  EXPECT_TRUE(steps().empty());
  // Typed in points but shown in inches: 14 / 72 = 0.1944, cut to three decimals.
  EXPECT_EQ(text(kGridIncrement), "0.194\"");
  std::string error;
  // 200pt is refused on leaving the field. The focus is then removed by hand, and the layout must
  // still hold the last accepted 14 points.
  EXPECT_FALSE(host::dialogs::TypeInField(h.dm(), pane(), kGridIncrement, "200pt",
                                          host::dialogs::FieldEnding::kLeave, true, &error));
  h.dm().removeFocus();
  EXPECT_EQ(layout.baseline_grid_increment, IntToFixed(14));
}

TEST_F(ParagraphPane, AWebLayoutHidesTheHJAndTabFields) {
  h.model().CurrentLayout()->kind = host::model::LayoutKind::kWeb;
  // Changing the layout's kind does not itself refresh the pane; this selection brings the
  // palette's update.
  select(0, 3);
  EXPECT_EQ(item(kHJ).state, itemstate::kHidden);
  EXPECT_EQ(item(kTabs).state, itemstate::kHidden);
  for (int32_t n : {kHJAnchor, kTabsAnchor, kOption2}) EXPECT_EQ(item(n).state, itemstate::kDisabled) << n;
  EXPECT_EQ(item(kOption1).state, itemstate::kEnabled);
  EXPECT_EQ(item(kGridStart).state, itemstate::kEnabled);
}

TEST_F(ParagraphPane, WithoutATextSelectionTheFieldsAreHidden) {
  h.tool(0);
  h.selectAndUpdate("Photo");
  for (int32_t n : {kHJ, kDropChars, kDropLines, kKeepStart, kKeepEnd, kTabs, kGridStart, kGridIncrement}) {
    EXPECT_EQ(item(n).state, itemstate::kHidden) << n;
  }
  for (int32_t n : {kHJAnchor, kDropCaps, kKeepTogether, kAllLines, kStartEnd, kOption1, kOption2, kTabsAnchor}) {
    EXPECT_EQ(item(n).state, itemstate::kDisabled) << n;
  }
  // The call goes past the disabled button, so the procedure itself has to cope with there being
  // no text selection.
  ApplyParagraphChange(kDropCaps, {}, 0);
  EXPECT_TRUE(steps().empty());
}

}  // namespace
