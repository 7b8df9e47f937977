// The Item tab's nudge step: reading the stored text, saving a step, the popup rows, Option's tenth and the
// arrow-key deltas.
#include <gtest/gtest.h>

#include "host/io/layout_file.h"
#include "modern/ItemNudge.h"
#include "platform/KeyCodes.h"
#include "status_host.h"

namespace {

using statustest::BoundHost;

// Whole points as 16.16 fixed point, so Pt(1) is 65536. With a 32-bit int, v has to stay within
// -32768 to 32767 or the product overflows.
constexpr Fixed Pt(int v) { return v * 0x10000; }

// The unit name is pasted unescaped into the JSON for both directions, so it must be a plain name
// that the layout loader knows.
std::string LayoutIn(const char* unit) {
  return std::string(R"({"format": "tallisk-layout", "version": 1, "project": "Nudge", "layouts": [
    {"name": "N", "page": {"width": 612, "height": 792}, "units": {"horizontal": ")") +
         unit + R"(", "vertical": ")" + unit + R"("}, "spreads": [{"pages": 1}]}]})";
}

class Nudge : public ::testing::Test {
 protected:
  // Has to run before a text without a unit is read, because the loaded layout supplies the unit
  // for it.
  void Open(const char* unit) {
    const auto r = host::io::LoadLayoutText(LayoutIn(unit), "nudge.json", h.model());
    ASSERT_TRUE(r.ok) << r.message;
  }
  BoundHost h;
};

TEST_F(Nudge, AStoredTextGivesTheStepOrOnePoint) {
  Open("points");
  struct Case {
    const char* text;
    Fixed step;
  };
  // 9999 pt is kept while 10000 pt falls back to 1 pt, as negative and unreadable texts do; 0 is a
  // valid step and stays 0. One centimetre is 72 / 2.54 = 28.346 pt, or 0x1C58B1, and 1p6 is one
  // pica of 12 pt plus 6 pt, hence 18.
  const Case cases[] = {
      {"1pt", Pt(1)},         {"-3pt", Pt(1)},       {"20000pt", Pt(1)},   {"10000pt", Pt(1)},
      {"9999pt", Pt(9999)},   {"abc", Pt(1)},        {"", Pt(1)},          {"0pt", 0},
      {"1 cm", 0x1C58B1},     {"0.5 mm", 0x16AD6},   {"2", Pt(2)},         {"1p6", Pt(18)},
  };
  for (const Case& c : cases) EXPECT_EQ(nudge::StepOfText(c.text), c.step) << '"' << c.text << '"';
  // The raw reading tells a stored step the tab must replace from one it cannot read.
  EXPECT_EQ(nudge::ReadStepText("-3pt"), Pt(-3));
  EXPECT_EQ(nudge::ReadStepText("20000pt"), Pt(20000));
  EXPECT_FALSE(nudge::ReadStepText("abc").has_value());
  // The strings made for reading must be released on the failing texts too.
  EXPECT_EQ(h.app().liveObjects("string"), 0);
}

TEST_F(Nudge, AUnitlessTextIsReadInTheDocumentsHorizontalUnit) {
  Open("cm");
  // The same "1" would be 1 pt in a layout in points; a unit written in the text overrides the
  // layout's.
  EXPECT_EQ(nudge::StepOfText("1"), 0x1C58B1);
  EXPECT_EQ(nudge::StepOfText("1pt"), Pt(1));
}

// Saved in points, so that a step chosen or typed in any document comes back exactly.
TEST_F(Nudge, ASavedStepReadsBackAsItWasInEveryUnit) {
  for (const char* unit : {"inches", "cm", "picas", "points"}) {
    BoundHost local;
    const auto r = host::io::LoadLayoutText(LayoutIn(unit), "nudge.json", local.model());
    ASSERT_TRUE(r.ok) << r.message;
    // Includes 0x199A, the nearest fixed value to 0.1 pt: the text needs enough digits to come
    // back to exactly that value, not one unit beside it.
    for (Fixed step : {Pt(1), Fixed{0x199A}, Fixed{0x4000}, Fixed{0x8000}, Pt(72), Pt(9999)}) {
      const auto text = nudge::TextOfStep(step);
      ASSERT_TRUE(text.has_value()) << unit;
      EXPECT_EQ(nudge::StepOfText(*text), step) << unit << " " << *text;
    }
    EXPECT_EQ(local.app().liveObjects("string"), 0) << unit;
  }
}

TEST_F(Nudge, OptionTakesATenthByFixedPointDivision) {
  // 1 / 10 is 6553.6 in units of 1/65536 and rounds to 6554, which is 0x199A; 5 / 10 is exactly
  // 0x8000.
  EXPECT_EQ(nudge::EffectiveStep(Pt(1), true), 0x199A);
  EXPECT_EQ(nudge::EffectiveStep(Pt(1), false), Pt(1));
  EXPECT_EQ(nudge::EffectiveStep(Pt(5), true), 0x8000);
  EXPECT_EQ(nudge::EffectiveStep(0, true), 0);
}

