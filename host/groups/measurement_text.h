// The host's measurement text: values shown and parsed in a field's unit and the document's measurement units.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/model/types.h"
#include "sdk/fixed.h"

namespace host {

// Field unit codes of the formatting calls and edit fields.
namespace fieldunit {
inline constexpr int16_t kCount = 100;
inline constexpr int16_t kPercent = 101;
inline constexpr int16_t kCornerOrStep = 102;
inline constexpr int16_t kAngle = 105;
inline constexpr int16_t kFrameWidth = 108;
inline constexpr int16_t kInset = 113;
inline constexpr int16_t kHorizontal = 115;
inline constexpr int16_t kVertical = 116;
inline constexpr int16_t kBaselineShift = 117;
inline constexpr int16_t kAnyUnit = 1000;
}  // namespace fieldunit

// The document's units that horizontal and vertical fields use.
struct DocumentUnits {
  model::MeasureUnit horizontal = model::MeasureUnit::kPoints;
  model::MeasureUnit vertical = model::MeasureUnit::kPoints;
};

// Points per unit of a document measurement code; codes without a unit of their own measure in points.
double PointsPerUnit(model::MeasureUnit unit);

// The text of a value in a field unit ("12 pt", "1p6", "50%", "30°", "12"); nothing for an unknown field unit.
std::optional<std::string> FormatMeasurement(Fixed value, int16_t fieldUnit, const DocumentUnits& units);
// Parses a measurement text; a text without a unit is taken in the field's unit. Nothing when it does not parse.
std::optional<Fixed> ParseMeasurement(std::string_view text, int16_t fieldUnit, const DocumentUnits& units);

}  // namespace host
