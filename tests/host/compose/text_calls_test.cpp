// The text calls of the simulated host over the composer: line lists, the text engine, selection and edits,
// visible offsets, case mapping and undo records.
#include <gtest/gtest.h>

#include <tuple>

#include "host/compose/composer.h"
#include "host/groups/host_handles.h"
#include "host/groups/text_handles.h"
#include "host/groups/undo_records.h"
#include "sdk/byte_record.h"
#include "sdk/calls/host_commands.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/story_text.h"
#include "tests/host/groups/host_calls.h"

namespace {

using namespace hostcalls;

// Bounds read top, left, bottom, right, so both boxes are 60 pt wide and 30 pt high. "Body" is
// selected because the selection and deletion calls below name no box and act on the selected
// one's story.
constexpr const char* kLayout = R"({"format": "tallisk-layout", "version": 1, "project": "P", "layouts": [
  {"name": "L", "page": {"width": 600, "height": 800}, "spreads": [{"pages": 1, "items": [
    {"kind": "text", "name": "Body", "bounds": [100, 100, 130, 160], "text": "aaaa bbbb cccc dddd"},
    {"kind": "empty", "name": "Empty", "bounds": [300, 100, 330, 160]}]}],
   "selection": ["Body"]}]})";

class TextCalls : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenText(app, kLayout));
    body = Item(app, "Body");
    // Covers all 19 characters, so the line positions and fit values below can be worked out from
    // 10 pt text.
    app.model().StoryOf(body)->SetSize(0, 19, IntToFixed(10));
  }

  // The box's line list: the records and the first offset.
  std::vector<uint8_t> Lines(host::model::BoxId box, int32_t* first = nullptr) {
    // The handle starts empty and the call fills it. Its bytes are copied out before it is
    // disposed, so callers have nothing to release.
    XTHandle h = Fn<xtmemory::NewHandle>(app)(0);
    int32_t f = -1;
    fixedpoint origin{};
    const boxid b = box;
    EXPECT_EQ(Fn<xtgetsettext::GetLineList>(app)(&b, &f, 0, &origin, h), 0);
    std::vector<uint8_t> bytes = h->bytes;
    Fn<xtmemory::DisposeHandle>(app)(h);
    if (first != nullptr) *first = f;
    return bytes;
  }
  // The fit value sits in the end record, the last one, so its offset is counted from the back.
  // With three records it reads at 2 × kSize + kFit. The list must hold at least one record, or
  // the unsigned subtraction wraps round.
  static int32_t Fit(const std::vector<uint8_t>& lines) {
    return byterec::Load<int32_t>(lines.data(), lines.size() - losrec::kSize + losrec::kFit);
  }

  host::HostApp app{host::HostProfile{}};
  host::model::BoxId body = 0;
};

// The 60 × 30 pt box holds two 10-pt lines of a 60 pt column.
TEST_F(TextCalls, LineListEndsWithTheBoxEndAndItsFitValue) {
  // Two line records and the end record make three. "aaaa bbbb " takes 45 pt and "cccc" would end
  // at 65, past the 60 pt column, so line two starts at 10. Two lines need 22 of the 30 pt, which
  // leaves room to spare.
  int32_t first = -1;
  const auto lines = Lines(body, &first);
  ASSERT_EQ(lines.size(), 3u * losrec::kSize);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(byterec::Load<int32_t>(lines.data(), losrec::kSize + losrec::kOffset), 10);
  EXPECT_EQ(byterec::Load<int32_t>(lines.data(), 2 * losrec::kSize + losrec::kOffset), 19);
  EXPECT_EQ(byterec::Load<int32_t>(lines.data(), losrec::kBaseline), IntToFixed(8));
  EXPECT_EQ(Fit(lines), losrec::kRoomToSpare);
}

