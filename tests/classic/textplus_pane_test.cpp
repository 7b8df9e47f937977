// The Text+ pane and its commands in the host-9 build over tests/data/layouts/textplus.json: what the pane shows
// per selection, the insets fields and insets to all boxes with their undo, sentence case and the host's case
// commands, the word count, the baseline guide, the fit tool, the shortcuts, and every host object handed back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_keystrokes.h"
#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_pane_textplus.h"
#include "classic/src/tk5.0_textplus_commands.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "host/dialogs/dialog_groups.h"
#include "host/dialogs/field_editing.h"
#include "host/groups/current_story.h"
#include "host/groups/host_commands.h"
#include "host/groups/undo_records.h"
#include "host/model/text_utf.h"
#include "palette_host.h"
#include "platform/Record.h"
#include "platform/Responder.h"

namespace {

using classictest::PaletteHost;
using host::dialogs::MetaListText;
using namespace textplusitem;

// Checks the Text+ pane by selecting named boxes of textplus.json, working the pane's fields and
// popups, and comparing the box frames, stories, guides and undo steps that result. Pt turns
// points into the 16.16 values the frames hold, so Pt(6) is 0x60000. The fixture leaves "Single"
// selected with the pane shown; a test that edits the model directly has to run an update before
// it reads item states. Some tests call the command handlers without the popup, to reach them with
// a chosen selection or value.
constexpr Fixed Pt(double v) { return Float64ToFixed(v); }

class TextplusPane : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.open("textplus.json"));
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
    h.tool(1);
    h.selectAndUpdate("Single");
    h.click(4);
    ASSERT_EQ(h.shownPane(), "Text+");
  }
  // Every test also checks here that the host objects it caused were handed back. The popup is
  // closed first, so one left open by a failed test is gone before the count.
  void TearDown() override {
    h.dm().dismissPopup();
    for (const char* kind : {"string", "handle", "box"}) EXPECT_EQ(h.app().liveObjects(kind), 0) << kind;
  }
  host::dialogs::Dialog& pane() { return *h.dm().findByName("Text+"); }
  host::dialogs::Item& item(int32_t n) { return *pane().item(n); }
  std::string text(int32_t n) { return host::dialogs::ItemText(item(n)); }
  const host::model::TextFrame& frame(const char* name) { return h.model().FindItem(h.item(name))->frame; }
  host::model::Story& story(const char* name) { return *h.model().StoryOf(h.item(name)); }
  // The range is set in the story first, because the update that follows selecting the box is what
  // lets the pane see it.
  void select(const char* name, int32_t start, int32_t end) {
    story(name).Select(start, end);
    h.selectAndUpdate(name);
  }
  void clickPane(int32_t n) {
    std::string error;
    ASSERT_TRUE(h.dm().click(pane(), n, &error)) << error;
  }
  // Rows count from 0 and separators take a number: in the insets popup, row 1 is the separator
  // and row 2 is "Use Multiple Insets". A failed assertion inside clickPane returns from clickPane
  // alone, so the popup is checked again before it is used.
  void choose(int32_t anchor, int32_t row) {
    clickPane(anchor);
    ASSERT_NE(h.dm().popup(), nullptr);
    std::string error;
    ASSERT_TRUE(h.dm().choosePopupRow(row, &error)) << error;
    h.dm().afterUserEvent(true);
  }
  // Opens the popup, turns its rows into strings and closes it without choosing. A separator
  // becomes "-", and " (off)" goes before " *" when a row is both disabled and checked. If no
  // popup opened the result is empty, so a caller that indexes it directly depends on the click
  // having worked.
  std::vector<std::string> popupRows(int32_t anchor) {
    clickPane(anchor);
    std::vector<std::string> rows;
    const auto* open = h.dm().popup();
    if (open == nullptr) return rows;
    for (const auto& r : h.dm().findList(open->list)->rows) {
      rows.push_back(r.separator ? "-" : !r.text.empty() ? host::model::Utf16ToUtf8(r.text) : MetaListText(r.display.get()));
      if (!r.enabled && !r.separator) rows.back() += " (off)";
      if (r.checked) rows.back() += " *";
    }
    h.dm().dismissPopup();
    return rows;
  }
  // Ends the edit by leaving the field, as a person would by moving on, and then runs the pass
  // after an event, so later checks see the pane settled.
  void type(int32_t field, const std::string& typed) {
    std::string error;
    ASSERT_TRUE(host::dialogs::TypeInField(h.dm(), pane(), field, typed, host::dialogs::FieldEnding::kLeave, true,
                                           &error))
        << error;
    h.dm().afterUserEvent(false);
  }

  PaletteHost h;
};

