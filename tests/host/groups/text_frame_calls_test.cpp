// The text fields of box records (insets and the multiple-insets bit, columns, gutter, first baseline, vertical
// alignment, text angle and skew, text-path orientation and alignment) in every record layout, the composer laying
// text in them, undo restoring them; the classic delete and insert calls; the host commands the host carries out.
#include <string>

#include "host/groups/current_story.h"
#include "host/groups/host_commands.h"
#include "host/groups/undo_records.h"
#include "host_calls.h"
#include "sdk/calls/host_commands.h"
#include "sdk/calls/items.h"
#include "sdk/calls/story_text.h"

namespace {

using namespace hostcalls;

// Checks that the text fields of box records, the model's text frames and the composed lines
// agree. The record tests copy a box's record out, change it through a view that knows the host's
// field offsets, store it and dispose the copy, then read the result from the model or the
// composer. Other tests give the composer a story directly, or run classic text calls and menu
// commands and look at the story's text, sizes, selection and undo steps. Measures are
// fixed-point, made from points by Pt.
constexpr Fixed Pt(double v) { return Float64ToFixed(v); }

host::HostProfile Profile(HostVersion v) {
  host::HostProfile p;
  p.version = v;
  return p;
}

struct LayoutCase {
  HostVersion version;
  bool fullRecord;  // the layout holds every text field, not the insets alone
};

class TextFrameRecord : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextFrameRecord, FieldsComeFromTheLayoutFileAndAStoreChangesWhatTheComposerUses) {
  host::HostApp app{Profile(GetParam().version)};
  ASSERT_TRUE(Open(app, "textplus.json"));
  // Field offsets differ between hosts, so the view below needs the layout of the very host that
  // made the record.
  const BoxLayout& l = *app.profile().info().boxLayout;
  const auto multi = Item(app, "Multi");
  BOX* rec = Fn<xtxtbox::CopyBox>(app)(0, multi, 0);
  ASSERT_NE(rec, nullptr);
  // The view works on the record itself, so what is set through it is what StoreBox gets.
  BoxView view(*rec, l);
  EXPECT_EQ(view.insets(), (fixedrect{Pt(2), Pt(3), Pt(4), Pt(5)}));
  EXPECT_NE(view.wordAt(l.textFlags) & kMultipleInsetsBit, 0);
  EXPECT_EQ(view.byteAt(l.columns), 2);
  EXPECT_EQ(view.fixedAt(l.textAngle), Pt(15));
  // The host 2016 case skips these fields, as its record layout does not hold them.
  if (GetParam().fullRecord) {
    EXPECT_EQ(view.fixedAt(l.gutter), Pt(10));
    EXPECT_EQ(view.fixedAt(l.firstBaseline), Pt(20));
    EXPECT_EQ(view.byteAt(l.vertAlign), 1);
    EXPECT_EQ(view.fixedAt(l.textSkew), Pt(-10));
  }

  // One column, a single 6 pt inset and no multiple bit; a first baseline of 30 pt where the layout has one.
  view.setInsets({Pt(6), Pt(6), Pt(6), Pt(6)});
  // Clears the one bit and keeps the other flags. The cast is there because ~ and & work in int.
  view.setWordAt(l.textFlags, static_cast<uint16_t>(view.wordAt(l.textFlags) & ~kMultipleInsetsBit));
  view.setByteAt(l.columns, 1);
  if (GetParam().fullRecord) view.setFixedAt(l.firstBaseline, Pt(30));
  // The store must come before the dispose, since it reads the copied record.
  ASSERT_EQ(Fn<xtxtbox::StoreBox>(app)(rec, multi, 0, 1), 0);
  Fn<xtxtbox::DisposeBox>(app)(rec, 1);

