// Text counts, case changes, text tools and insertions of the Text tab, run by the linked modern code against the
// in-process host.
#include <gtest/gtest.h>

#include "host/compose/composer.h"
#include "host/groups/current_story.h"
#include "host/groups/undo_records.h"
#include "host/model/text_utf.h"
#include "modern/CaseChanges.h"
#include "modern/DocStatus.h"
#include "modern/TalliskText.h"
#include "modern/TextCounts.h"
#include "modern/TextTools.h"
#include "platform/Record.h"
#include "platform/Reset.h"
#include "platform/cocoa/Geometry.h"
#include "platform/cocoa/NumberFormatter.h"
#include "platform/cocoa/UserName.h"
#include "sdk/box_record.h"
#include "sdk/byte_record.h"
#include "sdk/calls/items.h"
#include "sdk/glue/xtglue.h"
#include "sdk/host_version.h"
#include "tests/modern/status_host.h"

namespace {

using statustest::BoundHost;

// Runs the text functions of the tab on a document whose three "Chain" boxes are linked into one
// story. Pick selects a box and a range and then calls GetDocStatus, which fills the shared
// G_DOCSTATUS; the tests pass its curBox, docID or projectID to the function under test and
// compare the story, the selection or the returned counts. Table-driven fixtures derive from this
// one for counts, case changes, doubled characters and guides. A further one adds a palette window
// with the tab's controls, for the functions that open a sheet.
class TextTab : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.open("text.json"));
    ASSERT_TRUE(h.model().LinkTextBoxes(h.item("Chain 1"), h.item("Chain 2")));
    // Names "Chain 1" again, yet "Chain 3" comes after "Chain 2": the second link extends the
    // chain instead of replacing the first.
    ASSERT_TRUE(h.model().LinkTextBoxes(h.item("Chain 1"), h.item("Chain 3")));
    h.tool(1);
  }

  // The order matters: box first, then the range in its story, then the status, which is gathered
  // from both. Start and end are offsets with the end excluded, and start equal to end is a caret.
  // The story is returned so that a test can change or read it afterwards.
  host::model::Story& Pick(const std::string& name, int32_t start, int32_t end) {
    h.select(name);
    host::model::Story& story = *h.model().StoryOf(h.item(name));
    story.Select(start, end);
    GetDocStatus();
    return story;
  }

  BoundHost h;
};

// One row of the count table. The type picks the scope: 0 the selection, 1 the box, 2 the whole
// story. The name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
struct CountCase {
  const char* name;
  const char* box;
  int32_t start, end;
  int64_t type;
  bool spaces, returns;
  // An equal pair hides nothing. These two stand before the expected counts, so a row has to write
  // them out, as 0, 0, to reach the counts.
  int32_t hideFrom = 0, hideTo = 0;
  TextCount characters, words, paragraphs, lines;
};

class Counts : public TextTab, public testing::WithParamInterface<CountCase> {};

// Example "hidden_inside": of the 14 units, hiding 5 to 8 removes "two" and leaves 11; the return
// is not counted, which gives 10 characters, and the words left are "one" and "three". With the
// unknown scope 7, characters, words and paragraphs are still counted but the lines stay 0.
TEST_P(Counts, CountRecord) {
  const CountCase& c = GetParam();
  host::model::Story& story = Pick(c.box, c.start, c.end);
  if (c.hideTo > c.hideFrom) story.SetHidden(c.hideFrom, c.hideTo, true);
  const TextCountRecord r = CountText(G_DOCSTATUS.curBox, {c.type, c.spaces, c.returns});
  EXPECT_EQ(r.characters, c.characters);
  EXPECT_EQ(r.words, c.words);
  EXPECT_EQ(r.paragraphs, c.paragraphs);
  EXPECT_EQ(r.lines, c.lines);
}

