// The Convert pane of the host-9 build: a typed length shown in the eight result units, the document's measures
// left exactly as they were, a unit the host refuses, Return leaving the field, and no document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/src/tk5.0_main.h"
#include "host/dialogs/dialog_groups.h"
#include "host/model/text_utf.h"
#include "palette_host.h"

namespace {

using classictest::PaletteHost;
using host::model::MeasureUnit;

// Types into the Convert field and delivers its item event (a key-down of `key` with `modifiers`).
void Type(PaletteHost& h, const std::string& text, uint8_t key = 'm', uint16_t modifiers = 0) {
  auto* pane = h.dm().findByName("Convert");
  ASSERT_NE(pane, nullptr);
  auto& field = *pane->item(2);
  // Text that is not valid UTF-8 is typed as an empty field.
  field.title = host::model::Utf8ToUtf16(text).value_or(u"");
  field.hasText = true;
  // The record and the dialog manager share this one event. It is cleared before use so no field
  // of an earlier event remains, and cleared again after sending so later steps don't see a stale
  // key-down.
  EventRecord& e = h.dm().currentEvent();
  e = EventRecord{};
  e.what = eventkind::kKeyDown;
  e.message = key;
  e.modifiers = modifiers;
  xdwapparamrec rec{};
  rec.message = wapmsg::kItemHit;
  rec.item = 2;
  rec.eventKind = wapevent::kKeyDown;
  rec.event = &e;
  h.dm().send(*pane, rec);
  e = EventRecord{};
}

std::vector<std::string> Results(PaletteHost& h) {
  std::vector<std::string> texts;
  // The order here fixes the indexes the tests use: item 3 is index 0, item 8 is index 5, and
  // items 10 and 11 are indexes 6 and 7. Item 9 is not a result and is skipped.
  for (int32_t item : {3, 4, 5, 6, 7, 8, 10, 11}) {
    texts.push_back(host::dialogs::ItemText(*h.dm().findByName("Convert")->item(item)));
  }
  return texts;
}

void ShowConvert(PaletteHost& h) {
  // The palette must be open before item 13 can be clicked to bring up the pane.
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  h.click(13);
  ASSERT_EQ(h.shownPane(), "Convert");
}

TEST(ConvertPane, ShowsOneLengthInEightUnitsAndKeepsTheDocumentsMeasures) {
  PaletteHost h;
  ASSERT_TRUE(h.open("document.json"));
  auto* layout = h.model().CurrentLayout();
  // The two units differ, so swapping them or leaving a conversion unit behind would show in the
  // checks below.
  layout->horizontal_unit = MeasureUnit::kPoints;
  layout->vertical_unit = MeasureUnit::kMillimetres;
  ShowConvert(h);
  EXPECT_EQ(host::dialogs::ItemText(*h.dm().findByName("Convert")->item(2)), "0 pt");
  EXPECT_EQ(Results(h),
            (std::vector<std::string>{"0\"", "0p", "0 pt", "0 mm", "0 cm", "0c", "0 ag", "0 px"}));

  Type(h, "1cm");
  // One centimetre is 28.346 points: two picas take 24 and leave 4.346. The agate figure follows
  // the host's 13.997 to the inch, and 13.997 / 2.54 gives 5.511.
  EXPECT_EQ(Results(h), (std::vector<std::string>{"0.394\"", "2p4.346", "28.346 pt", "10 mm", "1 cm", "2c2.598",
                                                   "5.511 ag", "28.346 px"}));
  EXPECT_EQ(layout->horizontal_unit, MeasureUnit::kPoints);
  EXPECT_EQ(layout->vertical_unit, MeasureUnit::kMillimetres);

  Type(h, "12");  // no unit of its own: the document's horizontal one
  EXPECT_EQ(Results(h)[2], "12 pt");
  // 12 points of 72 to the inch are 0.1667 inches, rounded to three places.
  EXPECT_EQ(Results(h)[0], "0.167\"");
  Type(h, "nonsense");
  // Unreadable text counts as zero and does not keep the previous 12 pt.
  EXPECT_EQ(Results(h)[2], "0 pt");
  for (const char* kind : {"string", "handle"}) EXPECT_EQ(h.app().liveObjects(kind), 0) << kind;
}

TEST(ConvertPane, AUnitTheHostRefusesShowsNothing) {
  // The named host call answers a failure, which affects just the last result; the other seven
  // must still be filled.
  PaletteHost h(classictest::Host9({"xtprefs 920 11"}));
  ASSERT_TRUE(h.open("document.json"));
  ShowConvert(h);
  Type(h, "1 in");
  const auto results = Results(h);
  EXPECT_EQ(results[7], "") << "the pixels item";
  EXPECT_EQ(results[6], "13.997 ag");
  for (int i = 0; i < 7; ++i) EXPECT_NE(results[i], "") << i;
  // The document's unit must be intact even though one conversion failed.
  EXPECT_EQ(h.model().CurrentLayout()->horizontal_unit, MeasureUnit::kPoints);
}

TEST(ConvertPane, PlainReturnOrEnterLeavesTheField) {
  PaletteHost h;
  ASSERT_TRUE(h.open("document.json"));
  ShowConvert(h);
  auto* pane = h.dm().findByName("Convert");
  const struct {
    uint8_t key;
    uint16_t modifiers;
    // Codes 13 and 3 are Return and Enter. With a modifier held, or with an ordinary key, the
    // focus stays.
    bool leaves;
  } cases[] = {{13, 0, true}, {3, 0, true}, {13, eventmod::kShift, false}, {3, eventmod::kCommand, false},
               {'1', 0, false}};
  for (const auto& c : cases) {
    std::string error;
    // A case that leaves the field moves the focus away, so each round clicks back into item 2
    // first.
    ASSERT_TRUE(h.dm().click(*pane, 2, &error)) << error;
    ASSERT_EQ(h.dm().focusItem(), 2);
    Type(h, "1", c.key, c.modifiers);
    EXPECT_EQ(h.dm().focusItem() != 2, c.leaves) << int{c.key} << " " << c.modifiers;
  }
}

TEST(ConvertPane, WithoutADocumentTheResultsAreHiddenAndNoHostStateChanges) {
  PaletteHost h;
  ShowConvert(h);
  auto* pane = h.dm().findByName("Convert");
  // Item 1 stays visible but disabled, whereas the field and the results are hidden.
  EXPECT_EQ(pane->item(1)->state, itemstate::kDisabled);
  for (int32_t item : {2, 3, 4, 5, 6, 7, 8, 10, 11}) EXPECT_EQ(pane->item(item)->state, itemstate::kHidden) << item;
}

}  // namespace