  const host::model::TextFrame& frame = app.model().FindItem(multi)->frame;
  EXPECT_FALSE(frame.multiple_insets);
  EXPECT_EQ(frame.inset_left, Pt(6));
  const host::compose::BoxLines* lines = host::ComposedLinesOf(multi);
  ASSERT_NE(lines, nullptr);
  ASSERT_FALSE(lines->lines.empty());
  // The first baseline (20 pt from the file, 30 pt where the record holds it) is more than the 9.6 pt ascent.
  EXPECT_EQ(lines->lines[0].baseline, GetParam().fullRecord ? Pt(36) : Pt(26));
  EXPECT_EQ(lines->lines[0].left, Pt(6));
  EXPECT_EQ(app.liveObjects("box"), 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TextFrameRecord,
                         testing::Values(LayoutCase{HostVersion::k9, true}, LayoutCase{HostVersion::k8, true},
                                         LayoutCase{HostVersion::k10, true}, LayoutCase{HostVersion::k2016, false}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                           return std::string("host") + InfoFor(info.param.version).name;
                         });

TEST(TextFrame, ColumnsSplitTheInnerWidthAndTextPathsKeepTheirFlags) {
  host::HostApp app{Profile(HostVersion::k9)};
  ASSERT_TRUE(Open(app, "textplus.json"));
  const host::compose::BoxLines* lines = host::ComposedLinesOf(Item(app, "Multi"));
  ASSERT_NE(lines, nullptr);
  ASSERT_GE(lines->lines.size(), 1u);
  // 300 pt less insets 3 and 5 less a 10 pt gutter: two columns of 141 pt; the first baseline at 2 + 20 pt.
  EXPECT_EQ(lines->lines[0].left, Pt(3));
  EXPECT_EQ(lines->lines[0].baseline, Pt(22));

  BOX* rec = Fn<xtxtbox::CopyBox>(app)(0, Item(app, "Path"), 0);
  ASSERT_NE(rec, nullptr);
  BoxView view(*rec, kBoxLayoutHost9);
  // Plain byte offsets in the host 9 record, which is why this test is tied to that version.
  EXPECT_EQ(view.byteAt(446), 0);
  EXPECT_EQ(view.byteAt(447), 1);
  EXPECT_EQ(view.byteAt(448), 1);
  Fn<xtxtbox::DisposeBox>(app)(rec, 1);
}

// Needs no host: a story and one frame go straight to the composer.
TEST(TextFrame, ColumnsFillOneAfterTheOther) {
  host::model::Story s;
  // The returns make three paragraphs of one line each, one more than a column holds.
  s.Reset(u"aaaa\rbbbb\rcccc");
  s.SetSize(0, s.length(), IntToFixed(10));
  host::compose::Frame f;
  f.box = 1;
  f.width = Pt(110);
  f.height = Pt(24);  // two 12 pt lines a column
  f.columns = 2;
  f.gutter = Pt(10);
  const host::compose::BoxLines box = host::compose::Compose(s, {f}).front();
  ASSERT_EQ(box.lines.size(), 3u);
  EXPECT_EQ(box.lines[1].left, 0);
  // The 110 pt width less the 10 pt gutter leaves two columns of 50 pt, so the second starts at 50
  // + 10 = 60 pt.
  EXPECT_EQ(box.lines[2].left, Pt(60));
  // The third line starts again at the top of its column: its baseline is the ascent of 10 pt
  // text, 8 pt.
  EXPECT_EQ(box.lines[2].baseline, Pt(8));
  // The box ends where the story does, so no text is left over.
  EXPECT_EQ(box.end, s.length());
}

TEST(TextFrame, UndoRestoresTheFields) {
  host::HostApp app{Profile(HostVersion::k9)};
  ASSERT_TRUE(Open(app, "textplus.json"));
  const auto single = Item(app, "Single");
  // 1 opens a batch and 0 closes it. The store between them becomes a step that the single undo
  // below takes back whole.
  Fn<xtundo::UndoBatch>(app)(1);
  BOX* rec = Fn<xtxtbox::CopyBox>(app)(0, single, 0);
  ASSERT_NE(rec, nullptr);
  BoxView(*rec, kBoxLayoutHost9).setInsets({Pt(9), Pt(9), Pt(9), Pt(9)});
  Fn<xtxtbox::StoreBox>(app)(rec, single, 0, 1);
  Fn<xtxtbox::DisposeBox>(app)(rec, 1);
  Fn<xtundo::UndoBatch>(app)(0);
  EXPECT_EQ(app.model().FindItem(single)->frame.inset_top, Pt(9));
  ASSERT_TRUE(host::UndoLastStep(app.model()));
  EXPECT_EQ(app.model().FindItem(single)->frame.inset_top, Pt(1));
}

TEST(ClassicTextCalls, DeleteThenInsertKeepsTheCharactersAttributes) {
  host::HostApp app{Profile(HostVersion::k9)};
  ASSERT_TRUE(Open(app, "textplus.json"));
  host::model::Story& story = *app.model().StoryOf(Item(app, "Single"));
  // Removes the one character from 4 to 5, the c of "cat"; the insert below puts a capital in its
  // place.
  ASSERT_EQ(Fn<xtgetsettext::DeleteTextClassic>(app)(4, 5, 0, 0, 0), 0);
  const char16_t c = u'C';
  ASSERT_EQ(Fn<xttext::InsertTextClassic>(app)(4, 1, &c, 0), 0);
  EXPECT_EQ(story.text.substr(0, 8), u"the Cat.");
  // The insert call is given no size, so the 14 pt must come from the story itself.
  EXPECT_EQ(story.SizeAt(4), IntToFixed(14));
  // Inserting at the length would append; one further is outside the text and answers -50.
  EXPECT_EQ(Fn<xttext::InsertTextClassic>(app)(story.length() + 1, 1, &c, 0), -50);
}

struct CaseCommand {
  // The menu id is in the high 16 bits and the item in the low 16: menu 220, item 5651 is 220 *
  // 65536 + 5651 = 14423571.
  int32_t command;
  const char16_t* after;
};

class CarriedCaseCommand : public ::testing::TestWithParam<CaseCommand> {};

TEST_P(CarriedCaseCommand, ChangesTheSelectionOnlyAndKeepsItsAttributes) {
  host::HostApp app{Profile(HostVersion::k9)};
  ASSERT_TRUE(Open(app, "textplus.json"));
  host::model::Story& story = *app.model().StoryOf(Item(app, "Single"));
  // Twenty characters; "the " before them and ".world" after them must come through unchanged.
  story.Select(4, 24);  // "cat. the dog.  HELLO"
  Fn<xtapplication::RunMenuCommand>(app)(GetParam().command);
  EXPECT_EQ(story.text, GetParam().after);
  EXPECT_EQ(story.SizeAt(4), IntToFixed(14));
  EXPECT_EQ(story.sel_start, 4);
  EXPECT_EQ(story.sel_end, 24);
  // The command changes several words but counts as one undo step.
  EXPECT_EQ(host::UndoStepCount(app.model()), 1);
}

// The three items give upper case, lower case and capitalised words. The last also lowers the rest
// of each word, so HELLO becomes Hello.
INSTANTIATE_TEST_SUITE_P(Commands, CarriedCaseCommand,
                         testing::Values(CaseCommand{(220 << 16) + 5651, u"the CAT. THE DOG.  HELLO.world"},
                                         CaseCommand{(220 << 16) + 5652, u"the cat. the dog.  hello.world"},
                                         CaseCommand{(220 << 16) + 5653, u"the Cat. The Dog.  Hello.world"}));

TEST(CarriedCommands, ACaseCommandAtACaretChangesNothing) {
  host::HostApp app{Profile(HostVersion::k9)};
  ASSERT_TRUE(Open(app, "textplus.json"));
  host::model::Story& story = *app.model().StoryOf(Item(app, "Single"));
  const std::u16string before = story.text;
  // Equal start and end make a caret, with no characters to change.
  story.Select(4, 4);
  Fn<xtapplication::RunMenuCommand>(app)((220 << 16) + 5651);
  EXPECT_EQ(story.text, before);
  // A command that changes nothing must not leave an empty step for the user to undo.
  EXPECT_EQ(host::UndoStepCount(app.model()), 0);
}

}  // namespace