TEST_F(TextCalls, UnchangedStoryIsNotComposedAgainAndChangesAre) {
  // This first call may compose, so the count is taken after it. The two repeats must then leave
  // the count as it was.
  Lines(body);
  const uint64_t before = host::compose::CompositionCount();
  Lines(body);
  Lines(body);
  EXPECT_EQ(host::compose::CompositionCount(), before);

  // At 25 pt each word gets a line of its own. Two lines need 22 pt and a third would need 34 of
  // the 30 available, so the list is two lines plus the end record, with overflow.
  fixedrect narrower = app.model().FindItem(body)->bounds;
  narrower.right = narrower.left + IntToFixed(25);
  ASSERT_TRUE(app.model().SetBounds(body, narrower));
  const auto rewrapped = Lines(body);
  EXPECT_EQ(host::compose::CompositionCount(), before + 1);
  EXPECT_EQ(rewrapped.size(), 3u * losrec::kSize);  // two of four lines fit
  EXPECT_EQ(Fit(rewrapped), losrec::kOverflow);

  // Erasing 15 characters leaves "dddd": one line and the end record. The edit goes straight to
  // the story, not through a host call, and must still cause one new composition.
  app.model().StoryOf(body)->Erase(0, 15);
  EXPECT_EQ(Lines(body).size(), 2u * losrec::kSize);
  EXPECT_EQ(host::compose::CompositionCount(), before + 2);
}

TEST_F(TextCalls, LineListOfABoxWithoutTextIsRefused) {
  XTHandle h = Fn<xtmemory::NewHandle>(app)(0);
  const boxid b = Item(app, "Empty");
  // The first offset and the origin are passed as null here. The refusal leaves the handle with
  // the test, which disposes of it.
  EXPECT_NE(Fn<xtgetsettext::GetLineList>(app)(&b, nullptr, 0, nullptr, h), 0);
  Fn<xtmemory::DisposeHandle>(app)(h);
}

TEST_F(TextCalls, TextEngineCountsComposedLinesPlusOne) {
  XTTextEngine engine = Fn<xtxte::GetTextEngine>(app)(body);
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(Fn<xtxte::LineCount>(app)(engine), 3);
  EXPECT_EQ(Fn<xtxte::LineValue>(app)(engine, 1), 10);
  EXPECT_GE(Fn<xtxte::LineValue>(app)(engine, 2), 0x70000000);
  EXPECT_EQ(Fn<xtxte::LineOfOffset>(app)(engine, 10), 1);  // a line's first offset is on that line
  EXPECT_EQ(Fn<xtxte::LineOfOffset>(app)(engine, 19), 1);  // the box's end: its last line
  EXPECT_EQ(Fn<xtxte::LineOfOffset>(app)(engine, 20), -1);
  EXPECT_EQ(Fn<xtxte::HoldsOffset>(app)(engine, 19), 1);
  EXPECT_EQ(Fn<xtxte::GetTextEngine>(app)(Item(app, "Empty")), nullptr);
}