// "Sample" is "one  two", a return and "three" (14 units, two composed lines); the chain's 39 characters lie in
// two lines of "Chain 1", one of "Chain 2" and one of "Chain 3".
INSTANTIATE_TEST_SUITE_P(
    Cases, Counts,
    testing::Values(CountCase{"spaces_not_returns", "Sample", 0, 14, 0, true, false, 0, 0, 13, 3, 2, 2},
                    CountCase{"no_spaces", "Sample", 0, 14, 0, false, false, 0, 0, 11, 3, 2, 2},
                    CountCase{"spaces_and_returns", "Sample", 0, 14, 0, true, true, 0, 0, 14, 3, 2, 2},
                    // Ends at the next line's first offset, which the host places on that line.
                    CountCase{"ending_in_a_return", "Sample", 0, 9, 0, true, false, 0, 0, 8, 2, 1, 2},
                    CountCase{"tab_joins", "Tabbed", 0, 3, 0, true, false, 0, 0, 3, 1, 1, 1},
                    CountCase{"caret", "Sample", 4, 4, 0, true, false, 0, 0, 0, 0, 0, 0},
                    CountCase{"hidden_inside", "Sample", 0, 14, 0, true, false, 5, 8, 10, 2, 2, 2},
                    CountCase{"hidden_to_the_end", "Sample", 0, 14, 0, true, false, 9, 14, 8, 2, 1, 2},
                    CountCase{"box_scope", "Sample", 2, 2, 1, true, false, 0, 0, 13, 3, 2, 2},
                    CountCase{"story_scope", "Sample", 0, 0, 2, false, false, 0, 0, 11, 3, 2, 2},
                    CountCase{"chain_story", "Chain 1", 0, 0, 2, true, false, 0, 0, 39, 8, 1, 4},
                    CountCase{"chain_first_box", "Chain 1", 0, 0, 1, true, false, 0, 0, 20, 4, 1, 2},
                    CountCase{"chain_selection_across", "Chain 1", 5, 35, 0, true, false, 0, 0, 30, 6, 1, 4},
                    CountCase{"unknown_scope", "Sample", 0, 14, 7, true, false, 0, 0, 13, 3, 2, 0}),
    [](const auto& info) { return info.param.name; });

// Scope 1 takes its range from the box's line list. When that list holds no line the range is
// empty, and the count must be 0 rather than that of the whole story. The bounds change after
// Pick, so the count has to work from the new composition.
TEST_F(TextTab, BoxHoldingNoLineGivesAnEmptyBoxRange) {
  Pick("Sample", 0, 0);
  fixedrect tiny = h.model().FindItem(h.item("Sample"))->bounds;
  tiny.bottom = tiny.top + IntToFixed(5);  // no line fits: the list holds only its end record, at offset 0
  ASSERT_TRUE(h.model().SetBounds(h.item("Sample"), tiny));
  const TextCountRecord r = CountText(G_DOCSTATUS.curBox, {1, true, false});
  EXPECT_EQ(r.characters, 0);
  EXPECT_EQ(r.lines, 0);
}

// One row of the case table. The input is UTF-8 and the expected text UTF-16; a newline in the
// input appears as a return in the result.
struct CaseCase {
  const char* name;
  const char* text;
  int32_t start, end;  // -1: the whole story
  CaseType type;
  const char16_t* expected;
};

class Cases : public TextTab, public testing::WithParamInterface<CaseCase> {};

// In "mid_sentence_start_stays_lower" the selection begins at "CAT", but the text before it is
// looked at too, so the C does not count as a sentence start and becomes lower case. The row with
// type 9 must leave the text alone.
TEST_P(Cases, ChangesTheSelection) {
  const CaseCase& c = GetParam();
  ASSERT_TRUE(h.model().SetText(h.item("Sentences"), host::model::Utf8ToUtf16(c.text).value()));
  host::model::Story& story = Pick("Sentences", 0, 0);
  // The end is worked out here because -1 stands for the length of the text just set, not of the
  // one the document was opened with.
  story.Select(c.start, c.end < 0 ? story.length() : c.end);
  ChangeCaseOfSelection(G_DOCSTATUS.curBox, static_cast<int64_t>(c.type));
  EXPECT_EQ(story.text, std::u16string(c.expected));
  EXPECT_EQ(story.sel_start, c.start);
  // No undo group may stay open, also in the row where nothing changes; an open group would
  // swallow later edits.
  EXPECT_EQ(host::OpenUndoDepth(h.model()), 0);
}

