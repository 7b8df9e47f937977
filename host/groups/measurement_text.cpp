/*
 * Converts between fixed-point values and the text shown in an edit field. On the way out a value
 * becomes a double in points, then plain decimal text with a unit, or the compound pica and cicero
 * form. On the way in a small cursor walks the text once, picks a factor from the unit it finds or
 * from the field, and gives points back. Both directions choose the document unit through the same
 * helper, so text that was shown is read back in the unit it was written in. Nothing is kept
 * between calls.
 */
#include "host/groups/measurement_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace host {

namespace {

using model::MeasureUnit;

// About 12.789 points to a cicero, so a didot point, its twelfth, is about 1.066 points.
constexpr double kCiceroPoints = 1.0 / 0.0781923408;

// Up to three decimals, trailing zeros and a bare point dropped, "." as the decimal point.
std::string Decimal(double v, int decimals = 3) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  // The zeros are stripped only behind a point: 12.500 becomes "12.5" and 12.000 becomes "12",
  // while a "100" printed with no decimals keeps its zeros.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A tiny negative such as -0.0001 prints as "-0.000" and is stripped to "-0", so the sign is
  // dropped here.
  if (s == "-0") s = "0";
  return s;
}

// "1p6": whole picas (or ciceros) then the points (or didot points) left.
std::string Compound(double points, double perUnit, char letter) {
  const bool negative = points < 0;
  const double a = std::fabs(points);
  // Work in thousandths of the small unit so that rounding cannot leave "1p12".
  const double small = perUnit / 12.0;
  // With 12 points per unit, 18 points give 18000 thousandths: whole 1 and rest 6, "1p6". 11.9996
  // points round to 12000 first and so carry into "1p".
  const long long thousandths = std::llround(a / small * 1000.0);
  const long long whole = thousandths / 12000;
  const double rest = static_cast<double>(thousandths % 12000) / 1000.0;
  // The sign is tested after rounding, so a value that rounds to nothing reads "0p" and not "-0p".
  std::string s = negative && thousandths != 0 ? "-" : "";
  s += std::to_string(whole);
  s += letter;
  if (rest != 0) s += Decimal(rest);
  return s;
}

// Frame widths and baseline shifts stay in points whatever the document uses. Every field other
// than these and the vertical one follows the horizontal unit.
MeasureUnit UnitOfField(int16_t fieldUnit, const DocumentUnits& units) {
  if (fieldUnit == fieldunit::kVertical) return units.vertical;
  if (fieldUnit == fieldunit::kFrameWidth || fieldUnit == fieldunit::kBaselineShift) return MeasureUnit::kPoints;
  return units.horizontal;
}

std::string FormatLength(double points, MeasureUnit unit) {
  switch (unit) {
    case MeasureUnit::kInches:
    case MeasureUnit::kInchesDecimal:
      return Decimal(points / 72.0) + "\"";
    case MeasureUnit::kMillimetres:
      return Decimal(points / PointsPerUnit(unit)) + " mm";
    case MeasureUnit::kPicas:
      return Compound(points, 12.0, 'p');
    case MeasureUnit::kPoints:
      return Decimal(points) + " pt";
    case MeasureUnit::kCiceros:
      return Compound(points, kCiceroPoints, 'c');
    case MeasureUnit::kCentimetres:
      return Decimal(points / PointsPerUnit(unit)) + " cm";
    case MeasureUnit::kQ:
      return Decimal(points / PointsPerUnit(unit)) + " q";
    case MeasureUnit::kAgates:
      return Decimal(points / PointsPerUnit(unit)) + " ag";
    case MeasureUnit::kPixels:
      return Decimal(points) + " px";
  }
  // Reached only for a unit value outside the cases above, which is then shown in points.
  return Decimal(points) + " pt";
}

struct UnitWord {
  const char* word;
  double points;  // points per unit; 0: the compound pica/cicero forms
};

