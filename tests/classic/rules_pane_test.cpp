// The Rules pane of the host-9 build over tests/data/layouts/paragraphs.json: the rule check box, the rule above
// and below, the offset's switch between a distance and a percentage, the length and style popups, and every host
// object handed back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_pane_rules.h"
#include "host/dialogs/dialog_groups.h"
#include "host/dialogs/field_editing.h"
#include "host/groups/undo_records.h"
#include "host/model/text_utf.h"
#include "paragraph_story_pane.h"

namespace {

using classictest::PaletteHost;
using host::dialogs::MetaListText;
using namespace rulesitem;

// Drives the pane by clicking and typing, then checks three things side by side: the item states
// and texts on show, the first paragraph's attributes in the model, and the number of undo steps.
class RulesPane : public classictest::ParagraphStoryPane {
 protected:
  RulesPane() : ParagraphStoryPane(6, "Rules") {}
  // This is a reference to the live record, so it shows later edits; a test that needs the earlier
  // values has to copy them.
  const host::model::ParaAttrs& first() { return h.model().StoryOf(h.item("Story"))->format.paras.At(0); }
  std::size_t steps() { return host::UndoStepKinds(h.model()).size(); }
  // Opens the popup by clicking its anchor, lists its rows and closes it again without choosing. A
  // separator becomes "-", a row with no text of its own is read from its display list, and a
  // checked row gets " *". If no popup opened the result is empty, which fails the comparison.
  std::vector<std::string> popupRows(int32_t anchor) {
    clickPane(anchor);
    std::vector<std::string> rows;
    const auto* open = h.dm().popup();
    if (open == nullptr) return rows;
    for (const auto& r : h.dm().findList(open->list)->rows) {
      rows.push_back(r.separator ? "-" : !r.text.empty() ? host::model::Utf16ToUtf8(r.text) : MetaListText(r.display.get()));
      if (r.checked) rows.back() += " *";
    }
    h.dm().dismissPopup();
    return rows;
  }

};

TEST_F(RulesPane, TheCheckBoxTurnsTheRuleOnInOneStep) {
  EXPECT_EQ(item(kRuleOn).currentValue(), 0);
  for (int32_t n : {kLength, kFromLeft, kFromRight, kOffset, kColour, kShade, kStyle, kWidth}) {
    EXPECT_EQ(item(n).state, itemstate::kHidden) << n;
  }
  clickPane(kRuleOn);
  // Bit 5 of the flags is the rule above, bit 6 the rule below.
  EXPECT_EQ(first().flags & (1 << 5), 1 << 5);
  EXPECT_EQ(steps(), 1u);
  EXPECT_EQ(item(kRuleOn).currentValue(), 1);
  for (int32_t n : {kLength, kFromLeft, kFromRight, kOffset, kColour, kShade, kStyle, kWidth, kLengthAnchor}) {
    EXPECT_EQ(item(n).state, itemstate::kEnabled) << n;
  }
  EXPECT_EQ(text(kWidth), "1 pt");
  EXPECT_EQ(text(kShade), "100%");
  EXPECT_EQ(text(kOffset), "0\"") << "a distance in the vertical unit";
  EXPECT_EQ(display(kLength), "Indents");
  EXPECT_EQ(display(kStyle), "Solid");
  type(kWidth, "4pt");
  type(kFromLeft, "9pt");
  EXPECT_EQ(first().above.width, IntToFixed(4));
  EXPECT_EQ(first().above.from_left, IntToFixed(9));
  EXPECT_EQ(first().below.width, fixed::kOne) << "the rule below is untouched";
  // One step for the check box and one for each of the two typed values.
  EXPECT_EQ(steps(), 3u);
}

// The offset takes a distance or a percentage: a switch of kind is its own undo step before the value's.
TEST_F(RulesPane, TheOffsetSwitchesBetweenADistanceAndAPercentage) {
  clickPane(kRuleOn);
  type(kOffset, "10pt");
  EXPECT_EQ(first().above.offset, IntToFixed(10));
  EXPECT_EQ(steps(), 2u);
  // The step follows the kind of offset: a whole unit for a distance, a hundredth for a
  // percentage.
  EXPECT_EQ(G_CURSTATE.fieldTables[3].steps[2], fixed::kOne);
  type(kOffset, "50%");
  EXPECT_NE(first().flags & (1 << 11), 0) << "the offset is a percentage";
  // A percentage is stored as a fraction of one, so 50% is half of fixed::kOne.
  EXPECT_EQ(first().above.offset, fixed::kOne / 2);
  // Two steps so far, then one for the kind and one for the value.
  EXPECT_EQ(steps(), 4u);
  EXPECT_EQ(text(kOffset), "50%");
  EXPECT_EQ(G_CURSTATE.fieldTables[3].steps[2], fixed::kOne / 100);

  // Has to be a copy: a reference would compare the record with itself below and could never
  // differ.
  const host::model::ParaAttrs before = first();
  std::string error;
  EXPECT_FALSE(type(kOffset, "abc", &error));
  EXPECT_NE(error.find("host error 26"), std::string::npos) << error;
  // The field still holds the refused text, so leaving it must not write anything either.
  h.dm().removeFocus();
  EXPECT_TRUE(first() == before) << "nothing written";
  EXPECT_EQ(steps(), 4u);

  type(kOffset, "6pt");
  EXPECT_EQ(first().flags & (1 << 11), 0) << "back to a distance";
  EXPECT_EQ(first().above.offset, IntToFixed(6));
  EXPECT_EQ(steps(), 6u);
  ASSERT_TRUE(host::UndoLastStep(h.model()));
  EXPECT_EQ(first().flags & (1 << 11), 0) << "one undo leaves the new kind with the old value";
  // Only the value's step was undone. The stored half, which meant 50%, now stands as a distance
  // of half a point.
  EXPECT_EQ(first().above.offset, fixed::kOne / 2);
}

TEST_F(RulesPane, TheRuleBelowShowsAtOnce) {
  clickPane(kRuleOn);
  type(kWidth, "3pt");
  // The pane shows one rule at a time; switching reloads the check box and the fields from the
  // other rule without changing either.
  clickPane(kBelow);
  EXPECT_EQ(item(kBelow).currentValue(), 1);
  EXPECT_EQ(item(kAbove).currentValue(), 0);
  EXPECT_EQ(item(kRuleOn).currentValue(), 0) << "the rule below is off";
  EXPECT_EQ(item(kWidth).state, itemstate::kHidden);
  clickPane(kRuleOn);
  EXPECT_NE(first().flags & (1 << 6), 0);
  // The new rule starts from its own default, not from the 3 pt just given to the rule above.
  EXPECT_EQ(text(kWidth), "1 pt");
  type(kWidth, "2pt");
  EXPECT_EQ(first().below.width, IntToFixed(2));
  EXPECT_EQ(first().above.width, IntToFixed(3));
  clickPane(kAbove);
  EXPECT_EQ(text(kWidth), "3 pt");
}

TEST_F(RulesPane, LengthAndStylePopups) {
  clickPane(kRuleOn);
  EXPECT_EQ(popupRows(kLengthAnchor), (std::vector<std::string>{"Indents *", "Text", "Column", "Box"}));
  // popupRows closed the popup, so it has to be opened again before a row can be chosen.
  clickPane(kLengthAnchor);
  std::string error;
  ASSERT_TRUE(h.dm().choosePopupRow(1, &error)) << error;
  h.dm().afterUserEvent(true);
  // The length kind is a two-bit field at bits 7 and 8, where 1 is Text, the row just chosen.
  EXPECT_EQ((first().flags >> 7) & 3, 1);
  EXPECT_EQ(display(kLength), "Text");
  EXPECT_EQ(popupRows(kStyleAnchor),
            (std::vector<std::string>{"Edit Dashes & Stripes...", "-", "Solid *", "Dotted", "Dashed", "Double",
                                      "Thin-Thick"}));
}

TEST_F(RulesPane, AWebLayoutHidesTheOffset) {
  clickPane(kRuleOn);
  h.model().CurrentLayout()->kind = host::model::LayoutKind::kInteractive;
  // The layout's kind was set straight in the model, so a new selection is made before the pane's
  // items are checked.
  select(0, 3);
  EXPECT_EQ(item(kOffset).state, itemstate::kHidden);
  EXPECT_EQ(item(15).state, itemstate::kDisabled);
  EXPECT_EQ(item(kWidth).state, itemstate::kEnabled);
}

TEST_F(RulesPane, WithoutATextSelectionNothingIsWritten) {
  h.tool(0);
  h.selectAndUpdate("Photo");
  EXPECT_EQ(item(kRuleOn).state, itemstate::kDisabled);
  EXPECT_EQ(item(kAbove).state, itemstate::kDisabled);
  EXPECT_EQ(item(kWidth).state, itemstate::kHidden);
  // Called directly because the check box is disabled: the function itself must decline to write
  // when there is no text selection.
  ApplyRulesChange(kRuleOn, {}, 0);
  EXPECT_EQ(steps(), 0u);
}

}  // namespace