TEST_F(TextplusPane, ItemStatesFollowTheSelection) {
  struct Case {
    const char* select;
    std::vector<std::pair<int32_t, int16_t>> states;
  };
  const int16_t on = itemstate::kEnabled, off = itemstate::kDisabled, hidden = itemstate::kHidden;
  // Pairs of item number and expected state; items not listed are not checked. The cases run in
  // order on one pane, so states must also change back: item 2 goes hidden, enabled, hidden over
  // the first three.
  const Case cases[] = {
      {"Single", {{1, on}, {2, hidden}, {6, off}, {12, on}, {13, on}, {14, on}, {30, hidden}, {35, on}}},
      {"Multi", {{1, on}, {2, on}, {3, on}, {4, on}, {6, on}, {12, on}, {30, hidden}}},
      {"Oval", {{1, on}, {2, hidden}, {11, off}, {12, hidden}, {13, hidden}, {35, on}}},
      {"Path", {{1, hidden}, {5, hidden}, {9, hidden}, {11, off}, {14, hidden}, {16, off}, {30, on}, {33, on}}},
      {"Photo", {{1, hidden}, {5, off}, {9, off}, {14, hidden}, {20, off}, {30, hidden}, {35, off}}},
  };
  for (const Case& c : cases) {
    h.selectAndUpdate(c.select);
    for (const auto& [n, state] : c.states) EXPECT_EQ(item(n).state, state) << c.select << " item " << n;
  }
  // The tips name icon 7 the bottom inset and icon 8 the right one: each sits beside its field.
  EXPECT_EQ(item(7).rect.top, item(kInsetBottom).rect.top);
  EXPECT_EQ(item(8).rect.top, item(kInsetRight).rect.top);
  EXPECT_EQ(item(7).rect.right, item(8).rect.right);
  h.selectAndUpdate("Multi");
  // "Multi" has four different insets (top 2, left 3, bottom 4, right 5), so two swapped fields
  // can't pass unnoticed.
  EXPECT_EQ(text(1), "2 pt");
  EXPECT_EQ(text(2), "3 pt");
  EXPECT_EQ(text(3), "5 pt") << "field 3 is the right inset";
  EXPECT_EQ(text(4), "4 pt");
  EXPECT_EQ(text(14), "20 pt");
  EXPECT_EQ(text(15), "15°");
  EXPECT_EQ(text(29), "-10°");
  EXPECT_EQ(MetaListText(item(12).display.get()), "Centred");
  EXPECT_EQ(popupRows(kInsetsAnchor), (std::vector<std::string>{"Insets to All Text Boxes...", "-", "Use Multiple Insets *"}));
  h.selectAndUpdate("Oval");
  EXPECT_EQ(popupRows(kInsetsAnchor), (std::vector<std::string>{"Insets to All Text Boxes...", "-", "Use Multiple Insets (off)"}));
  h.selectAndUpdate("Path");
  // The row's own text is a single space and popupRows adds " *", which makes the two spaces
  // before the star.
  EXPECT_EQ(popupRows(kOrientationAnchor)[2], "  *") << "flags (0, 1) are row 2";
  EXPECT_EQ(MetaListText(item(kAlignmentShown).display.get()), "Center");
}

TEST_F(TextplusPane, OutsidePrintLayoutsTheAngleSkewAndBaselineHideAndJustifiedIsOff) {
  // The kind is written straight into the layout, so the selection below is needed to make the
  // pane look at it again.
  h.model().CurrentLayout()->kind = host::model::LayoutKind::kWeb;
  h.selectAndUpdate("Multi");
  for (int32_t n : {14, 15, 29}) EXPECT_EQ(item(n).state, itemstate::kHidden) << n;
  for (int32_t n : {16, 17, 28}) EXPECT_EQ(item(n).state, itemstate::kDisabled) << n;
  EXPECT_EQ(popupRows(kVertAlignAnchor), (std::vector<std::string>{"Top", "Centred *", "Bottom", "Justified (off)"}));
}