// Longest first, so "pt" wins over "p" and "px".
constexpr UnitWord kUnitWords[] = {
    {"in", 72.0}, {"\"", 72.0}, {"mm", 72.0 / 25.4}, {"cm", 72.0 / 2.54}, {"pt", 1.0}, {"px", 1.0},
    {"ag", 1.0 / 0.1944}, {"q", 72.0 / 25.4 / 4.0},
};

// Reads forward over text it does not own, so the text must outlive it. The position never passes
// the end, and a failed take() or number() leaves it where it was.
class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}
  void skipSpaces() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  bool done() const { return i_ >= s_.size(); }
  bool take(std::string_view word) {
    // The match is exact and case-sensitive: "mm" is a unit, "MM" is not.
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }
  // An unsigned decimal number; nothing when there are no digits. Digits beyond a double's range read as
  // infinity (refused later as out of range), digits below it as 0.
  std::optional<double> number() {
    // Accepts "12", "1.5", ".5" and "5.", but no sign or exponent; the caller reads the sign.
    const std::size_t start = i_;
    bool digits = false;
    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
      ++i_;
      digits = true;
    }
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
        ++i_;
        digits = true;
      }
    }
    if (!digits) {
      // A lone "." is given back, so the caller later finds it as leftover text and refuses the
      // whole input.
      i_ = start;
      return std::nullopt;
    }
    const char* first = s_.data() + start;
    const char* last = s_.data() + i_;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars leaves the value unset here and does not tell too large from too small. A nonzero
    // digit before the point means too large; otherwise the number is a tiny fraction.
    if (error == std::errc::result_out_of_range) {
      const char* point = std::find(first, last, '.');
      const bool large = std::any_of(first, point, [](char ch) { return ch != '0'; });
      return large ? HUGE_VAL : 0.0;
    }
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

// Parses "[sign] number [unit]" or the compound "1p6", "p6", "1c2" forms into points (or the field's plain value).
std::optional<double> ParseValue(std::string_view text, double fieldPointsPerUnit, bool lengths) {
  Cursor c(text);
  c.skipSpaces();
  double sign = 1;
  if (c.take("-")) {
    sign = -1;
  } else {
    c.take("+");
  }
  c.skipSpaces();
  // May be missing without an error yet, because "p6" starts with its unit.
  const std::optional<double> first = c.number();
  c.skipSpaces();
  double perUnit = fieldPointsPerUnit;
  double compound = 0;  // points per pica or cicero of the "1p6" and "1c2" forms
  // Counts, percentages and angles skip this step, so a unit word after their number is leftover
  // text and fails below.
  if (lengths) {
    bool named = false;
    for (const auto& w : kUnitWords) {
      if (c.take(w.word)) {
        perUnit = w.points;
        named = true;
        break;
      }
    }
    // Tried only after the table, so "1pt" and "1cm" are not taken for one pica or one cicero with
    // stray letters behind.
    if (!named && c.take("p")) compound = 12.0;
    if (!named && compound == 0 && c.take("c")) compound = kCiceroPoints;
  }
  double value = 0;
  if (compound != 0) {
    c.skipSpaces();
    const std::optional<double> rest = c.number();
    // One side is enough: "1p" is 12 points and "p6" is 6, but a bare "p" is refused.
    if (!first && !rest) return std::nullopt;
    // "1p6" gives 1 * 12 + 6 * 12 / 12 = 18 points. The second number is not held below 12, so
    // "1p18" is 30.
    value = first.value_or(0) * compound + rest.value_or(0) * compound / 12.0;
  } else {
    if (!first) return std::nullopt;
    value = *first * perUnit;
  }
  c.skipSpaces();
  if (!c.done()) return std::nullopt;
  // The sign covers both parts: "-1p6" is -18 points, not -12 + 6.
  return sign * value;
}

