/*
 * Converts between field text and Fixed values through host strings. The formatter, installed by
 * setFlags, turns values into text and checks edited text with the field's readText, which applies
 * the unit and limits. setFixedValue remembers both the value and the text it produced, so
 * fixedValue can return the exact value while that text stands and parse only after an edit. Call
 * setFlags before setFixedValue, because the text is made in the unit held at that moment.
 */
#include "sdk/glue/MeasurementEditField.h"

#include <cmath>
#include <limits>
#include <memory>

#include "platform/Unicode.h"
#include "sdk/calls/application.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"

namespace {

// Gives a new host string that the caller must release, or null when the host refuses.
QXStringRef HostString(const std::string& utf8) {
  QXStringRef s = nullptr;
  if (XTCall<qxstring::FromCString>(utf8.c_str(), static_cast<int32_t>(utf8.size()), &s) != 0) return nullptr;
  return s;
}

std::string Utf8Of(QXStringRef s) {
  const int32_t n = XTCall<qxstring::Length>(s);
  if (n <= 0) return {};
  std::u16string units(static_cast<std::size_t>(n), u'\0');
  // Trims the buffer to the number of units the host reports as copied, which may differ from the
  // length asked for.
  units.resize(static_cast<std::size_t>(XTCall<qxstring::CopyUnicode>(s, units.data(), n)));
  return platform::Unicode::toUtf8(units);
}

// Reads and writes the field's text through the host; the value crosses the formatter as the Fixed's raw integer.
class MeasurementFormatter : public platform::cocoa::Formatter {
 public:
  explicit MeasurementFormatter(const MeasurementEditField& field) : field_(field) {}

  std::string stringForValue(double value) const override {
    // NaN stands for an emptied field, as valueForString returns it, so it must be caught before
    // the cast to Fixed.
    if (std::isnan(value)) return std::string();
    QXStringRef s = nullptr;
    uint8_t ok = 0;
    XTCall<xtnumstr::FixedToMeasureText>(static_cast<Fixed>(value), &s, field_.units(), 0, &ok);
    // The text is copied out here, before the host string is released below.
    std::string text = (ok != 0 && s != nullptr) ? Utf8Of(s) : std::string();
    if (s != nullptr) XTCall<qxstring::Release>(s);
    return text;
  }

  std::optional<double> valueForString(const std::string& text, std::string* error) const override {
    // An emptied field is let through and stays empty; its value is then the last one it had.
    if (text.empty()) return std::numeric_limits<double>::quiet_NaN();
    Fixed v = 0;
    if (field_.readText(text, &v)) return static_cast<double>(v);
    if (error != nullptr) *error = "out of range";
    XTCall<xterror::ReportResult>(field_.errorCode());
    return std::nullopt;
  }

 private:
  // Refers to the field rather than copying its settings, so unit, limits and error code are read
  // as they are at each use; the field must outlive the formatter's use.
  const MeasurementEditField& field_;
};

}  // namespace

MeasurementEditField::MeasurementEditField(std::string outletName) : TextField(std::move(outletName)) {}

void MeasurementEditField::setFlags(uint32_t flags, int32_t restrictions, int16_t units, bool roundToPixel,
                                    Fixed minValue, Fixed maxValue, int16_t errorCode) {
  flags_ = flags;
  restrictions_ = restrictions;
  units_ = units;
  roundToPixel_ = roundToPixel;
  min_ = minValue;
  max_ = maxValue;
  errorCode_ = errorCode;
  setFormatter(std::make_shared<MeasurementFormatter>(*this));
}

// Writes *value only on success; callers rely on this to keep their fallback. Both limits are
// inclusive.
bool MeasurementEditField::readText(const std::string& text, Fixed* value) const {
  QXStringRef s = HostString(text);
  if (s == nullptr) return false;
  Fixed v = lastValue_;
  uint8_t ok = 0;
  XTCall<xtnumstr::MeasureTextToFixed>(s, &v, units_, 0, 0, &ok);
  XTCall<qxstring::Release>(s);
  if (ok == 0 || v < min_ || v > max_) return false;
  *value = v;
  return true;
}

Fixed MeasurementEditField::fixedValue() const {
  // Parsing displayed text can lose precision: if 0x10001 is shown with the same text as 0x10000,
  // reading it back could not tell them apart.
  if (shown_ && stringValue() == shownText_) return lastValue_;
  Fixed v = lastValue_;
  // The result can be ignored because v already holds lastValue_, which survives unreadable or
  // out-of-range text.
  readText(stringValue(), &v);
  return v;
}

void MeasurementEditField::setFixedValue(Fixed value) {
  lastValue_ = value;
  MeasurementFormatter f(*this);
  shownText_ = f.stringForValue(static_cast<double>(value));
  shown_ = true;
  setStringValue(shownText_);
}

std::string MeasurementEditField::describe() const { return TextField::describe(); }
