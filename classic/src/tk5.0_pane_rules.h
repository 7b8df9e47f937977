// The Rules pane: the paragraph rule above or below of the selected paragraphs.
#pragma once

#include <cstdint>

#include "sdk/dialog_records.h"
#include "sdk/fixed.h"
#include "sdk/xtypes.h"

namespace rulesitem {
inline constexpr int32_t kRuleOn = 1, kLength = 2, kLengthAnchor = 3, kFromLeft = 4, kFromRight = 5, kOffset = 6;
inline constexpr int32_t kColour = 7, kColourAnchor = 8, kShade = 9, kStyle = 10, kStyleAnchor = 11, kWidth = 12;
inline constexpr int32_t kAbove = 20, kBelow = 21, kArrowUp = 26, kArrowDown = 27;
// Pseudo-item of ApplyRulesChange: the offset is a percentage (value non-zero) or a distance.
inline constexpr int32_t kOffsetKind = 1000;
}  // namespace rulesitem

extern XDListID g_itemid_ruleslengthlist;
extern XDListID g_itemid_rulescolorlist;
extern XDListID g_itemid_rulesstylelist;

int32_t Wap_Rules(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateRulesTab();
// Writes one attribute of the rule worked on to the selected paragraphs in one paragraph undo record, then
// refreshes (the offset kind leaves the refresh to the offset's own write).
void ApplyRulesChange(int32_t item, const Str255& text, Fixed value);
// The offset field's text fits neither a distance nor a percentage: the host's own check refuses it. A text that
// fits the other kind switches the rule's offset to it.
bool HandleOffsetFieldLostFocus();
