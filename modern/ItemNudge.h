// The Item tab's nudge step: the "itemNudgeAmount" measurement text read and written through the host, the rows of
// the nudge popup, the tenth step under Option, and the arrow-key move deltas replaced by the step.
#pragma once

#include <optional>
#include <string>

#include "platform/Event.h"
#include "sdk/callback_codes.h"
#include "sdk/fixed.h"

namespace nudge {

// The largest step the tab keeps: anything above, taken unsigned (10000 pt or more, or negative), is 1 pt.
inline constexpr Fixed kLargestStep = 0x270FFFFF;
inline constexpr Fixed kDefaultStep = fixed::kOne;
inline constexpr const char* kDefaultText = "1pt";
// The field unit the step is read in (horizontal lengths of the document).
inline constexpr int16_t kReadUnit = 115;
// The field unit the step is saved in: points, so that the saved text gives the step back to a thousandth of a point
// whatever the layout's units (in inches "0.1 pt" would be saved as 0.001", which reads back as 0.072 pt).
inline constexpr int16_t kSaveUnit = 108;

// 0 up to kLargestStep.
constexpr bool IsKeptStep(Fixed step) { return static_cast<uint32_t>(step) <= static_cast<uint32_t>(kLargestStep); }

// The value a measurement text reads as, whatever it is; nothing when it does not read or the host string cannot
// be made.
std::optional<Fixed> ReadStepText(const std::string& text);
// The step a measurement text gives; 1 pt when the text does not read or the step read is not one the tab keeps
// (in the host-10 build: when it is negative).
Fixed StepOfText(const std::string& text);
// The text a step is saved as; nothing when the host gives none.
std::optional<std::string> TextOfStep(Fixed step);

// The step used by a plus or minus button or an arrow key: a tenth of it (fixed-point division) with Option.
Fixed EffectiveStep(Fixed step, bool option);

// What a row of the nudge popup chooses: a step in points, saved as a step, or a metric text stored as written.
struct PopUpChoice {
  std::optional<Fixed> step;
  std::string text;
};
// Rows 1-5, 7-11 and 13-17; nothing for the others (the title and the separators).
std::optional<PopUpChoice> ChoiceOfPopUpRow(int row);
// The popup's rows as the tab lays them out (row 0 is the title).
inline constexpr int kPopUpRowCount = 18;
const char* PopUpRowTitle(int row);

// A key-down of one of the four arrow keys (first character U+F700-U+F703, ignoring modifiers).
bool IsArrowKeyDown(const platform::Event& event);

// Each non-zero delta becomes ± the step, keeping its sign; zero deltas stay 0.
void ReplaceMoveDeltas(xtboxmoverec& rec, Fixed step);

}  // namespace nudge