TEST_F(TextplusPane, TheFitToolIsOffInAChainAndInATable) {
  // "Single" is the case where the fit row is available; the selections after it each take that
  // away for a different reason.
  EXPECT_EQ(popupRows(kToolsAnchor),
            (std::vector<std::string>{"Fit Box Height to Text", "Add Guide at Baseline", "Convert Text to Box"}));
  h.selectAndUpdate("Head");
  EXPECT_EQ(popupRows(kToolsAnchor)[0], "Fit Box Height to Text (off)");
  h.selectAndUpdate("Multi");
  EXPECT_EQ(popupRows(kToolsAnchor)[0], "Fit Box Height to Text (off)") << "two columns";
  // SelectOne changes the model without an update, unlike selectAndUpdate, so the pass after an
  // event is run by hand.
  ASSERT_TRUE(h.model().SelectOne(h.cell("Grid", 0, 0)));
  h.dm().afterUserEvent(true);
  ASSERT_EQ(G_DOCSTATUS.context, context::kTableText);
  h.click(4);
  EXPECT_EQ(popupRows(kToolsAnchor)[0], "Fit Box Height to Text (off)");
  EXPECT_EQ(item(1).state, itemstate::kEnabled) << "a cell's insets stay editable";
}

TEST_F(TextplusPane, OneInsetSetsFourUnlessTheBoxKeepsFour) {
  // "Single" keeps one inset for all sides, so 6 typed in the top field has to arrive in all four.
  type(kInsetTop, "6");
  EXPECT_EQ(frame("Single").inset_top, Pt(6));
  EXPECT_EQ(frame("Single").inset_left, Pt(6));
  EXPECT_EQ(frame("Single").inset_bottom, Pt(6));
  EXPECT_EQ(frame("Single").inset_right, Pt(6));
  EXPECT_EQ(host::UndoStepCount(h.model()), 0) << "single-box fields make no undo step";

  h.selectAndUpdate("Multi");
  // From 2, 3, 4 and 5 for top, left, bottom and right, typing 6 and 7 changes the top and the
  // right; left 3 and bottom 4 have to stay.
  type(kInsetTop, "6");
  type(kInsetRight, "7");
  EXPECT_EQ(frame("Multi").inset_top, Pt(6));
  EXPECT_EQ(frame("Multi").inset_left, Pt(3));
  EXPECT_EQ(frame("Multi").inset_bottom, Pt(4));
  EXPECT_EQ(frame("Multi").inset_right, Pt(7));

  choose(kInsetsAnchor, 2);  // multiple insets off: the top one everywhere
  EXPECT_FALSE(frame("Multi").multiple_insets);
  // The right inset was 7 and takes the top one's 6 when the four become one.
  EXPECT_EQ(frame("Multi").inset_right, Pt(6));
  EXPECT_EQ(item(2).state, itemstate::kHidden);
  choose(kInsetsAnchor, 2);
  EXPECT_TRUE(frame("Multi").multiple_insets);
}

TEST_F(TextplusPane, InsetsToAllBoxesTakeTheSelectedFourAndTheBitOnlyOnRectangles) {
  h.selectAndUpdate("Multi");
  // The answer is queued before the choice because the question is asked while the popup row is
  // being carried out.
  platform::Responder::enqueue(platform::Answer::cancel());
  choose(kInsetsAnchor, 0);
  EXPECT_EQ(frame("Single").inset_top, Pt(1)) << "Cancel changes nothing";
  EXPECT_EQ(host::UndoStepCount(h.model()), 0);

  choose(kInsetsAnchor, 0);  // the default button: OK
  for (const char* name : {"Single", "Oval", "Far", "Empty"}) {
    EXPECT_EQ(frame(name).inset_top, Pt(2)) << name;
    EXPECT_EQ(frame(name).inset_left, Pt(3)) << name;
    EXPECT_EQ(frame(name).inset_bottom, Pt(4)) << name;
    EXPECT_EQ(frame(name).inset_right, Pt(5)) << name;
  }
  EXPECT_TRUE(frame("Single").multiple_insets);
  EXPECT_TRUE(frame("Far").multiple_insets);
  EXPECT_FALSE(frame("Oval").multiple_insets) << "only rectangles keep four insets";
  // Four boxes are checked above, yet the whole change has to be a single step, so one undo takes
  // it all back.
  EXPECT_EQ(host::UndoStepCount(h.model()), 1);
  ASSERT_TRUE(host::UndoLastStep(h.model()));
  // Undo has to restore each box's own values, not one common value: "Far" returns to 0 and "Oval"
  // to 3 pt, and "Single" loses the flag again.
  EXPECT_EQ(frame("Far").inset_top, 0);
  EXPECT_EQ(frame("Oval").inset_top, Pt(3));
  EXPECT_FALSE(frame("Single").multiple_insets);
}

