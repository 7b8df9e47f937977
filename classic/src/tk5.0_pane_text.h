// The Text pane: scale, baseline shift, colour and shade of the selected text, its paragraph's indents and spaces,
// its paragraph and character style sheets and its font; for hilited cells the values of all of them at once.
#pragma once

#include <cstdint>

#include "sdk/dialog_records.h"
#include "sdk/fixed.h"
#include "sdk/xtypes.h"

namespace textitem {
inline constexpr int32_t kScale = 1, kShift = 2, kColour = 3, kColourAnchor = 4, kShade = 5;
inline constexpr int32_t kLeftIndent = 6, kFirstIndent = 7, kRightIndent = 8, kSpaceBefore = 9, kSpaceAfter = 10;
inline constexpr int32_t kParaStyle = 20, kParaStyleAnchor = 21, kCharStyle = 22, kCharStyleAnchor = 23;
inline constexpr int32_t kFontAnchor = 28, kArrowUp = 30, kArrowDown = 31;
// Pseudo-items of ApplyTextChange: a style sheet applied after "No Style", and the font.
inline constexpr int32_t kParaStyleAfterNoStyle = 1000, kCharStyleAfterNoStyle = 1001, kFont = 1002;
}  // namespace textitem

extern XDListID g_itemid_typecolorlist;
extern XDListID g_itemid_parastylelist;
extern XDListID g_itemid_charstylelist;
extern XDListID g_itemid_fontslist;

int32_t Wap_Text(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateTextTab();
// Applies a field's value (or a pseudo-item's) to the selected text inside host undo records, then refreshes.
void ApplyTextChange(int32_t item, const Str255& text, Fixed value);
void LoadFontsPopUp(XDListID list);
void HandleFontsPopUpSelection(XDListID list, int32_t row);
void LoadParaStylesList(XDListID list);
void LoadCharStylesList(XDListID list);
void HandleStyleSheetPopUpSelection(XDListID list, int32_t row, int16_t character);
// Shows a style sheet in a static text item, with "+" when the selection is formatted locally against it.
void SetOneStyleSheetField(int32_t item, int32_t id, int16_t character);