// Refuses what lies outside the fixed-point range, including the infinity that number() returns
// for huge input. Both limits are exclusive.
std::optional<Fixed> ToFixed(double v) {
  if (!std::isfinite(v) || v >= 32768.0 || v <= -32768.0) return std::nullopt;
  return Float64ToFixed(v);
}

}  // namespace

// A millimetre is about 2.835 points, a Q a quarter of that, and an agate about 5.144. The factors
// in the unit word table must agree with these, or a length would change when its own text is
// parsed again.
double PointsPerUnit(MeasureUnit unit) {
  switch (unit) {
    case MeasureUnit::kInches:
    case MeasureUnit::kInchesDecimal:
      return 72.0;
    case MeasureUnit::kMillimetres:
      return 72.0 / 25.4;
    case MeasureUnit::kPicas:
      return 12.0;
    case MeasureUnit::kPoints:
    case MeasureUnit::kPixels:
      return 1.0;
    case MeasureUnit::kCiceros:
      return kCiceroPoints;
    case MeasureUnit::kCentimetres:
      return 72.0 / 2.54;
    case MeasureUnit::kQ:
      return 72.0 / 25.4 / 4.0;
    case MeasureUnit::kAgates:
      return 1.0 / 0.1944;
  }
  return 1.0;
}

std::optional<std::string> FormatMeasurement(Fixed value, int16_t fieldUnit, const DocumentUnits& units) {
  const double v = FixedToFloat64(value);
  switch (fieldUnit) {
    case fieldunit::kCount:
      return std::to_string(FixRound(value));
    case fieldunit::kPercent:
      // Percentages are held as fractions: 0.5 is shown as "50%", with at most one decimal.
      return Decimal(v * 100.0, 1) + "%";
    case fieldunit::kAngle:
      return Decimal(v) + "°";
    case fieldunit::kCornerOrStep:
    case fieldunit::kFrameWidth:
    case fieldunit::kInset:
    case fieldunit::kHorizontal:
    case fieldunit::kVertical:
    case fieldunit::kBaselineShift:
    case fieldunit::kAnyUnit:
      return FormatLength(v, UnitOfField(fieldUnit, units));
    default:
      return std::nullopt;
  }
}

std::optional<Fixed> ParseMeasurement(std::string_view text, int16_t fieldUnit, const DocumentUnits& units) {
  switch (fieldUnit) {
    case fieldunit::kCount: {
      auto v = ParseValue(text, 1.0, false);
      if (!v) return std::nullopt;
      // Rounded before the range check, with halves going away from zero: "2.5" is stored as 3.
      return ToFixed(std::round(*v));
    }
    case fieldunit::kPercent: {
      std::string t(text);
      // The sign is optional, and the last one is removed wherever it stands, so "50" and "50%"
      // both give 0.5. A second "%" stays and makes the parse fail.
      if (auto pos = t.rfind('%'); pos != std::string::npos) t.erase(pos, 1);
      auto v = ParseValue(t, 1.0, false);
      if (!v) return std::nullopt;
      return ToFixed(*v / 100.0);
    }
    case fieldunit::kAngle: {
      std::string t(text);
      // The degree sign takes more than one byte in UTF-8, so its whole byte length is erased.
      if (auto pos = t.rfind("°"); pos != std::string::npos) t.erase(pos, std::string("°").size());
      auto v = ParseValue(t, 1.0, false);
      if (!v) return std::nullopt;
      return ToFixed(*v);
    }
    case fieldunit::kCornerOrStep:
    case fieldunit::kFrameWidth:
    case fieldunit::kInset:
    case fieldunit::kHorizontal:
    case fieldunit::kVertical:
    case fieldunit::kBaselineShift:
    case fieldunit::kAnyUnit: {
      // The field's factor applies only to text without a unit: in a pica field "6" is 72 points,
      // while "6 mm" is about 17.
      auto v = ParseValue(text, PointsPerUnit(UnitOfField(fieldUnit, units)), true);
      if (!v) return std::nullopt;
      return ToFixed(*v);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace host