TEST_F(TextplusPane, SentenceCaseKeepsTheRunsAndTheHostRunsTheOtherCases) {
  select("Single", 0, story("Single").length());
  choose(kCaseAnchor, 0);
  // "world" stays lower case because no space follows the full stop before it, while two spaces
  // after "dog." still begin a sentence.
  EXPECT_EQ(story("Single").text, u"The cat. The dog.  Hello.world");
  // Position 0 lies in a 10 pt run and position 9, the second "The", in a 14 pt one. Replacing the
  // letters must not spread one run's format over the other.
  EXPECT_EQ(story("Single").SizeAt(0), IntToFixed(10));
  EXPECT_EQ(story("Single").SizeAt(9), IntToFixed(14));
  EXPECT_EQ(story("Single").format.chars.At(9).colour, story("Single").format.chars.At(4).colour);
  EXPECT_EQ(host::UndoStepKinds(h.model()), (std::vector<std::vector<std::string>>{{"text"}}));

  // Nothing to change: no character is written back.
  const uint64_t revision = story("Single").revision;
  choose(kCaseAnchor, 0);
  // Comparing the text would not show a rewrite with the same letters; the unchanged revision
  // does.
  EXPECT_EQ(story("Single").revision, revision);

  choose(kCaseAnchor, 3);
  // The command packs two numbers, the first in the high 16 bits: 220 * 65536 + 5651 = 14423571.
  EXPECT_EQ(host::HostCommandsRun().back().command, (220 << 16) + 5651);
  EXPECT_EQ(story("Single").text, u"THE CAT. THE DOG.  HELLO.WORLD");
}

TEST_F(TextplusPane, SentenceCaseFromMidSentenceAndOverHiddenText) {
  host::model::Story& s = story("Single");
  // The full stop after "dog" hidden: "HELLO" then follows "dog" and two spaces.
  s.SetHidden(16, 17, true);
  // Position 5 is the "a" of "cat", so the selection starts inside a word and the text before it
  // decides that no sentence begins there.
  select("Single", 5, 30);
  HandleChangeCase(0);
  EXPECT_EQ(s.text, u"the cat. The dog.  hello.world") << "mid-sentence lowers; a hidden stop starts nothing";
  // The stop is shown again so that the hidden lead, "the " at 0 to 4, is the one thing the next
  // call has to look past.
  s.SetHidden(16, 17, false);
  s.SetHidden(0, 4, true);
  select("Single", 4, 8);
  HandleChangeCase(0);
  EXPECT_EQ(s.text.substr(4, 4), u"Cat.") << "nothing shown before it: the story's start";
}

TEST_F(TextplusPane, WordCountCountsHiddenTextAndCharacterThree) {
  // An empty selection still lists all three counts, each 0.
  select("Single", 3, 3);
  EXPECT_EQ(popupRows(kWordCountAnchor),
            (std::vector<std::string>{"0 characters", "0 words", "0 paragraphs", "-", "Check Spelling..."}));
  host::model::Story& s = story("Far");
  // The literal is split because \x takes every hex digit after it, and "cd" would become part of
  // the escape. The text has 11 characters counting \x03, the space and \r: "ab\x03cd", "ef" and
  // "gh" are the words, and \r divides two paragraphs.
  s.Reset(u"ab\x03" u"cd ef\rgh");
  s.SetHidden(0, 2, true);
  select("Far", 0, s.length());
  int32_t characters = 0, words = 0, paragraphs = 0;
  GetSelectedWordCount(&characters, &words, &paragraphs);
  EXPECT_EQ(characters, 11);
  EXPECT_EQ(words, 3) << "\"ab\\x03cd\" is one word";
  EXPECT_EQ(paragraphs, 2);
  choose(kWordCountAnchor, 4);
  EXPECT_EQ(host::HostCommandsRun().back().command, (89 << 16) + 2301);
}

