#include "modern/TalliskFormatterSubclass.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "platform/Unicode.h"
#include "platform/cocoa/Sound.h"

using platform::cocoa::TextRange;

namespace {

bool Refuse(const char* reason, std::string* error) {
  if (error != nullptr) *error = reason;
  platform::cocoa::Sound::beep();
  return false;
}

// Every character of the range is a decimal digit; the range is clamped to the text.
bool AllDecimalDigits(const std::u16string& text, std::size_t from, std::size_t to) {
  if (to > text.size()) to = text.size();
  std::size_t i = from;
  while (i < to) {
    UChar32 c = 0;
    U16_NEXT(text.data(), i, to, c);
    if (u_isdigit(c) == 0) return false;
  }
  return true;
}

}  // namespace

bool TalliskFormatterSubclass::isPartialStringValid(const std::string& proposed, TextRange proposedSelection,
                                                    const std::string&, TextRange originalSelection,
                                                    std::string* error) const {
  const std::u16string text = platform::Unicode::toUtf16(proposed);
  // The inserted characters run from where the selection began to the proposed caret; a deletion inserts none.
  if (proposedSelection.location > originalSelection.location &&
      !AllDecimalDigits(text, originalSelection.location, proposedSelection.location)) {
    return Refuse(kNotAnInteger, error);
  }
  const platform::cocoa::NumberFormatter plain;
  const double value = plain.numberFromString(proposed).value_or(0.0);
  if ((minimum() && value < *minimum()) || (maximum() && value > *maximum())) return Refuse(kOutOfRange, error);
  return true;
}
