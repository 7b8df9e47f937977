// The Find pane of the host-9 build over tests/data/layouts/find.json: the search by an attribute page by page (a
// two-page spread walked once per page), the beep after the last match and the new start, Option's "Find First",
// table cells only when included, drop shadows and missing pictures never found, the value controls and
// comparisons each attribute offers, and the attribute vector of single boxes.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "sdk/byte_record.h"
#include "sdk/calls/items.h"
#include "sdk/glue/xtglue.h"

namespace {

using classictest::PaletteHost;

// Drives the Find pane the way a user does and reads the outcome from the host's model and the
// pane's own items. The fixture opens a layout and the palettes and shows the pane; its helpers
// then pick popup rows, fill the value field and press the find button, turning each press into an
// item name or "beep". The pane keeps its choices and search position between presses, so the
// order of choices and steps within a test matters. A derived fixture skips the search and builds
// the attribute vector of one named box.
constexpr uint16_t kOptionKey = 58;

class FindPane : public testing::Test {
 protected:
  void SetUp() override {
    // The layout must be open before the palettes, and the pane must be showing before a test body
    // runs, since pane() dereferences the dialog it looks up. A failed ASSERT here keeps the test
    // body from running.
    ASSERT_TRUE(h.open("find.json"));
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
    h.click(14);
    ASSERT_EQ(h.shownPane(), "Find");
  }
  void TearDown() override {
    // The key state is static, not part of the fixture, so a test that stops while Option is down
    // would otherwise pass it on to the next one.
    platform::carbon::Input::releaseAllKeys();
    // Strings, handles and box records must all have been given back by now, although the palettes
    // are still open.
    for (const char* kind : {"string", "handle", "box"}) EXPECT_EQ(h.app().liveObjects(kind), 0) << kind;
  }
  XDDialogRec& pane() { return *h.dm().findByName("Find"); }
  host::dialogs::Item& item(int32_t n) { return *pane().item(n); }
  // Rows are matched by their full text and the first match wins. The ASSERT and FAIL leave only
  // this helper, not the test that called it, so a test goes on after a missing row.
  void choose(int32_t list, const std::string& text) {
    const host::dialogs::List& l = *item(list).list;
    for (std::size_t row = 0; row < l.rows.size(); ++row) {
      if (host::model::Utf16ToUtf8(l.rows[row].text) == text) {
        std::string error;
        ASSERT_TRUE(h.dm().chooseStaticRow(pane(), list, static_cast<int32_t>(row), &error)) << error;
        // Choosing the row is only half of a user's action; the host's work after an event is run
        // here as well, before the test looks at the pane.
        h.dm().afterUserEvent(false);
        return;
      }
    }
    FAIL() << "no row " << text << " in list " << list;
  }
  // The text of the list's chosen row; "" when none is.
  std::string chosen(int32_t list) {
    const host::dialogs::List& l = *item(list).list;
    // A chosen index outside the rows, negative or past the end, reads as no choice.
    if (l.chosen < 0 || l.chosen >= static_cast<int32_t>(l.rows.size())) return "";
    return host::model::Utf16ToUtf8(l.rows[static_cast<std::size_t>(l.chosen)].text);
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
      // The record of beeps keeps growing during a test, so a beep is recognised by the count
      // changing across one click, not by its being above zero.
      const std::size_t beeps = platform::Record::count(platform::RecordEntry::Kind::Beep);
      clickPane(7);
      if (platform::Record::count(platform::RecordEntry::Kind::Beep) != beeps) {
        // The selection is not read after a beep, because it could still be the item found by an
        // earlier step.
        found.push_back("beep");
        continue;
      }
      // The found item is read back as the current selection of the current layout; an item
      // without a name is reported by its id.
      const host::model::Item* current = h.model().FindItem(h.model().CurrentItem(h.model().CurrentLayout()->value));
      found.push_back(current == nullptr ? "none" : current->name.empty() ? std::to_string(current->id) : current->name);
    }
    return found;
  }
  // Text in the value field, as a person leaves it there.
  void setField(const std::string& text) {
    host::dialogs::Item& f = item(6);
    // The text goes straight into the item with no event sent, so the pane first meets it when the
    // next find step reads the field. Text that is not valid UTF-8 becomes an empty field.
    f.title = host::model::Utf8ToUtf16(text).value_or(u"");
    f.hasText = true;
  }
  void findPicturesByModel(const std::string& model) {
    // The order is fixed: the item type decides which attributes list 4 holds, and the attribute
    // decides what list 8 offers.
    choose(2, "Picture Boxes");
    choose(4, "Colour Model");
    choose(8, model);
  }