// The sentence rows fix what starts a sentence: a full stop needs a space after it ("a.b" gives
// "A.b"), a question mark does not count ("Ok? yes"), and neither does a word after leading
// spaces. In title case a word starts after a space, tab or return, but not after a hyphen or an
// apostrophe.
INSTANTIATE_TEST_SUITE_P(
    Table, Cases,
    testing::Values(CaseCase{"sentence", "the cat. THE DOG\nsleeps", 0, -1, CaseType::kSentence,
                             u"The cat. The dog\rSleeps"},
                    CaseCase{"title", "the cat. THE DOG\nsleeps", 0, -1, CaseType::kTitle, u"The Cat. The Dog\rSleeps"},
                    CaseCase{"upper", "the cat\u00e9", 0, -1, CaseType::kUpper, u"THE CAT\u00c9"},
                    CaseCase{"lower", "THE Cat", 0, -1, CaseType::kLower, u"the cat"},
                    CaseCase{"mid_sentence_start_stays_lower", "the CAT sat", 4, 11, CaseType::kSentence,
                             u"the cat sat"},
                    CaseCase{"no_space_after_stop", "a.b", 0, -1, CaseType::kSentence, u"A.b"},
                    CaseCase{"question_sign", "ok? Yes", 0, -1, CaseType::kSentence, u"Ok? yes"},
                    CaseCase{"leading_spaces", "  Word", 0, -1, CaseType::kSentence, u"  word"},
                    CaseCase{"title_after_hyphen_and_apostrophe", "IT'S WELL-KNOWN\tok", 0, -1, CaseType::kTitle,
                             u"It's Well-known\tOk"},
                    CaseCase{"selection_to_the_end", "the end", 4, -1, CaseType::kUpper, u"the END"},
                    CaseCase{"other_type_changes_nothing", "the end", 0, -1, static_cast<CaseType>(9), u"the end"}),
    [](const auto& info) { return info.param.name; });

// The w follows a hidden x directly. If hidden characters counted as the text before it, the w
// would seem to be inside a word and stay lower case.
TEST_F(TextTab, TitleCaseRaisesTheFirstVisibleLetterAfterHiddenText) {
  ASSERT_TRUE(h.model().SetText(h.item("Sentences"), u"xxxxxword"));
  host::model::Story& story = Pick("Sentences", 5, 9);
  story.SetHidden(0, 5, true);
  ChangeCaseOfSelection(G_DOCSTATUS.curBox, static_cast<int64_t>(CaseType::kTitle));
  EXPECT_EQ(story.text, u"xxxxxWord");
}

TEST_F(TextTab, OnlyCharactersThatChangeAreRewritten) {
  ASSERT_TRUE(h.model().SetText(h.item("Sentences"), u"AbC"));
  host::model::Story& story = Pick("Sentences", 0, 3);
  story.SetSize(0, 1, IntToFixed(30));
  // Read after SetSize, so that the difference covers the case change alone.
  const uint64_t before = story.revision;
  ChangeCaseOfSelection(G_DOCSTATUS.curBox, static_cast<int64_t>(CaseType::kUpper));
  EXPECT_EQ(story.text, u"ABC");
  EXPECT_EQ(story.revision - before, 2u);  // one delete and one insert, for "b"
  // The A is already upper case and must not be replaced, so its own 30-pt size is still there.
  EXPECT_EQ(story.SizeAt(0), IntToFixed(30));
}

TEST_F(TextTab, OneUndoRevertsTheWholeCaseChange) {
  host::model::Story& story = Pick("Sentences", 0, 0);
  const std::u16string was = story.text;
  story.Select(0, story.length());
  // Each changed letter is a separate edit of the story, so a count that rises by exactly one
  // shows that the edits are grouped.
  const int steps = host::UndoStepCount(h.model());
  ChangeCaseOfSelection(G_DOCSTATUS.curBox, static_cast<int64_t>(CaseType::kUpper));
  EXPECT_EQ(host::UndoStepCount(h.model()), steps + 1);
  ASSERT_TRUE(host::UndoLastStep(h.model()));
  EXPECT_EQ(story.text, was);
}

struct DoublesCase {
  const char* name;
  const char16_t* text;
  int32_t start, end;
  char16_t doubled;
  int32_t hideFrom, hideTo;
  const char16_t* expected;
};

class Doubles : public TextTab, public testing::WithParamInterface<DoublesCase> {};