TEST(NudgePopUp, EveryRowChoosesItsStepOrNothing) {
  // A row gives either a ready step with an empty text, or a text with a unit and no step, or no
  // choice at all, as rows 0, 6, 12, 18 and -1 do.
  struct Case {
    int row;
    std::optional<Fixed> step;
    const char* text;  // null: nothing chosen, "": a step
  };
  const Case cases[] = {
      {0, {}, nullptr},       {1, Pt(72), ""},     {2, Pt(54), ""},         {3, Pt(36), ""},
      {4, Pt(18), ""},        {5, Pt(9), ""},      {6, {}, nullptr},        {7, Pt(2), ""},
      {8, Pt(1), ""},         {9, 0x8000, ""},     {10, 0x4000, ""},        {11, 0x199A, ""},
      {12, {}, nullptr},      {13, {}, "1 cm"},    {14, {}, "0.5 cm"},      {15, {}, "2 mm"},
      {16, {}, "1 mm"},       {17, {}, "0.5 mm"},  {18, {}, nullptr},       {-1, {}, nullptr},
  };
  for (const Case& c : cases) {
    const auto choice = nudge::ChoiceOfPopUpRow(c.row);
    if (c.text == nullptr) {
      EXPECT_FALSE(choice.has_value()) << c.row;
      // With no choice there is nothing to dereference, so the checks below have to be skipped.
      continue;
    }
    ASSERT_TRUE(choice.has_value()) << c.row;
    EXPECT_EQ(choice->step, c.step) << c.row;
    EXPECT_EQ(choice->text, c.text) << c.row;
  }
}

TEST(NudgeArrows, EachMovingDeltaBecomesTheStepWithItsSign) {
  struct Case {
    Fixed dh, dv, step;
    Fixed wantH, wantV;
  };
  // Only the sign of a delta counts, not its size: 0x199A becomes the full 5 pt, and -1 pt with a
  // 3 pt step becomes -3 pt. An axis at 0 stays at 0, and a step of 0 cancels the move.
  const Case cases[] = {
      {Pt(-1), 0, Pt(5), Pt(-5), 0},           {Pt(1), 0, Pt(5), Pt(5), 0},
      {0, Pt(-1), Pt(5), 0, Pt(-5)},           {0, 0x199A, Pt(5), 0, Pt(5)},
      {Pt(1), Pt(-1), Pt(3), Pt(3), Pt(-3)},   {Pt(-1), Pt(-1), 0x199A, -0x199A, -0x199A},
      {0, 0, Pt(5), 0, 0},                     {Pt(1), Pt(1), 0, 0, 0},
  };
  for (const Case& c : cases) {
    xtboxmoverec rec;
    rec.dh = c.dh;
    rec.dv = c.dv;
    nudge::ReplaceMoveDeltas(rec, c.step);
    // The record was rewritten in place, so the message prints the deltas from the case to
    // identify it.
    EXPECT_EQ(rec.dh, c.wantH) << c.dh << "," << c.dv;
    EXPECT_EQ(rec.dv, c.wantV) << c.dh << "," << c.dv;
  }
}

TEST(NudgeArrows, OnlyTheFourArrowKeyDownsCount) {
  for (const char* key : {"Left", "Right", "Up", "Down"}) {
    // Option is held here to show that a modifier does not stop an arrow key from counting;
    // turning the same event into a key-up does.
    auto e = platform::KeyCodes::keyDown(key, platform::ModifierFlag::Option);
    ASSERT_TRUE(e.has_value()) << key;
    EXPECT_TRUE(nudge::IsArrowKeyDown(*e)) << key;
    e->type = platform::EventType::KeyUp;
    EXPECT_FALSE(nudge::IsArrowKeyDown(*e)) << key;
  }
  for (const char* key : {"a", "Home", "PageDown", "F14"}) {
    auto e = platform::KeyCodes::keyDown(key, 0);
    ASSERT_TRUE(e.has_value()) << key;
    EXPECT_FALSE(nudge::IsArrowKeyDown(*e)) << key;
  }
  EXPECT_FALSE(nudge::IsArrowKeyDown(platform::Event{}));
}

// A stored step whose digits no double holds reads as unreadable (1 pt), one too small to tell from 0 as 0.
TEST_F(Nudge, AStoredStepBeyondEveryNumberReadsAsOnePoint) {
  Open("points");
  // 400 nines exceed the largest double, about 1.8e308, with or without a unit. The last text is
  // 1e-401, below the smallest double above 0, and still gives a value, namely 0, where the others
  // give none.
  EXPECT_FALSE(nudge::ReadStepText(std::string(400, '9') + "pt").has_value());
  EXPECT_EQ(nudge::StepOfText(std::string(400, '9')), Pt(1));
  EXPECT_EQ(nudge::ReadStepText("0." + std::string(400, '0') + "1 pt"), 0);
}

}  // namespace