  PaletteHost h;
};

TEST_F(FindPane, FindsEachCMYKPicturePageByPageThenBeepsAndStartsAgain) {
  findPicturesByModel("CMYK");
  // The fourth press only beeps; the search starts again on the press after it, which finds CMYK
  // 1.
  EXPECT_EQ(steps(6), (std::vector<std::string>{"CMYK 1", "CMYK 2", "CMYK 3", "beep", "CMYK 1", "CMYK 2"}));
}


// The value control and the comparisons each attribute row offers.
TEST_F(FindPane, EachAttributeShowsItsValueControlAndOffersItsComparisons) {
  const struct {
    const char* what;
    const char* attribute;
    bool field;
    int32_t unit;
    Fixed minimum, maximum;
    const char* firstRow;  // the popup's checked row
    const char* verbs;     // rows 1-5 of the comparison popup, 1 enabled
  } cases[] = {
      {"Text Boxes", "Columns", true, 100, 0x10000, 1000 * 0x10000, "", "11111"},
      {"Text Boxes", "Inset Top", true, 113, 0, 288 * 0x10000, "", "11111"},
      {"Text Boxes", "Vertical Alignment", false, 0, 0, 0, "Top", "10000"},
      {"Text Boxes", "Suppress Printout", false, 0, 0, 0, "Yes", "00000"},
      {"Picture Boxes", "Scale Across", true, 101, 0x1999, 10 * 0x10000, "", "11111"},
      {"Picture Boxes", "Status", false, 0, 0, 0, "OK", "10000"},
      {"Picture Boxes", "Picture Box", false, 0, 0, 0, "Empty", "00000"},
      {"Picture Boxes", "Frame Style", false, 0, 0, 0, "Solid", "10000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " / " + c.attribute);
    choose(2, c.what);
    choose(4, c.attribute);
    // Items 6 and 8 are alternatives: an attribute is given either a typed value or a popup row,
    // and the other control is hidden.
    EXPECT_EQ(item(6).state, c.field ? itemstate::kEnabled : itemstate::kHidden);
    EXPECT_EQ(item(8).state, c.field ? itemstate::kHidden : itemstate::kEnabled);
    if (c.field) {
      EXPECT_EQ(item(6).unit, c.unit);
      EXPECT_EQ(item(6).minimum, c.minimum);
      EXPECT_EQ(item(6).maximum, c.maximum);
    } else {
      EXPECT_EQ(chosen(8), c.firstRow);
    }
    std::string verbs;
    // Row 0 is "=" and is left out, so "10000" means that "≠" is the only other comparison offered
    // and "00000" means that "=" stands alone.
    for (int row = 1; row <= 5; ++row) verbs += item(5).list->rows[static_cast<std::size_t>(row)].enabled ? '1' : '0';
    EXPECT_EQ(verbs, c.verbs);
  }
}

TEST_F(FindPane, AComparisonNoLongerOfferedBecomesEqual) {
  choose(2, "Text Boxes");
  choose(4, "Width");
  // "≠" survives the move to Vertical Alignment, which offers it, and falls back to "=" at
  // Suppress Printout, which offers nothing else. ">" is already lost at Vertical Alignment.
  choose(5, "≠");
  choose(4, "Vertical Alignment");
  EXPECT_EQ(G_FINDSTATUS.comparison, 1) << "not equal is still offered";
  choose(4, "Suppress Printout");
  EXPECT_EQ(G_FINDSTATUS.comparison, 0);
  EXPECT_EQ(chosen(5), "=");
  choose(4, "Width");
  choose(5, ">");
  choose(4, "Vertical Alignment");
  EXPECT_EQ(G_FINDSTATUS.comparison, 0);
  EXPECT_EQ(chosen(5), "=");
}

TEST_F(FindPane, TheIncludeCellsBoxAndItsFlagChangeTogether) {
  clickPane(9);
  EXPECT_EQ(G_FINDSTATUS.includeTableCells, 1);
  EXPECT_EQ(item(9).currentValue(), 1);
  clickPane(9);
  EXPECT_EQ(G_FINDSTATUS.includeTableCells, 0);
  EXPECT_EQ(item(9).currentValue(), 0);
}

TEST_F(FindPane, OptionHeldShowsFindFirstAndStartsAgainAtPageOne) {
  findPicturesByModel("CMYK");
  EXPECT_EQ(steps(2), (std::vector<std::string>{"CMYK 1", "CMYK 2"}));
  platform::carbon::Input::pressKey(kOptionKey);
  // The button's title is checked only after an idle pass, which lets the pane notice that the key
  // went down or up.
  h.dm().idle();
  EXPECT_EQ(host::dialogs::ItemText(item(7)), "Find First");
  EXPECT_EQ(steps(1), (std::vector<std::string>{"CMYK 1"}));
  platform::carbon::Input::releaseKey(kOptionKey);
  h.dm().idle();
  EXPECT_EQ(host::dialogs::ItemText(item(7)), "Find Next");
  // Finding CMYK 2 and not CMYK 3 shows that Find First moved the search position itself, and that
  // Find Next goes on from there.
  EXPECT_EQ(steps(1), (std::vector<std::string>{"CMYK 2"}));
}

TEST_F(FindPane, PagesDeletedSinceTheSearchBeganAreNotWalked) {
  findPicturesByModel("CMYK");
  EXPECT_EQ(steps(2), (std::vector<std::string>{"CMYK 1", "CMYK 2"}));
  // Page 3 held CMYK 3.
  ASSERT_TRUE(h.model().DeletePage(h.model().CurrentLayout()->value, 3));
  // Two matches were already found and the third went with its page, so the next step has nothing
  // left and beeps.
  EXPECT_EQ(steps(2), (std::vector<std::string>{"beep", "CMYK 1"}));
}

TEST_F(FindPane, WithMastersShownTheWalkGoesOverTheMasterSpreads) {
  h.model().CurrentLayout()->show_masters = true;
  // The flag was set directly in the model, so the host's after-event work is run by hand before
  // the pane is used.
  h.dm().afterUserEvent(true);
  findPicturesByModel("CMYK");
  EXPECT_EQ(steps(2), (std::vector<std::string>{"Master CMYK", "beep"}));
}

TEST_F(FindPane, AnAnyItemSearchComparesTheEntriesThatDoNotApply) {
  // The picture attribute last set stays in use; a text box has -1 there, which "less than" finds.
  choose(2, "Picture Boxes");
  choose(4, "Offset Across");
  choose(5, "<");
  choose(2, "Any Item");
  // The attribute list is empty for Any Item, yet the comparison still uses Offset Across: Intro's
  // -1 is less than the typed 0.
  EXPECT_EQ(item(4).list->rows.size(), 0u);
  setField("0 pt");
  EXPECT_EQ(steps(1), (std::vector<std::string>{"Intro"}));
}

TEST_F(FindPane, APictureOffsetTypedInAnyUnit) {
  choose(2, "Picture Boxes");
  choose(4, "Offset Across");
  setField("1p");  // 12 pt
  EXPECT_EQ(steps(2), (std::vector<std::string>{"Gray", "beep"}));
}

// Attribute vectors of single boxes.
class FindVectorOf : public FindPane {
 protected:
  // CopyBox hands over a record that the caller must dispose of. The extra box facts have to be
  // gathered before the transfer, which reads both, and the vector is a value of its own, so it
  // outlives the record.
  FindVector vectorOf(const std::string& name) {
    const boxid box = h.item(name);
    BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
    FindVector v{};
    if (record == nullptr) {
      // ADD_FAILURE is used because a fatal assertion cannot leave a function that returns a
      // value; the caller gets a vector of zeros.
      ADD_FAILURE() << "no record of " << name;
      return v;
    }
    extraxtboxrec extra;
    GetExtraBoxInfo(box, *record, extra);
    TransferBoxDataToStructure(box, *record, extra, v);
    XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
    return v;
  }
};

TEST_F(FindVectorOf, PictureFactsOnlyWhereTheyAreKnown) {
  G_FINDSTATUS.pictureAttribute = 22;  // colour model: the picture facts are read
  const FindVector text = vectorOf("Intro");
  for (int i = 31; i <= 44; ++i) EXPECT_EQ(text[static_cast<std::size_t>(i)], -1) << i;
  // Lengths are 16.16 Fixed points: 264 pt is kept as 264 * 65536 = 17301504.
  EXPECT_EQ(text[findattr::kWidth], 264 * 0x10000);
  EXPECT_EQ(text[findattr::kX], 36 * 0x10000);

  const FindVector cmyk = vectorOf("CMYK 1");
  EXPECT_EQ(cmyk[findattr::kColourModel], 3);
  EXPECT_EQ(cmyk[findattr::kFormat], 1);
  EXPECT_EQ(cmyk[findattr::kStatus], 0);
  EXPECT_EQ(cmyk[findattr::kPictureEmpty], 0);

  const FindVector missing = vectorOf("Missing");
  // With the picture missing, the colour model and resolution are -1, meaning not known, while the
  // status and format still have values.
  EXPECT_EQ(missing[findattr::kStatus], 1);
  EXPECT_EQ(missing[findattr::kColourModel], -1);
  EXPECT_EQ(missing[findattr::kResolution], -1);
  EXPECT_EQ(missing[findattr::kFormat], 1) << "the format is still known";

  // A vector EPS has no resolution: -1, never the start value a comparison would see.
  EXPECT_EQ(vectorOf("Vector")[findattr::kResolution], -1);

  G_FINDSTATUS.pictureAttribute = 15;  // scale: nothing is read from the files
  // The same box gave colour model 3 above, so the -1 comes from the chosen attribute, not from
  // the picture.
  EXPECT_EQ(vectorOf("CMYK 1")[findattr::kColourModel], -1);
}

TEST_F(FindVectorOf, AnEmptyPictureBox) {
  G_FINDSTATUS.pictureAttribute = 24;
  const FindVector empty = vectorOf("Empty");
  EXPECT_EQ(empty[findattr::kPictureEmpty], 1);
  for (int i = 41; i <= 44; ++i) EXPECT_EQ(empty[static_cast<std::size_t>(i)], -1) << i;
}

// Targets typed or chosen, compared with what boxes keep.
TEST_F(FindPane, TargetsInTheVectorsRepresentation) {
  // The reference points into the model, so each change below is seen by the next find step
  // without reopening the layout.
  host::model::Item& intro = *h.model().FindItem(h.item("Intro"));
  intro.look.corner = 18 * 0x10000;  // a corner radius of 9 pt
  intro.frame.columns = 44;          // 44 columns
  choose(2, "Text Boxes");
  choose(4, "Corner Radius");
  setField("9 pt");
  EXPECT_EQ(steps(1), (std::vector<std::string>{"Intro"}));
  choose(4, "Columns");
  // 300 - 256 is 44, so a target cut to eight bits would wrongly match Intro's 44 columns.
  setField("300");
  EXPECT_EQ(steps(1), (std::vector<std::string>{"beep"})) << "300 is not 44 in eight bits";
  setField("44");
  EXPECT_EQ(steps(1), (std::vector<std::string>{"Intro"}));
  intro.angle = 30 * 0x10000;
  // Intro was the last match, and finding it again without a beep between shows that a new
  // attribute begins a new search.
  choose(4, "Angle");
  setField("30");
  EXPECT_EQ(steps(1), (std::vector<std::string>{"Intro"})) << "the rotation comes with the record";
  // No background colour: the popup's "None" row.
  intro.look.background_none = true;
  choose(4, "Background Colour");
  choose(8, "None");
  EXPECT_EQ(steps(1), (std::vector<std::string>{"Intro"}));
}

TEST_F(FindPane, TheColourPopupListsTheDocumentsColoursWithBlackChosen) {
  choose(2, "Text Boxes");
  choose(4, "Background Colour");
  std::vector<std::string> rows;
  for (const auto& row : item(8).list->rows) rows.push_back(host::model::Utf16ToUtf8(row.text));
  // The search below starts at begin() + 2, which is valid only when the list has at least that
  // many rows, hence the fatal check.
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0], "None");
  EXPECT_EQ(chosen(8), "Black");
  for (const char* name : {"White", "Cyan", "Magenta", "Yellow"}) {
    EXPECT_NE(std::find(rows.begin() + 2, rows.end(), name), rows.end()) << name;
  }
}

}  // namespace