// Pairs do not overlap, so a run of n leaves n/2 rounded up: four spaces leave two, five leave
// three. Both characters of a pair must lie in the selection; in
// "pair_across_the_selection_end_stays" the range 0 to 2 holds just the first return, so nothing
// goes.
TEST_P(Doubles, RemovesTheSecondOfEachPair) {
  const DoublesCase& c = GetParam();
  ASSERT_TRUE(h.model().SetText(h.item("Sentences"), c.text));
  host::model::Story& story = Pick("Sentences", 0, 0);
  if (c.hideTo > c.hideFrom) story.SetHidden(c.hideFrom, c.hideTo, true);
  story.Select(c.start, c.end < 0 ? story.length() : c.end);
  const int32_t length = story.length();
  RemoveDoubles(G_DOCSTATUS.curBox, c.doubled);
  EXPECT_EQ(story.text, std::u16string(c.expected));
  EXPECT_EQ(story.sel_start, c.start);
  // The selection's end moves back by the number of characters removed. For "a    b" the length
  // falls from 6 to 4, so an end of 6 becomes 4.
  EXPECT_EQ(story.sel_end, (c.end < 0 ? length : c.end) - (length - story.length()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Doubles,
    testing::Values(DoublesCase{"four_spaces_leave_two", u"a    b", 0, -1, u' ', 0, 0, u"a  b"},
                    DoublesCase{"two_spaces_leave_one", u"a  b", 0, -1, u' ', 0, 0, u"a b"},
                    DoublesCase{"three_leave_two", u"a\t\t\tb", 0, -1, u'\t', 0, 0, u"a\t\tb"},
                    DoublesCase{"five_leave_three", u"a     b", 0, -1, u' ', 0, 0, u"a   b"},
                    DoublesCase{"pair_across_the_selection_end_stays", u"a\r\rb", 0, 2, u'\r', 0, 0, u"a\r\rb"},
                    DoublesCase{"hidden_second_is_removed", u"a  b", 0, -1, u' ', 2, 3, u"a b"},
                    DoublesCase{"selection_to_the_story_end", u"ab  ", 0, -1, u' ', 0, 0, u"ab "}),
    [](const auto& info) { return info.param.name; });

// The reset puts the clock at its start, which makes the date predictable. "January 1, 1970" has
// 15 characters, so the selection that began at 4 ends at 19, and the next insertion would replace
// the date.
TEST_F(TextTab, InsertedDateReplacesAndStaysSelected) {
  platform::Reset();
  host::model::Story& story = Pick("Sentences", 4, 7);
  InsertAtSelection(G_DOCSTATUS.curBox, InsertionText(0));
  EXPECT_EQ(story.text, u"the January 1, 1970. THE DOG\rsleeps");
  EXPECT_EQ(story.sel_start, 4);
  EXPECT_EQ(story.sel_end, 19);
  EXPECT_EQ(InsertionText(3), "Words");
  platform::Reset();
}

// An empty text must not delete the selected "cat"; the selection just closes to a caret at its
// start.
TEST_F(TextTab, EmptyInsertionLeavesACaretAndTheText) {
  host::model::Story& story = Pick("Sentences", 4, 7);
  const std::u16string was = story.text;
  InsertAtSelection(G_DOCSTATUS.curBox, InsertionText(2));
  EXPECT_EQ(story.text, was);
  EXPECT_EQ(story.sel_start, 4);
  EXPECT_EQ(story.sel_end, 4);
}

// 12000 characters replace the three selected ones. The insertion starts at 0, so its end offset
// equals its length, and a text cut short on the way would show in both numbers.
TEST_F(TextTab, LongTextIsInsertedWhole) {
  host::model::Story& story = Pick("Sentences", 0, 3);
  const int32_t length = story.length();
  InsertAtSelection(G_DOCSTATUS.curBox, std::string(12000, 'x'));
  EXPECT_EQ(story.length(), length - 3 + 12000);
  EXPECT_EQ(story.sel_end, 12000);
}

// One row of the guide table: caret offset, box height and the line expected. The height decides
// how many lines are composed, and so which baselines exist.
struct GuideCase {
  const char* name;
  int32_t start;
  double height;  // of the box, in points
  int line;       // the line whose baseline the guide takes; -1: no guide
};

class BaselineGuide : public TextTab, public testing::WithParamInterface<GuideCase> {};

TEST_P(BaselineGuide, AddsOneGuideAtTheLine) {
  const GuideCase& c = GetParam();
  // Empties the record first, so that the beep counted below can come from this case alone.
  platform::Reset();
  Pick("Sample", c.start, c.start);
  const host::model::BoxId box = h.item("Sample");
  fixedrect r = h.model().FindItem(box)->bounds;
  r.bottom = r.top + Float64ToFixed(c.height);
  ASSERT_TRUE(h.model().SetBounds(box, r));
  host::model::Layout& layout = *h.model().CurrentLayout();
  // Turned off beforehand, so that the later check proves that adding a guide shows the guides
  // again.
  layout.display.guides_shown = false;
  AddGuideAtBaseline();
  const auto guides = layout.guides.Of(1, host::model::kGuideHorizontal, host::model::kGuideOfPage);
  if (c.line < 0) {
    EXPECT_TRUE(guides.empty());
    EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Beep), 1u);
    return;
  }
  ASSERT_EQ(guides.size(), 1u);
  // 12-pt lines: baselines 9.6 pt and 24 pt below the box's top.
  const Fixed baseline = c.line == 0 ? 629145 : 629145 + 943718;
  EXPECT_EQ(guides[0]->position(), r.top + baseline);
  EXPECT_TRUE(layout.display.guides_shown);
  EXPECT_EQ(h.app().liveObjects("handle"), 0);
  EXPECT_EQ(h.app().liveObjects("box"), 0);
  platform::Reset();
}