TEST_F(TextplusPane, TheBaselineGuideShowsHiddenGuides) {
  const host::model::Layout& layout = *h.model().CurrentLayout();
  // Guides have to start hidden, or finding them shown at the end would prove nothing.
  ASSERT_FALSE(layout.display.guides_shown);
  select("Single", 0, 0);
  choose(kToolsAnchor, 1);
  const host::compose::BoxLines* lines = host::ComposedLinesOf(h.item("Single"));
  ASSERT_NE(lines, nullptr);
  const auto guides = layout.guides.Of(1, host::model::kGuideHorizontal, host::model::kGuideOfPage);
  ASSERT_EQ(layout.guides.size(), 1u);
  ASSERT_EQ(guides.size(), 1u);
  // A composed line's baseline is measured from the top of its box, so the two are added: with a
  // top of 100 pt and a baseline of 12 pt the guide would lie at 112 pt.
  EXPECT_EQ(guides[0]->position(), FixAdd(h.model().FindItem(h.item("Single"))->bounds.top, lines->lines[0].baseline));
  EXPECT_TRUE(layout.display.guides_shown);

  h.selectAndUpdate("Empty");
  // Cleared so that the count of 1 below covers this call's beep and no earlier one.
  platform::Record::clear();
  HandleTextToolsPopUpSelection(1);
  EXPECT_EQ(layout.guides.size(), 1u) << "a box without a composed line adds no guide";
  EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Beep), 1u);
}

TEST_F(TextplusPane, FitBoxHeightIsOneGeometryStep) {
  // One short line needs little height, so the fitted box can be checked against a loose bound of
  // 30 pt without depending on exact font metrics.
  story("Single").Reset(u"A line of text");
  h.selectAndUpdate("Single");
  choose(kToolsAnchor, 0);
  const fixedrect r = h.model().FindItem(h.item("Single"))->bounds;
  EXPECT_LT(FixSub(r.bottom, r.top), Pt(30));
  EXPECT_EQ(host::UndoStepKinds(h.model()), (std::vector<std::vector<std::string>>{{"geometry"}}));
  EXPECT_EQ(h.app().callCount("xtwap 1482"), 1);
}

TEST_F(TextplusPane, ShortcutsRunCaseAndToolsRows) {
  // A return of 1 means the shortcut's row was run, and 0 that it was refused because its row or
  // anchor is off for the selection.
  select("Single", 0, 3);
  EXPECT_EQ(HandleTalliskShortcut(0), 1);
  EXPECT_EQ(story("Single").text.substr(0, 3), u"The");
  h.selectAndUpdate("Head");
  EXPECT_EQ(HandleTalliskShortcut(4), 0) << "the fit row is off in a chain";
  h.selectAndUpdate("Photo");
  EXPECT_EQ(HandleTalliskShortcut(1), 0) << "no text: the case anchor is off";
}

TEST_F(TextplusPane, AMixedValueChangesNothing) {
  h.selectAndUpdate("Multi");
  const host::model::TextFrame before = frame("Multi");
  // A Str255 is a plain array with no initial contents, so its length byte has to be cleared
  // before it is passed on.
  Str255 empty;
  pstr::Clear(empty);
  for (int32_t field : {kInsetTop, kInsetLeft, kInsetRight, kInsetBottom, kFirstBaseline, kAngle, kSkew}) {
    // The frame is compared with the one copy taken before the loop, so a change made by an
    // earlier field would also fail the later ones.
    ApplyTextplusChange(field, empty, kMixedFieldValue);
    EXPECT_EQ(frame("Multi"), before) << "field " << field;
  }
}

}  // namespace
