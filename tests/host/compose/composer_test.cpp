// The composer's contract: lines, breaks and the end record's fit value, and its cache.
#include <gtest/gtest.h>

#include "host/compose/composer.h"
#include "sdk/calls/text.h"

namespace {

using host::compose::BoxLines;
using host::compose::Compose;
using host::compose::Frame;
using host::compose::kFitNeither;
using host::model::Story;

constexpr Fixed Pt(double v) { return Float64ToFixed(v); }

// At 10 pt a letter is 5 pt wide, a space 2.5 pt, a line 12 pt high with 8 pt ascent and 2 pt descent.
Story TenPoint(std::u16string text) {
  // The size is set after the text because its range, 0 to length, is taken from the new story.
  Story s;
  s.Reset(std::move(text));
  s.SetSize(0, s.length(), IntToFixed(10));
  return s;
}

Frame Box(double width, double height, host::model::BoxId id = 1) {
  Frame f;
  f.box = id;
  f.width = Pt(width);
  f.height = Pt(height);
  return f;
}

// Composes a chain of one box; the result has an entry per frame, so the front one is that box's.
BoxLines One(const Story& s, const Frame& f) { return Compose(s, {f}).front(); }

struct FitCase {
  const char* name;
  std::u16string text;
  double height;
  std::size_t lines;
  int32_t fit;
};

// In the 50 pt column "aaaa bbbb " takes 20 + 2.5 + 20 + 2.5 = 45 pt, and "cccc" would end at 65
// pt, so the second line starts at offset 10. The heights then sit on either side of the limits:
// 21 pt holds one line and overflows, 22 pt is exactly full, 22.5 pt leaves room. A first line
// needs 8 + 2 = 10 pt, so 9.5 pt holds none.
class FitValue : public testing::TestWithParam<FitCase> {};

TEST_P(FitValue, EndRecordSaysOverflowFullOrSpare) {
  const FitCase& c = GetParam();
  const BoxLines box = One(TenPoint(c.text), Box(50, c.height));
  EXPECT_EQ(box.lines.size(), c.lines);
  EXPECT_EQ(box.fit, c.fit);
}

// "aaaa bbbb cccc dddd" in a 50 pt column makes two lines; two lines need 10 + 12 pt.
INSTANTIATE_TEST_SUITE_P(Cases, FitValue,
                         testing::Values(FitCase{"overflowing", u"aaaa bbbb cccc dddd", 21, 1, losrec::kOverflow},
                                         FitCase{"exactly_full", u"aaaa bbbb cccc dddd", 22, 2, kFitNeither},
                                         FitCase{"spare", u"aaaa bbbb cccc dddd", 22.5, 2, losrec::kRoomToSpare},
                                         FitCase{"no_line_fits", u"aaaa", 9.5, 0, losrec::kOverflow},
                                         FitCase{"empty_story", u"", 5, 0, losrec::kRoomToSpare},
                                         FitCase{"trailing_return_needs_a_line", u"aaaa\r", 10, 1,
                                                 losrec::kOverflow}),
                         [](const auto& info) { return info.param.name; });

// At 25 pt a word and its space take 22.5 pt, so each word gets its own line, starting at 0, 5, 10
// and 15. The end is 19, the length of the story.
TEST(Composer, NarrowerBoxRewrapsIntoMoreLines) {
  const Story s = TenPoint(u"aaaa bbbb cccc dddd");
  const BoxLines wide = One(s, Box(50, 200));
  const BoxLines narrow = One(s, Box(25, 200));
  ASSERT_EQ(wide.lines.size(), 2u);
  EXPECT_EQ(wide.lines[1].start, 10);
  ASSERT_EQ(narrow.lines.size(), 4u);
  EXPECT_EQ(narrow.lines[1].start, 5);
  EXPECT_EQ(narrow.lines[3].start, 15);
  EXPECT_EQ(narrow.end, 19);
}

// A return belongs to the line it ends: it counts in the length, 2 letters + 1 = 3, but adds
// nothing to the width, 2 × 5 = 10 pt. Baselines start at the 8 pt ascent and step by 12 pt.
TEST(Composer, LineBreaksAtReturnsAndStacksBaselines) {
  const BoxLines box = One(TenPoint(u"ab\rcd\r"), Box(100, 100));
  ASSERT_EQ(box.lines.size(), 3u);  // the return at the end opens an empty line
  EXPECT_TRUE(box.lines[0].ends_paragraph);
  EXPECT_EQ(box.lines[0].length, 3);
  EXPECT_EQ(box.lines[2].length, 0);
  EXPECT_EQ(box.lines[0].baseline, Pt(8));
  EXPECT_EQ(box.lines[1].baseline, Pt(20));
  EXPECT_EQ(box.lines[0].width, Pt(10));
}

// Four letters take 20 of the 22 pt and a fifth would reach 25, so the word splits 4 + 4. In the 1
// pt column no letter fits, yet a line must still take one, or composing could not advance.
TEST(Composer, WordWiderThanTheColumnBreaksWhereItStopsFitting) {
  const BoxLines box = One(TenPoint(u"abcdefgh"), Box(22, 100));
  ASSERT_EQ(box.lines.size(), 2u);
  EXPECT_EQ(box.lines[0].length, 4);
  const BoxLines tiny = One(TenPoint(u"abc"), Box(1, 100));
  EXPECT_EQ(tiny.lines.size(), 3u);  // at least one character per line
}

// Two visible letters take 10 pt and fit the 20 pt box; all ten would need 50 pt. In the tab case
// the letter ends at 5 pt, the tab runs on to the stop at 36, and the last letter ends at 41.
TEST(Composer, HiddenTextTakesNoWidthAndTabsStopEvery36Points) {
  Story s = TenPoint(u"aaaaaaaaaa");
  s.SetHidden(2, 10, true);
  EXPECT_EQ(One(s, Box(20, 100)).lines.size(), 1u);
  const BoxLines tab = One(TenPoint(u"a\tb"), Box(100, 100));
  EXPECT_EQ(tab.lines[0].width, Pt(41));
}

TEST(Composer, InsetsNarrowAndLowerTheColumn) {
  Frame f = Box(60, 40);
  // The insets run top, left, bottom, right: 60 - 5 - 5 leaves a 50 pt column, and the first
  // baseline moves down to 6 + 8 = 14.
  f.insets = {Pt(6), Pt(5), Pt(6), Pt(5)};
  const BoxLines box = One(TenPoint(u"aaaa bbbb cccc dddd"), f);
  ASSERT_EQ(box.lines.size(), 2u);
  EXPECT_EQ(box.lines[0].baseline, Pt(14));
  EXPECT_EQ(box.lines[0].left, Pt(5));
  EXPECT_EQ(box.fit, losrec::kRoomToSpare);  // 6 + 22 + 6 of 40
}

// Each box has room for one line. The first is full but does not report overflow, since the rest
// flows on. Offset 10, where the boxes meet, belongs to the second box, while the last box also
// holds the story's end, 19. Line indexes count within a box, and an offset outside it gives -1.
TEST(Composer, ChainCarriesTheRestIntoTheNextBox) {
  const Story s = TenPoint(u"aaaa bbbb cccc dddd");
  const auto boxes = Compose(s, {Box(50, 10, 1), Box(50, 10, 2)});
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].end, 10);
  EXPECT_EQ(boxes[0].fit, kFitNeither);
  EXPECT_FALSE(boxes[0].Holds(10));
  EXPECT_EQ(boxes[1].first, 10);
  EXPECT_EQ(boxes[1].fit, kFitNeither);
  EXPECT_TRUE(boxes[1].Holds(19));
  EXPECT_EQ(boxes[1].LineOf(19), 0);
  EXPECT_EQ(boxes[1].LineOf(9), -1);
}

// The step between baselines is the lower line's own height, here 2 × 12 = 24 pt. Adding the 16 pt
// ascent to the first line's 12 pt height would give 28, not the expected 32.
TEST(Composer, LargerSizeMakesTallerLines) {
  Story s = TenPoint(u"ab\rcd");
  s.SetSize(3, 5, IntToFixed(20));
  const BoxLines box = One(s, Box(100, 100));
  ASSERT_EQ(box.lines.size(), 2u);
  EXPECT_EQ(box.lines[1].baseline, Pt(8 + 24));
}

}  // namespace
