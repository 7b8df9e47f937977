#include "modern/ItemNudge.h"

#include "modern/BuildConstants.h"
#include "modern/PlatformString.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"

namespace nudge {

namespace {

constexpr Fixed kTen = 0xA0000;

constexpr Fixed Pt(int v) { return IntToFixed(v); }

struct PopUpRow {
  const char* title;
  Fixed step;        // 0 with a text, or for the rows that choose nothing
  const char* text;  // metric rows: stored as written
};

// Row 0 is the popup's title; 6 and 12 separate the point, fine and metric rows.
const PopUpRow kRows[kPopUpRowCount] = {
    {"Nudge", 0, nullptr},
    {"72 pt", Pt(72), nullptr},
    {"54 pt", Pt(54), nullptr},
    {"36 pt", Pt(36), nullptr},
    {"18 pt", FixDiv(Pt(72), Pt(4)), nullptr},
    {"9 pt", FixDiv(Pt(72), Pt(8)), nullptr},
    {"-", 0, nullptr},
    {"2 pt", Pt(2), nullptr},
    {"1 pt", Pt(1), nullptr},
    {"0.5 pt", 0x8000, nullptr},
    {"0.25 pt", 0x4000, nullptr},
    {"0.1 pt", FixDiv(Pt(1), kTen), nullptr},
    {"-", 0, nullptr},
    {"1 cm", 0, "1 cm"},
    {"0.5 cm", 0, "0.5 cm"},
    {"2 mm", 0, "2 mm"},
    {"1 mm", 0, "1 mm"},
    {"0.5 mm", 0, "0.5 mm"},
};

}  // namespace

std::optional<Fixed> ReadStepText(const std::string& text) {
  QXStringRef s = nullptr;
  if (XTCall<qxstring::FromCString>(text.c_str(), static_cast<int32_t>(text.size()), &s) != 0 || s == nullptr) {
    return std::nullopt;
  }
  Fixed step = kDefaultStep;
  uint8_t read = 0;
  XTCall<xtnumstr::MeasureTextToFixed>(s, &step, kReadUnit, int32_t{0}, int32_t{0}, &read);
  XTCall<qxstring::Release>(s);
  if (read == 0) return std::nullopt;
  return step;
}

Fixed StepOfText(const std::string& text) {
  // A step the text does not give, or one no field would let through, would drive the buttons and the arrow keys
  // backwards or off the pasteboard.
  const std::optional<Fixed> step = ReadStepText(text);
  if (!step) return kDefaultStep;
  // The host-10 build takes any step that is not negative, as large as the text gives it.
  if constexpr (build::kHost10) return *step < 0 ? kDefaultStep : *step;
  if (!IsKeptStep(*step)) return kDefaultStep;
  return *step;
}

std::optional<std::string> TextOfStep(Fixed step) {
  QXStringRef s = nullptr;
  uint8_t ok = 0;
  XTCall<xtnumstr::FixedToMeasureText>(step, &s, kSaveUnit, int32_t{0}, &ok);
  if (s == nullptr) return std::nullopt;
  if (ok == 0) {
    XTCall<qxstring::Release>(s);
    return std::nullopt;
  }
  std::string text = TakePlatformString(s, "");
  if (text.empty()) return std::nullopt;
  return text;
}

Fixed EffectiveStep(Fixed step, bool option) { return option ? FixDiv(step, kTen) : step; }

std::optional<PopUpChoice> ChoiceOfPopUpRow(int row) {
  if (row < 0 || row >= kPopUpRowCount) return std::nullopt;
  const PopUpRow& r = kRows[row];
  if (r.text != nullptr) return PopUpChoice{std::nullopt, r.text};
  if (r.step == 0) return std::nullopt;
  return PopUpChoice{r.step, {}};
}

const char* PopUpRowTitle(int row) { return row >= 0 && row < kPopUpRowCount ? kRows[row].title : ""; }

bool IsArrowKeyDown(const platform::Event& event) {
  if (event.type != platform::EventType::KeyDown) return false;
  const char16_t c = event.firstCharacterIgnoringModifiers();
  return c >= 0xF700 && c <= 0xF703;
}

void ReplaceMoveDeltas(xtboxmoverec& rec, Fixed step) {
  auto replace = [step](Fixed delta) -> Fixed {
    if (delta == 0) return 0;
    return delta > 0 ? step : FixNeg(step);
  };
  rec.dh = replace(rec.dh);
  rec.dv = replace(rec.dv);
}

}  // namespace nudge
