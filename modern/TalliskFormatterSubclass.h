// The digit-only number formatter of the palette's count fields: an edit may insert only decimal digits, and the
// text it leaves must read as a number within the formatter's minimum and maximum. A refused edit beeps.
#pragma once

#include <string>

#include "platform/cocoa/NumberFormatter.h"

class TalliskFormatterSubclass : public platform::cocoa::NumberFormatter {
 public:
  static constexpr const char* kNotAnInteger = "Input is not an integer";
  static constexpr const char* kOutOfRange = "Input is out of range";

  bool isPartialStringValid(const std::string& proposed, platform::cocoa::TextRange proposedSelection,
                            const std::string& original, platform::cocoa::TextRange originalSelection,
                            std::string* error) const override;
};
