// The measurement-text parser: the first byte picks the field unit, the second the document's units, the rest is
// the text typed. A value that parses is formatted again, as the field shows it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/groups/measurement_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fu = host::fieldunit;
  static constexpr std::array<int16_t, 11> kFieldUnits = {fu::kCount,      fu::kPercent,  fu::kCornerOrStep,
                                                          fu::kAngle,      fu::kFrameWidth, fu::kInset,
                                                          fu::kHorizontal, fu::kVertical, fu::kBaselineShift,
                                                          fu::kAnyUnit,    0};
  if (size < 2) return 0;
  const int16_t field = kFieldUnits[data[0] % kFieldUnits.size()];
  host::DocumentUnits units;
  units.horizontal = static_cast<host::model::MeasureUnit>(data[1] % 12);
  units.vertical = static_cast<host::model::MeasureUnit>((data[1] >> 4) % 12);
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  if (const auto value = host::ParseMeasurement(text, field, units)) {
    if (!host::FormatMeasurement(*value, field, units)) __builtin_trap();
  }
  return 0;
}