INSTANTIATE_TEST_SUITE_P(Table, BaselineGuide,
                         testing::Values(GuideCase{"first_line", 0, 100, 0}, GuideCase{"second_line", 9, 100, 1},
                                         GuideCase{"past_the_lines_takes_the_last", 14, 100, 1},
                                         GuideCase{"one_line_record", 9, 20, 0},
                                         GuideCase{"no_line_beeps", 0, 5, -1}),
                         [](const auto& info) { return info.param.name; });

class Insets : public TextTab {
 protected:
  // The document is opened by the base set-up first. The tab's view is then made for the palette,
  // before its controls are loaded; the sheets in these tests attach to that window.
  void SetUp() override {
    TextTab::SetUp();
    platform::Reset();
    palette = platform::cocoa::Window::create("Tallisk", platform::cocoa::makeRect(0, 0, 200, 400),
                                               platform::cocoa::WindowStyle::Titled);
    view = tab.makeTabView(palette.get());
    tab.loadTextControls();
  }
  void TearDown() override {
    palette.reset();
    platform::Reset();
  }
  // The four insets of the box's record, in points.
  std::vector<Fixed> InsetsOf(const std::string& name) {
    BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, h.item(name), int32_t{0});
    std::vector<Fixed> v;
    for (int side = 0; side < 4; ++side) {
      // The insets are four 32-bit values in a row, so side 3 lies 12 bytes after the first. They
      // are read from a copy of the record, which has to be disposed of afterwards.
      v.push_back(byterec::Load<int32_t>(record->bytes.data(), static_cast<std::size_t>(kBoxLayout.insets + 4 * side)));
    }
    XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
    return v;
  }

  std::shared_ptr<platform::cocoa::Window> palette;
  TalliskText tab;
  std::shared_ptr<platform::cocoa::View> view;
};

// No box is picked, so the change cannot depend on a selection; "Chain 3" shows that later boxes
// of a chain are included. Reading the composed lines comes before the second look at the
// composition count, and the single undo step covers all the boxes.
TEST_F(Insets, ChangeSetsEveryTextBoxOfTheLayout) {
  const uint64_t before = host::compose::CompositionCount();
  tab.changeAllBoxInsets();
  ASSERT_EQ(palette->attachedSheet(), tab.boxInsetsWindow);
  EXPECT_EQ(tab.boxInsetsTextField->stringValue(), "0");
  tab.boxInsetsTextField->setStringValue("12");
  tab.boxInsetsChangeButtonAction();
  EXPECT_EQ(palette->attachedSheet(), nullptr);
  for (const char* name : {"Sample", "Tabbed", "Chain 3"}) {
    EXPECT_EQ(InsetsOf(name), std::vector<Fixed>(4, IntToFixed(12))) << name;
  }
  // The composer lays the text inside the new insets.
  const host::compose::BoxLines* lines = host::ComposedLinesOf(h.item("Sample"));
  ASSERT_NE(lines, nullptr);
  EXPECT_GT(host::compose::CompositionCount(), before);
  EXPECT_EQ(lines->lines[0].left, IntToFixed(12));
  EXPECT_EQ(host::UndoStepCount(h.model()), 1);
}

TEST_F(Insets, CancelChangesNothing) {
  tab.changeAllBoxInsets();
  tab.boxInsetsTextField->setStringValue("12");
  tab.cancelBoxInsetsButtonAction();
  EXPECT_EQ(InsetsOf("Sample"), std::vector<Fixed>(4, 0));
  // The flag must be down again after the sheet closes, or it would still read as a cancel the
  // next time.
  EXPECT_FALSE(tab.boxInsetsCancelButtonHit);
}

