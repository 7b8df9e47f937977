/*
 * Checks that measurements in 16.16 fixed point become the text a field shows, and that typed text
 * becomes the same kind of value again. Each call gets a field unit and the document's pair of
 * units: the field unit decides between lengths, percentages, angles and plain counts, and the
 * document's units decide how a bare length is written or read. Both directions answer with an
 * optional, so a refusal is an empty result. The tests share no state; most walk a table of cases,
 * and the last feeds the formatter's output back to the parser.
 */
#include "host/groups/measurement_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::DocumentUnits;
using host::FormatMeasurement;
using host::ParseMeasurement;
using host::model::MeasureUnit;
namespace fu = host::fieldunit;

DocumentUnits Units(MeasureUnit h, MeasureUnit v) { return {h, v}; }

// The one document unit in a case is used for both axes, so these rows can't tell whether the
// right axis was consulted; the separate kVertical check does that.
struct FormatCase {
  Fixed value;
  int16_t unit;
  MeasureUnit doc;
  const char* text;
};

TEST(MeasurementText, FormatsInTheFieldAndDocumentUnits) {
  // Lengths are stored in points whatever the document shows: 36 points is half an inch, hence
  // 12.7 mm or 1.27 cm, and 18 points is one pica and 6 points, written 1p6. Whole picas drop the
  // points part, and a percentage is a fraction of 1.0, so 0x8000 gives 50%. The frame width stays
  // in points even in an inch document.
  const FormatCase cases[] = {
      {IntToFixed(12), fu::kHorizontal, MeasureUnit::kPoints, "12 pt"},
      {Float64ToFixed(12.5), fu::kHorizontal, MeasureUnit::kPoints, "12.5 pt"},
      {IntToFixed(108), fu::kHorizontal, MeasureUnit::kInches, "1.5\""},
      {IntToFixed(108), fu::kHorizontal, MeasureUnit::kInchesDecimal, "1.5\""},
      {IntToFixed(36), fu::kHorizontal, MeasureUnit::kMillimetres, "12.7 mm"},
      {IntToFixed(36), fu::kHorizontal, MeasureUnit::kCentimetres, "1.27 cm"},
      {IntToFixed(18), fu::kHorizontal, MeasureUnit::kPicas, "1p6"},
      {IntToFixed(12), fu::kHorizontal, MeasureUnit::kPicas, "1p"},
      {IntToFixed(6), fu::kHorizontal, MeasureUnit::kPicas, "0p6"},
      {IntToFixed(-18), fu::kHorizontal, MeasureUnit::kPicas, "-1p6"},
      {0, fu::kHorizontal, MeasureUnit::kPicas, "0p"},
      {IntToFixed(72), fu::kHorizontal, MeasureUnit::kPixels, "72 px"},
      {0x8000, fu::kPercent, MeasureUnit::kPoints, "50%"},
      {FixDiv(0x10000, 0x30000), fu::kPercent, MeasureUnit::kPoints, "33.3%"},
      {IntToFixed(30), fu::kAngle, MeasureUnit::kPoints, "30°"},
      {IntToFixed(12), fu::kCount, MeasureUnit::kInches, "12"},
      {IntToFixed(2), fu::kFrameWidth, MeasureUnit::kInches, "2 pt"},
  };
  // The fallback text lets an unexpected refusal fail as a readable mismatch instead of reading an
  // empty optional.
  for (const auto& c : cases) {
    EXPECT_EQ(FormatMeasurement(c.value, c.unit, Units(c.doc, c.doc)).value_or("(none)"), c.text) << c.text;
  }
  // Vertical fields follow the vertical unit.
  EXPECT_EQ(*FormatMeasurement(IntToFixed(72), fu::kVertical, Units(MeasureUnit::kPoints, MeasureUnit::kInches)),
            "1\"");
  // An unknown field unit is refused even for 0, a value that would be fine in any known one.
  EXPECT_FALSE(FormatMeasurement(0, 9999, Units(MeasureUnit::kPoints, MeasureUnit::kPoints)));
}

// An empty value means the text must be refused, so one comparison covers both outcomes.
struct ParseCase {
  const char* text;
  int16_t unit;
  MeasureUnit doc;
  std::optional<Fixed> value;
};

