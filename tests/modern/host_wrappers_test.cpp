// The host call wrappers against the simulated host: what each answers, and what is left at its start value when
// the host writes nothing.
#include <gtest/gtest.h>

#include "host/groups/text_handles.h"
#include "modern/DocStatus.h"
#include "modern/HostWrappers.h"
#include "sdk/byte_record.h"
#include "sdk/calls/items.h"
#include "sdk/calls/memory.h"
#include "sdk/glue/xtglue.h"
#include "status_host.h"

namespace {

using statustest::BoundHost;

TEST(HostWrappers, VisibleOffsetsStepAndStopAtTheEnds) {
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  const auto box = h.item("Text");
  ASSERT_TRUE(h.model().SetText(box, u"ab\U0001F4C4c"));  // the emoji takes two UTF-16 units
  XTTextHandle text = host::TextHandleOfBox(box);
  ASSERT_NE(text, nullptr);
  // Offsets count UTF-16 units: a is 0, b is 1, the emoji fills 2 and 3, c is 4 and the length is
  // 5. Stepping from 2 must therefore land on 4, and stepping back from 4 on 2, since 3 would
  // split the surrogate pair.
  EXPECT_EQ(XEGetNextVisCharOffset(text, 0), 1);
  EXPECT_EQ(XEGetNextVisCharOffset(text, 2), 4);
  EXPECT_EQ(XEGetNextVisCharOffset(text, 4), 5);
  EXPECT_EQ(XEGetNextVisCharOffset(text, 5), -1);  // the end: the host leaves the out value alone
  EXPECT_EQ(XEGetPrevVisCharOffset(text, 4), 2);
  EXPECT_EQ(XEGetPrevVisCharOffset(text, 1), 0);
  EXPECT_EQ(XEGetPrevVisCharOffset(text, 0), -1);
  // A null handle answers -1 just as the two ends do, so a caller cannot tell the cases apart by
  // the result.
  EXPECT_EQ(XEGetNextVisCharOffset(nullptr, 0), -1);
}

TEST(HostWrappers, GotoboxShowsAnItemAndMakesItsPageCurrent) {
  BoundHost h;
  ASSERT_TRUE(h.open("walk.json"));
  const auto a = h.item("A");
  // Page 1 is made current first, so that the 2 expected below has to come from gotobox and not
  // from the page the layout opened on.
  h.model().SetCurrentPage(h.model().current_layout(), 1);
  EXPECT_EQ(gotobox(a), 1);
  EXPECT_EQ(h.model().CurrentItem(h.model().current_layout()), a);
  EXPECT_EQ(h.model().CurrentLayout()->current_page, 2);
}

TEST(HostWrappers, GotoboxOnABoxTheHostCannotShowIsZero) {
  BoundHost h;
  ASSERT_TRUE(h.open("walk.json"));
  const auto shadow = h.model().FindItem(h.item("A"))->shadow;
  ASSERT_NE(shadow, 0);
  // Taken before the failing calls, to show that a refused box, whether a shadow's id or an
  // unknown one, leaves the current item as it was.
  const auto current = h.model().CurrentItem(h.model().current_layout());
  EXPECT_EQ(gotobox(shadow), 0);
  EXPECT_EQ(gotobox(424242), 0);
  EXPECT_EQ(h.model().CurrentItem(h.model().current_layout()), current);
}

TEST(HostWrappers, MeasureUnitsOfTheCurrentDocument) {
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  // 99 is neither of the expected units, so the 1 and 4 read below must have been written by the
  // call.
  uint8_t hu = 99;
  uint8_t vu = 99;
  EXPECT_EQ(xtget_dochvmeasure(&hu, &vu), 0);
  EXPECT_EQ(hu, 1);
  EXPECT_EQ(vu, 4);
  EXPECT_EQ(xtset_dochvmeasure(7, 10), 0);
  EXPECT_EQ(h.model().CurrentLayout()->horizontal_unit, host::model::MeasureUnit::kCentimetres);
  EXPECT_EQ(h.model().CurrentLayout()->vertical_unit, host::model::MeasureUnit::kAgates);
  // A refused horizontal value leaves the centimetres set just above in place, although the
  // vertical value 4 is one the document itself started with.
  EXPECT_NE(xtset_dochvmeasure(12, 4), 0);
  EXPECT_EQ(h.model().CurrentLayout()->horizontal_unit, host::model::MeasureUnit::kCentimetres);
  EXPECT_GT(h.app().callCount("xtutility 3184"), 0);
}

TEST(HostWrappers, SettingUnitsWithoutADocumentFailsAndChangesNothing) {
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  // The id is kept because no layout is current after the next line, and the unit can then only be
  // checked through FindLayout.
  const auto layout = h.model().current_layout();
  ASSERT_TRUE(h.model().SetCurrentLayout(host::model::kNoLayout));
  EXPECT_NE(xtset_dochvmeasure(4, 4), 0);
  uint8_t hu = 99;
  uint8_t vu = 99;
  // On failure the out value keeps its 99, so a caller has to look at the result before using the
  // units.
  EXPECT_NE(xtget_dochvmeasure(&hu, &vu), 0);
  EXPECT_EQ(hu, 99);
  EXPECT_EQ(h.model().FindLayout(layout)->horizontal_unit, host::model::MeasureUnit::kMillimetres);
}

TEST(HostWrappers, DocumentDisplayAndPages) {
  BoundHost h;
  ASSERT_TRUE(h.open("walk.json"));
  const int32_t doc = h.docValue();
  // 9 is neither off nor on, so the 0 below shows that the host wrote an answer.
  uint8_t masters = 9;
  EXPECT_EQ(XTGetShowMaster(doc, &masters), 0);
  EXPECT_EQ(masters, 0);
  h.model().CurrentLayout()->show_masters = true;
  EXPECT_EQ(XTGetShowMaster(doc, &masters), 0);
  EXPECT_EQ(masters, 1);

  int16_t page = 0;
  EXPECT_EQ(XTGetCurPage(doc, &page), 0);
  EXPECT_EQ(page, 3);
  pagenumdata record;
  XTGetPageNumData(doc, 3, 0, &record);
  EXPECT_EQ(record.spread, 2);
  EXPECT_EQ(record.place, 1);
  EXPECT_EQ(record.pageAlt, 2);
  EXPECT_EQ(record.page, 3);

  // Scales are 16.16 fixed point: 0x20000 is 2.0, and the 0x100 tried next is 1/256. The refusal
  // is observed by reading the scale back, which still gives 2.0.
  XTSetDocScale(doc, 0x20000, 4, nullptr);
  Fixed scale = 0;
  XTGetDocScale(doc, &scale);
  EXPECT_EQ(scale, 0x20000);
  XTSetDocScale(doc, 0x100, 4, nullptr);  // below the host's range
  XTGetDocScale(doc, &scale);
  EXPECT_EQ(scale, 0x20000);

  uint8_t ruler = 9;
  EXPECT_EQ(xtget_docspreadruler(&ruler), 0);
  EXPECT_EQ(ruler, 0);
  EXPECT_NE(XTGetCurPage(doc & 0xFFFF, &page), 0);  // an id where a value is due names no document
}

TEST(HostWrappers, ReimportPassesTheResultThrough) {
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  // Counted from here, so that calls made while the document opened do not matter. Both calls
  // below must reach the host, the refused one on the text box included, which makes the
  // difference 2.
  const int before = h.app().callCount("xtutility 3186");
  EXPECT_EQ(reimportpic(h.item("Picture"), 0), 0);
  EXPECT_NE(reimportpic(h.item("Text"), 0), 0);
  EXPECT_EQ(h.app().callCount("xtutility 3186"), before + 2);
}

TEST(HostWrappers, TheLineListEndsWithTheFitValue) {
  struct Case {
    const char* text;
    int32_t fit;
  };
  // The Text box is 200 pt wide and 100 pt high: seven 12-pt lines, or one line of 100 pt that fills it exactly.
  const std::u16string seven = u"1\r2\r3\r4\r5\r6\r7";
  for (const Case& c : {Case{"short", 0x7DDDDDDD}, Case{"full", 0x7EEEEEEE}, Case{"long", 0x7CCCCCCC}}) {
    BoundHost h;
    ASSERT_TRUE(h.open("status.json"));
    const auto box = h.item("Text");
    const std::string which = c.text;
    // One short line leaves room in the box, a lone character set at 100 pt uses up the height
    // exactly, and nine lines are two more than the seven that fit. Each case runs in its own
    // host, so no text or handle carries over.
    const std::u16string text = which == "short" ? u"Hello" : which == "full" ? u"1" : seven + u"\r8\r9";
    ASSERT_TRUE(h.model().SetText(box, text));
    if (which == "full") h.model().StoryOf(box)->SetSize(0, 1, IntToFixed(100));
    // The list starts as an empty handle that xtgetlos fills, so its size afterwards tells how
    // many lines were written.
    XTHandle lines = XTCall<xtmemory::NewHandle>(int32_t{0});
    int32_t first = -1;
    fixedpoint origin;
    const boxid id = box;
    EXPECT_EQ(xtgetlos(&id, &first, 0, &origin, lines), 0) << c.text;
    const int32_t size = XTCall<xtmemory::GetHandleSize>(lines);
    ASSERT_GE(size, 76) << c.text;
    ASSERT_EQ(size % 76, 0) << c.text;
    const uint8_t* data = XTCall<xtmemory::HandleData>(lines);
    // Records are 76 bytes long and the fit value sits at byte 36 of the last one. With two
    // records the size is 152, the last starts at 76 and the value is read at 112.
    EXPECT_EQ(byterec::Load<int32_t>(data, static_cast<std::size_t>(size - 76) + 36), c.fit) << c.text;
    EXPECT_EQ(first, 0);
    const fixedrect bounds = h.model().FindItem(box)->bounds;
    // The origin lies one point (0x10000) inside the top left corner of the box, with the vertical
    // part first.
    EXPECT_EQ(origin, (fixedpoint{bounds.top + 0x10000, bounds.left + 0x10000}));
    // The caller owns the list and has to dispose of it; a live count of 0 then also shows that
    // the wrapper left no handle of its own behind.
    XTCall<xtmemory::DisposeHandle>(lines);
    EXPECT_EQ(h.app().liveObjects("handle"), 0);
  }
}

TEST(HostWrappers, DisposextboxFreesTheCopy) {
  BoundHost h;
  ASSERT_TRUE(h.open("status.json"));
  // The copy is a host object that lives until it is disposed of, so the live count goes from 1 to
  // 0 and rec must not be used after that.
  BOX* rec = XTCall<xtxtbox::CopyBox>(int32_t{0}, h.item("Text"), int32_t{0});
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(h.app().liveObjects("box"), 1);
  EXPECT_EQ(disposextbox(rec, 1), 0);
  EXPECT_EQ(h.app().liveObjects("box"), 0);
}

}  // namespace
