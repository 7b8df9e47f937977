// The Text+ pane: a text box's insets, first baseline, text angle and skew and vertical alignment, a text path's
// orientation and alignment, and the popups of the Text+ commands.
#pragma once

#include <cstdint>

#include "sdk/dialog_records.h"
#include "sdk/fixed.h"
#include "sdk/xtypes.h"

// Items of the pane.
namespace textplusitem {
inline constexpr int32_t kInsetTop = 1, kInsetLeft = 2, kInsetRight = 3, kInsetBottom = 4;
inline constexpr int32_t kFirstBaseline = 14, kAngle = 15, kSkew = 29;
inline constexpr int32_t kInsetsAnchor = 9, kVertAlignAnchor = 13, kCaseAnchor = 20, kWordCountAnchor = 24;
inline constexpr int32_t kSpecialAnchor = 26, kOrientationAnchor = 31, kAlignmentAnchor = 33, kToolsAnchor = 35;
inline constexpr int32_t kVertAlignShown = 12, kOrientationShown = 30, kAlignmentShown = 32;
inline constexpr int32_t kArrowUp = 36, kArrowDown = 37;
// ApplyTextplusChange's own item: multiple insets on or off.
inline constexpr int32_t kToggleMultipleInsets = 1000;
}  // namespace textplusitem

extern XDListID g_itemid_insetslist;
extern XDListID g_itemid_vertalignlist;
extern XDListID g_itemid_caselist;
extern XDListID g_itemid_wordcountlist;
extern XDListID g_itemid_specialcharslist;
extern XDListID g_itemid_orientationlist;
extern XDListID g_itemid_textalignlist;
extern XDListID g_itemid_texttoolslist;

int32_t Wap_Textplus(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateTextplusTab();
// Writes one value into the selected box (items 1-4, 13, 14, 15, 29, 30, 32 and 1000), without an undo record.
void ApplyTextplusChange(int32_t item, const Str255& text, Fixed value);
// Row 0 insets to all boxes (after asking), row 2 multiple insets on or off.
void HandleInsetPopUpSelection(int32_t row);
// The selected box's four insets into every text box of every spread; the multiple-insets bit only into
// rectangular (shape 5) boxes.
void ApplyInsetsToAllBoxes();
void LoadInsetsPopUp(XDListID list);
void LoadTextToolsPopUp(XDListID list);
void LoadCasePopUp(XDListID list);
void LoadTextOrientationPopUp(XDListID list);
