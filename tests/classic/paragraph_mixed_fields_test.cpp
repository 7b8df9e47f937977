// Fields that show mixed over two paragraphs of different formats (tests/data/layouts/paragraphs.json): in the
// Paragraph and Rules panes each one, given the focus and left without an edit, changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "classic/src/tk5.0_main.h"
#include "host/dialogs/dialog_groups.h"
#include "host/dialogs/field_editing.h"
#include "host/groups/undo_records.h"
#include "palette_host.h"

namespace {

using classictest::PaletteHost;

// Gives two neighbouring paragraphs different numbers, selects across their boundary and visits
// the fields one after another through the palette. With k = 0 and k = 1 the counts, lengths and
// shade differ (drop characters 1 and 2, shade full and half) while the flags are equal, so only
// the numbers are mixed. One host and one story serve the whole loop, so a change made by an
// earlier field also fails the later comparisons.
void Format(host::model::ParaAttrs& p, int k) {
  p.drop_chars = static_cast<uint8_t>(k + 1);
  p.drop_lines = static_cast<uint8_t>(k + 3);
  p.flags = 1 << 3 | 1 << 5;  // keep lines together (start and end), rule above on
  p.keep_start = static_cast<uint8_t>(k + 2);
  p.keep_end = static_cast<uint8_t>(k + 4);
  p.above.width = IntToFixed(k + 1);
  p.above.shade = fixed::kOne / (k + 1);
  p.above.from_left = IntToFixed(k);
  p.above.from_right = IntToFixed(k + 2);
  p.above.offset = IntToFixed(k + 5);
}

TEST(ParagraphMixedFields, LeftWithoutAnEditChangeNothing) {
  const struct {
    int32_t tab;
    const char* pane;
    int32_t field;
  } fields[] = {{5, "Paragraph", 4}, {5, "Paragraph", 5}, {5, "Paragraph", 12}, {5, "Paragraph", 13},
                {6, "Rules", 4},     {6, "Rules", 5},     {6, "Rules", 6},      {6, "Rules", 9},
                {6, "Rules", 12}};
  PaletteHost h;
  ASSERT_TRUE(h.open("paragraphs.json"));
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  h.tool(1);
  host::model::Story& story = *h.model().StoryOf(h.item("Story"));
  story.format.paras.Update(0, 16, [](host::model::ParaAttrs& p) { Format(p, 0); });
  story.format.paras.Update(16, 33, [](host::model::ParaAttrs& p) { Format(p, 1); });
  // Characters 5 to 20 cross the paragraph boundary at 16, which puts both formats into the
  // selection.
  story.Select(5, 20);
  h.selectAndUpdate("Story");
  // A copy, taken after the palette's update and before the first click, so that only a visit to a
  // field can make the story differ from it.
  const host::model::TextFormat before = story.format;
  for (const auto& f : fields) {
    h.click(f.tab);
    ASSERT_EQ(h.shownPane(), f.pane);
    XDDialogRec& pane = *h.dm().findByName(f.pane);
    EXPECT_EQ(host::dialogs::ItemText(*pane.item(f.field)), "") << f.pane << ":" << f.field << " shows mixed";
    std::string error;
    ASSERT_TRUE(h.dm().click(pane, f.field, &error)) << error;
    // The field is still empty here; taking that as a number would overwrite two different values
    // with one.
    ASSERT_TRUE(host::dialogs::EndFieldEdit(h.dm(), &error)) << error;
    h.dm().afterUserEvent(true);
    EXPECT_TRUE(story.format == before) << f.pane << ":" << f.field;
  }
  // Equal formats would not reveal a step that wrote the old values back, so the undo list is
  // checked as well.
  EXPECT_TRUE(host::UndoStepKinds(h.model()).empty());
}

}  // namespace