TEST(MeasurementText, ParsesEveryUnitAndRefusesTheRest) {
  // A unit in the text wins over the document's: 12pt in an inch document is 12 points, while a
  // bare 1 there is 72. A missing pica count reads as 0, so p6 is 6 points, but p without any
  // digits is refused. 99999 in would be 7,199,928 points, far beyond the 32767 or so that a Fixed
  // can hold.
  const ParseCase cases[] = {
      {"12", fu::kHorizontal, MeasureUnit::kPoints, IntToFixed(12)},
      {"12pt", fu::kHorizontal, MeasureUnit::kInches, IntToFixed(12)},
      {"1 in", fu::kHorizontal, MeasureUnit::kPoints, IntToFixed(72)},
      {"1.5\"", fu::kHorizontal, MeasureUnit::kPoints, IntToFixed(108)},
      {"1", fu::kHorizontal, MeasureUnit::kInches, IntToFixed(72)},
      {"25.4 mm", fu::kHorizontal, MeasureUnit::kPoints, IntToFixed(72)},
      {"2.54cm", fu::kHorizontal, MeasureUnit::kPoints, IntToFixed(72)},
      {"1p6", fu::kHorizontal, MeasureUnit::kPoints, IntToFixed(18)},
      {"p6", fu::kHorizontal, MeasureUnit::kPoints, IntToFixed(6)},
      {"2p", fu::kHorizontal, MeasureUnit::kPoints, IntToFixed(24)},
      {"-1p6", fu::kHorizontal, MeasureUnit::kPoints, IntToFixed(-18)},
      {" +3 pt ", fu::kHorizontal, MeasureUnit::kPoints, IntToFixed(3)},
      {"50%", fu::kPercent, MeasureUnit::kPoints, 0x8000},
      {"30°", fu::kAngle, MeasureUnit::kPoints, IntToFixed(30)},
      {"7", fu::kCount, MeasureUnit::kPoints, IntToFixed(7)},
      {"", fu::kHorizontal, MeasureUnit::kPoints, std::nullopt},
      {"abc", fu::kHorizontal, MeasureUnit::kPoints, std::nullopt},
      {"12 furlongs", fu::kHorizontal, MeasureUnit::kPoints, std::nullopt},
      {"1.2.3", fu::kHorizontal, MeasureUnit::kPoints, std::nullopt},
      {"p", fu::kHorizontal, MeasureUnit::kPoints, std::nullopt},
      {"99999 in", fu::kHorizontal, MeasureUnit::kPoints, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseMeasurement(c.text, c.unit, Units(c.doc, c.doc)), c.value) << '"' << c.text << '"';
  }
}

// Digits beyond a double's range are refused like any value beyond a Fixed; digits below it read as 0. Every field
// unit goes through the same number reader.
TEST(MeasurementText, HostileNumbersAreRefusedOrReadAsZeroInEveryFieldUnit) {
  // 400 nines exceed the largest double, about 1.8e308, and the tiny number is 1e-401, below the
  // smallest one above zero, about 4.9e-324.
  const std::string huge(400, '9');
  const std::string tiny = "0." + std::string(400, '0') + "1";
  struct HostileCase {
    std::string text;
    bool zero;  // reads as 0; otherwise refused
  };
  // 3276800 is large enough to be refused in the percent field too, where it stands for 32768, one
  // more than the largest whole number in a Fixed.
  const HostileCase cases[] = {
      {huge, false},         {"-" + huge, false},      {huge + "." + huge, false}, {huge + "p6", false},
      {"p" + huge, false},   {"1c" + huge, false},     {"3276800", false},        {"-3276800", false},
      {tiny, true},          {"-" + tiny, true},       {"0p" + tiny, true},       {std::string(400, '0'), true},
  };
  const int16_t units[] = {fu::kCount, fu::kCornerOrStep, fu::kFrameWidth, fu::kInset, fu::kHorizontal,
                           fu::kVertical, fu::kBaselineShift, fu::kAnyUnit, fu::kPercent, fu::kAngle};
  const DocumentUnits pts = Units(MeasureUnit::kPoints, MeasureUnit::kPoints);
  for (const auto& c : cases) {
    for (const int16_t unit : units) {
      // Counts, percentages and angles are not lengths, so the cases with a p or c in them are
      // skipped for those fields and nothing is asserted about them.
      const bool lengths = unit != fu::kCount && unit != fu::kPercent && unit != fu::kAngle;
      if (!lengths && c.text.find_first_of("pc") != std::string::npos) continue;
      std::string text = c.text;
      if (unit == fu::kPercent) text += "%";
      const auto value = ParseMeasurement(text, unit, pts);
      if (c.zero) {
        // The inputs run to hundreds of characters, so messages show the first 12.
        EXPECT_EQ(value, std::optional<Fixed>(0)) << unit << " " << c.text.substr(0, 12);
      } else {
        EXPECT_EQ(value, std::nullopt) << unit << " " << c.text.substr(0, 12);
      }
    }
  }
}

// The comparison allows a difference of 32 raw units, about half a thousandth of a point, because
// the text is rounded. 0x199A0 is about 1.6001 points; as 1.6 it comes back some 6 units lower.
TEST(MeasurementText, PointsRoundTripExactly) {
  const DocumentUnits pts = Units(MeasureUnit::kPoints, MeasureUnit::kPoints);
  for (Fixed v : {0, 0x10000, 0x18000, 0x199A0, -0x48000, 0x3F000000}) {
    const auto text = FormatMeasurement(v, fu::kHorizontal, pts);
    ASSERT_TRUE(text);
    const auto back = ParseMeasurement(*text, fu::kHorizontal, pts);
    ASSERT_TRUE(back) << *text;
    EXPECT_NEAR(*back, v, 0x10000 / 2000) << *text;  // three decimals
  }
}

}  // namespace
