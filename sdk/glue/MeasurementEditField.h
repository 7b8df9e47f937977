// The host framework's measurement edit field: a text field whose value is a Fixed in a field unit, shown and read
// back through the host's measurement text (xtnumstr 3507 / 3508), within a minimum and a maximum. Text that does
// not read, or reads outside the limits, is refused when the edit ends and reported with the field's error code; an
// emptied field is let through and stays empty.
#pragma once

#include <cstdint>
#include <string>

#include "platform/cocoa/TextField.h"
#include "sdk/fixed.h"

class MeasurementEditField : public platform::cocoa::TextField {
 public:
  explicit MeasurementEditField(std::string outletName = {});

  // setFlags:restrictions:units:roundToPixel:minValue:maxValue:errorCode:
  void setFlags(uint32_t flags, int32_t restrictions, int16_t units, bool roundToPixel, Fixed minValue,
                Fixed maxValue, int16_t errorCode);

  // The value the text reads as; the last value set or accepted when the text does not read. While the text is the
  // one setFixedValue showed, the value set itself, so that a value shown in a coarse unit comes back exactly.
  Fixed fixedValue() const;
  // Shows the value in the field's unit.
  void setFixedValue(Fixed value);

  int16_t units() const { return units_; }
  Fixed minValue() const { return min_; }
  Fixed maxValue() const { return max_; }
  int16_t errorCode() const { return errorCode_; }

  std::string describe() const override;

  // The host's reading of a text in the field's unit, within the limits; false when it does not read.
  bool readText(const std::string& text, Fixed* value) const;

 private:
  uint32_t flags_ = 0;
  int32_t restrictions_ = 0;
  int16_t units_ = 115;
  bool roundToPixel_ = false;
  Fixed min_ = static_cast<Fixed>(0x80000001u);
  Fixed max_ = 0x7FFFFFFF;
  int16_t errorCode_ = 0;
  Fixed lastValue_ = 0;
  std::string shownText_;
  bool shown_ = false;
};
