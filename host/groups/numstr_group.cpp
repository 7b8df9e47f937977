// xtnumstr's measurement text: values shown and parsed in a field unit and the current document's units.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_strings.h"
#include "host/groups/measurement_text.h"
#include "sdk/calls/strings.h"

namespace host {

namespace {

// Read afresh for each conversion, so a change of layout or of its units takes effect at once.
// Without an app or a current layout both units stay at points.
DocumentUnits CurrentUnits() {
  DocumentUnits units;
  if (HostApp* app = HostApp::Current()) {
    if (const model::Layout* layout = app->model().CurrentLayout()) {
      units.horizontal = layout->horizontal_unit;
      units.vertical = layout->vertical_unit;
    }
  }
  return units;
}

// The flag is cleared first and set only once the string exists, so it agrees with the result code
// on every path. For example, 18 points in a horizontal field measured in picas come out as "1p6".
XTResult FixedToMeasureText(Fixed value, QXStringRef* out, int16_t unit, int32_t, uint8_t* ok) {
  if (ok != nullptr) *ok = 0;
  if (out == nullptr) return -50;
  *out = nullptr;
  const auto text = FormatMeasurement(value, unit, CurrentUnits());
  if (!text) return -50;
  *out = MakeHostString(Utf8ToUtf16(*text));
  if (ok != nullptr) *ok = 1;
  return 0;
}

// When the text does not parse or is out of range, the flag is 0 and the caller's value stays
// untouched.
XTResult MeasureTextToFixed(QXStringRef text, Fixed* value, int16_t unit, int32_t, int32_t, uint8_t* ok) {
  if (ok != nullptr) *ok = 0;
  if (text == nullptr || value == nullptr) return -50;
  const auto parsed = ParseMeasurement(Utf16ToUtf8(text->text), unit, CurrentUnits());
  if (!parsed) return -50;
  *value = *parsed;
  if (ok != nullptr) *ok = 1;
  return 0;
}

}  // namespace

void RegisterMeasurementCalls(GroupRegistry& groups) {
  groups.implement<xtnumstr::FixedToMeasureText>(&FixedToMeasureText);
  groups.implement<xtnumstr::MeasureTextToFixed>(&MeasureTextToFixed);
}

}  // namespace host