// Typed as a person types into the sheet's field: whole points from 0 to 999 go in, the rest is refused.
TEST_F(Insets, FieldTakesWholePointsUpTo999) {
  tab.changeAllBoxInsets();
  platform::cocoa::TextField& field = *tab.boxInsetsTextField;
  const struct {
    const char* typed;
    bool accepted;
  } cases[] = {{"999", true}, {"0", true}, {"1000", false}, {"-1", false}, {"1.5", false}, {"x", false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(field.beginEditing());
    bool accepted = true;
    // Characters go in one at a time, so each partial text is checked as well. After the first
    // refusal nothing more is typed, and a case counts as accepted only if Return also ends the
    // editing.
    for (char ch : std::string(c.typed)) accepted = accepted && field.insertText(std::string(1, ch));
    accepted = accepted && field.endEditing(platform::cocoa::EditingEnd::Return);
    // A refused text leaves the field in editing, which has to be dropped before the next case can
    // begin.
    if (!accepted) field.abortEditing();
    EXPECT_EQ(accepted, c.accepted) << c.typed;
  }
}

// The layout current when the sheet opened is the one changed, also when another became current meanwhile.
TEST_F(Insets, ALayoutSwitchWhileTheSheetIsUpChangesTheFirstLayout) {
  tab.changeAllBoxInsets();
  host::model::Model& m = h.model();
  const host::model::DocValue words = m.current_layout();
  const host::model::Project* project = m.FindProject(m.current_project());
  ASSERT_EQ(project->layouts.size(), 2u);
  ASSERT_TRUE(m.SetCurrentLayout(project->layouts[1]));
  tab.boxInsetsTextField->setStringValue("12");
  tab.boxInsetsChangeButtonAction();
  EXPECT_EQ(InsetsOf("Elsewhere"), std::vector<Fixed>(4, 0)) << "the layout made current later is left alone";
  // The first layout is made current again before its box is read.
  ASSERT_TRUE(m.SetCurrentLayout(words));
  EXPECT_EQ(InsetsOf("Sample"), std::vector<Fixed>(4, IntToFixed(12)));
}

// The terms are "Sample", "Tabbed", "Sentences" and the chain, whose text is counted once although
// it runs through three boxes. The caret in "Sample" does not limit the count in spite of type 0.
// The project count adds the 14 characters and 3 words of the other layout.
TEST_F(TextTab, LayoutCountLeavesOutStoriesOfOtherLayouts) {
  Pick("Sample", 0, 0);
  const TextCountRecord layout = CountLayoutText(G_DOCSTATUS.docID, {0, true, false});
  EXPECT_EQ(layout.characters, 13 + 3 + 22 + 39);
  EXPECT_EQ(layout.words, 3 + 1 + 5 + 8);
  EXPECT_EQ(layout.paragraphs, 0);
  const TextCountRecord project = CountProjectText(G_DOCSTATUS.projectID, {0, true, false});
  EXPECT_EQ(project.characters, layout.characters + 14);
  EXPECT_EQ(project.words, layout.words + 3);
  EXPECT_EQ(h.app().liveObjects("handle"), 0);
}

TEST_F(Insets, CountSheetShowsTheLayoutAndDashesForLinesAndParagraphs) {
  Pick("Sample", 0, 0);
  tab.layoutTextCountButtonAction();
  ASSERT_EQ(palette->attachedSheet(), tab.layoutTextCountWindow);
  EXPECT_EQ(tab.layoutTextCountTitle->stringValue(), "Text count for layout:\r\"Words\"");
  // The layout has 77 characters with spaces; 12 of them are spaces, which leaves 65.
  EXPECT_EQ(tab.layoutCharacterCountTextField->stringValue(), "65");  // no preferences: spaces not counted
  EXPECT_EQ(tab.layoutLinesCountTextField->stringValue(), "-");
  EXPECT_EQ(tab.layoutParagraphCountTextField->stringValue(), "-");
  tab.closelayoutCountWindowButtonAction();
  EXPECT_EQ(palette->attachedSheet(), nullptr);
}

TEST_F(TextTab, FolderAndUserNamesAreInserted) {
  Pick("Sample", 0, 0);
  EXPECT_EQ(InsertionText(5), "layouts");  // the folder of tests/data/layouts/text.json
  EXPECT_EQ(InsertionText(6), platform::cocoa::FullUserName());
  // Guards the comparison above, which would also pass if both names were empty.
  EXPECT_FALSE(InsertionText(6).empty());
  EXPECT_EQ(InsertionText(7), "");
  EXPECT_EQ(h.app().liveObjects("string"), 0);
}

}  // namespace