TEST_F(TextCalls, DeleteThenInsertKeepsTheDeletedCharactersSize) {
  host::model::Story& story = *app.model().StoryOf(body);
  // Just the first character gets 20 pt, so after its deletion the character now at 0 is a 10 pt
  // one. The inserted 'A' can then get 20 pt only from what the deletion remembered.
  story.SetSize(0, 1, IntToFixed(20));
  XTTextHandle text = nullptr;
  ASSERT_EQ(Fn<xtgetsettext::GetSelection>(app)(body, &text, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(Fn<xtgetsettext::DeleteText>(app)(0, 1, 0, 0), 0);
  const char16_t a = u'A';
  ASSERT_EQ(Fn<xttext::InsertText>(app)(text, 0, 1, &a, 0), 0);
  EXPECT_EQ(story.text.substr(0, 2), u"Aa");
  EXPECT_EQ(story.SizeAt(0), IntToFixed(20));
  // The unit before offset 2 is the 10 pt 'a' at 1. The size kept from the deletion is not used a
  // second time.
  ASSERT_EQ(Fn<xttext::InsertText>(app)(text, 2, 1, &a, 0), 0);  // a plain insertion takes the unit before
  EXPECT_EQ(story.SizeAt(2), IntToFixed(10));
  EXPECT_EQ(Fn<xttext::GetTextChar>(app)(text, 0, 1), u'A');
  EXPECT_EQ(Fn<xttext::GetTextChar>(app)(text, 99, 1), 0);
}

TEST_F(TextCalls, SelectionIsKeptPerStory) {
  // The range is set without naming a box and read back through the box id, which shows that it is
  // stored with the selected box's story. Outputs passed as null are skipped.
  ASSERT_EQ(Fn<xtgetsettext::SetSelection>(app)(5, 9, 1), 0);
  int32_t s = -1, e = -1, length = -1;
  ASSERT_EQ(Fn<xtgetsettext::GetSelection>(app)(body, nullptr, &s, &e, &length), 0);
  EXPECT_EQ(s, 5);
  EXPECT_EQ(e, 9);
  EXPECT_EQ(length, 19);
  ASSERT_EQ(Fn<xtgetsettext::SetSelection>(app)(10, 99, 1), 0);  // clamped to the story
  Fn<xtgetsettext::GetSelection>(app)(body, nullptr, &s, &e, nullptr);
  EXPECT_EQ(e, 19);
}

// The per-character calls keep the story they found in the handle; a story that went must not be answered from it.
TEST_F(TextCalls, HandleOfAStoryThatWentAnswersNothing) {
  // One handle serves the whole test. The first two reads make the calls find the story through
  // it, so the later answers show whether a kept story is dropped once it goes.
  XTTextHandle text = host::TextHandleOfBox(body);
  EXPECT_EQ(Fn<xttext::GetTextChar>(app)(text, 0, 1), u'a');
  EXPECT_EQ(Fn<xthidden::FirstVisibleOffset>(app)(text, 0, 1, 31), 0);
  app.model().StoryOf(body)->Insert(0, u"Z");  // an edit keeps the story: still answered
  EXPECT_EQ(Fn<xttext::GetTextChar>(app)(text, 0, 1), u'Z');
  // Turning the box into a picture box takes its story away while the handle stays. The answers
  // then become 0 for a character and -1 for an offset.
  ASSERT_TRUE(app.model().SetContent(body, host::model::Content::kPicture));
  EXPECT_EQ(Fn<xttext::GetTextChar>(app)(text, 0, 1), 0);
  EXPECT_EQ(Fn<xthidden::FirstVisibleOffset>(app)(text, 0, 1, 31), -1);
}

// Offsets 5 to 14 stay visible. FirstVisibleOffset may answer the offset it starts from, while
// GetVisibleOffset moves off it: forward from 14 it passes 15 to 18 and lands on the story's end,
// 19; backward from 7 it gives 6.
TEST_F(TextCalls, VisibleOffsetsPassOverHiddenText) {
  host::model::Story& story = *app.model().StoryOf(body);
  story.SetHidden(0, 5, true);
  story.SetHidden(15, 19, true);
  XTTextHandle text = host::TextHandleOfBox(body);
  EXPECT_EQ(Fn<xthidden::FirstVisibleOffset>(app)(text, 0, 1, 31), 5);
  EXPECT_EQ(Fn<xthidden::FirstVisibleOffset>(app)(text, 15, 1, 31), 19);
  int32_t out = -1;
  Fn<xthidden::GetVisibleOffset>(app)(text, 14, 1, 0, &out);
  EXPECT_EQ(out, 19);
  out = -1;
  Fn<xthidden::GetVisibleOffset>(app)(text, 5, 0, 0, &out);
  EXPECT_EQ(out, -1);  // all before is hidden: left alone
  Fn<xthidden::GetVisibleOffset>(app)(text, 7, 0, 0, &out);
  EXPECT_EQ(out, 6);
}

// The two kinds of call signal opposite ways: MayRaise and MayLower answer 1 for yes, while
// UpperCaseOf and LowerCaseOf return 0 on success and write the mapped character. U+00E9 maps to
// U+00C9; 'x' is already lower case, so LowerCaseOf returns nonzero.
TEST_F(TextCalls, CaseMappingAnswersOnlyForCharactersWithAnotherForm) {
  EXPECT_EQ(Fn<xunicodeprop::MayRaise>(app, compgroup::kUnicodeProp)(u'a'), 1);
  EXPECT_EQ(Fn<xunicodeprop::MayRaise>(app, compgroup::kUnicodeProp)(u'A'), 0);
  EXPECT_EQ(Fn<xunicodeprop::MayLower>(app, compgroup::kUnicodeProp)(u'1'), 0);
  uint32_t v = 0;
  EXPECT_EQ(Fn<xttext::UpperCaseOf>(app)(u'\u00E9', &v), 0);
  EXPECT_EQ(v, 0xC9u);
  EXPECT_NE(Fn<xttext::LowerCaseOf>(app)(u'x', &v), 0);
}

TEST_F(TextCalls, NestedUndoRecordsMakeOneStepThatUndoRestores) {
  const auto begin = Fn<xtundo::BeginUndoRecord>(app);
  const auto end = Fn<xtundo::EndUndoRecord>(app);
  ASSERT_EQ(begin(8, 0), 0);
  ASSERT_EQ(begin(6, 0), 0);
  Fn<xtgetsettext::DeleteText>(app)(0, 5, 0, 0);
  // Closes the inner record only. The outer one stays open, so the change of bounds that follows
  // joins the deletion in a single step, and one undo restores both.
  end();
  const fixedrect was = app.model().FindItem(body)->bounds;
  fixedrect grown = was;
  grown.bottom += IntToFixed(12);
  app.model().SetBounds(body, grown);
  end();
  EXPECT_EQ(host::UndoStepCount(app.model()), 1);
  EXPECT_EQ(host::OpenUndoDepth(app.model()), 0);

  ASSERT_TRUE(host::UndoLastStep(app.model()));
  EXPECT_EQ(app.model().StoryOf(body)->text, u"aaaa bbbb cccc dddd");
  EXPECT_EQ(app.model().FindItem(body)->bounds, was);
  EXPECT_FALSE(host::UndoLastStep(app.model()));
}

TEST_F(TextCalls, RecordThatChangesNothingLeavesNoStep) {
  Fn<xtundo::UndoBatch>(app)(1);
  Fn<xtundo::UndoBatch>(app)(0);
  EXPECT_EQ(host::UndoStepCount(app.model()), 0);
  EXPECT_NE(Fn<xtundo::EndUndoRecord>(app)(), 0);  // nothing open
}

// 2962 names the last step by its kind and number; 2961 drops exactly that step and keeps the change it made;
// zeros are ignored, and a step already gone is refused.
TEST_F(TextCalls, TheLastUndoStepCanBeNamedAndDiscarded) {
  const auto begin = Fn<xtundo::BeginUndoRecord>(app);
  const auto end = Fn<xtundo::EndUndoRecord>(app);
  const auto get = Fn<xtundo::GetUndoRecord>(app);
  const auto discard = Fn<xtundo::DiscardUndoRecord>(app);
  int16_t a = -1, b = -1;
  int32_t c = -1;
  // With no step to name, the call fails but still overwrites the -1 values with zeros, which the
  // discard call below accepts.
  EXPECT_NE(get(&a, &b, &c), 0);
  EXPECT_EQ(std::tuple(a, b, c), std::tuple(int16_t{0}, int16_t{0}, 0));
  EXPECT_EQ(discard(0, 0, 0), 0);
  begin(7, 0);
  Fn<xtgetsettext::DeleteText>(app)(0, 5, 0, 0);
  end();
  begin(6, 0);
  Fn<xtgetsettext::DeleteText>(app)(0, 5, 0, 0);
  end();
  ASSERT_EQ(get(&a, &b, &c), 0);
  EXPECT_EQ(a, 6);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(discard(a, b, c), 0);
  // Both deletions stand after the discard: what goes is the record of the second, not its effect.
  EXPECT_EQ(app.model().StoryOf(body)->text, u"cccc dddd");
  EXPECT_EQ(host::UndoStepCount(app.model()), 1);
  EXPECT_NE(discard(a, b, c), 0);
  ASSERT_EQ(get(&a, &b, &c), 0);
  EXPECT_EQ(a, 7);
  // Undoing the remaining step returns the story to its state before that step, so the second
  // deletion is reversed as well. Putting back just the step's own five characters would give
  // "aaaa cccc dddd".
  ASSERT_TRUE(host::UndoLastStep(app.model()));
  EXPECT_EQ(app.model().StoryOf(body)->text, u"aaaa bbbb cccc dddd");
}

}  // namespace
