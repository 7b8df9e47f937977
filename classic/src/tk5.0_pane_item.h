// The Item pane: the selected item's skew, corner radius, background colour and shade, shape, runaround, frame style,
// width, colour and shade, content kind and printout; for hilited table cells their background and content.
#pragma once

#include <cstdint>

#include "sdk/dialog_records.h"
#include "sdk/fixed.h"
#include "sdk/xtypes.h"

namespace itemitem {
inline constexpr int32_t kSkew = 1, kCorner = 2, kBoxColour = 3, kBoxColourAnchor = 4, kBoxShade = 5;
inline constexpr int32_t kShapeIcon = 6, kShapeAnchor = 7, kRunaround = 8, kRunaroundAnchor = 9;
inline constexpr int32_t kFrameStyle = 10, kFrameStyleAnchor = 11, kFrameWidth = 12, kFrameColour = 13;
inline constexpr int32_t kFrameColourAnchor = 14, kFrameShade = 15;
inline constexpr int32_t kContentText = 22, kContentPicture = 23, kContentNone = 24, kSuppress = 27;
inline constexpr int32_t kArrowUp = 29, kArrowDown = 30;
}  // namespace itemitem

extern XDListID g_itemid_itemcolorlist;
extern XDListID g_itemid_itemshapelist;
extern XDListID g_itemid_itemrunaroundlist;
extern XDListID g_itemid_itemframestylelist;
extern XDListID g_itemid_itemframecolorlist;

int32_t Wap_Item(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateItemTab();
// Applies one value to the selected item (or the hilited cells), then refreshes; the text is not used.
void ApplyItemChange(int32_t item, const Str255& text, Fixed value);
void HandleRunaroundPopUpAction(int32_t row);
// The frame-style popup of the Item pane and of the Rules pane: row 0 edits the dashes, the others choose one.
void HandleDashStylePopUpSelection(XDListID list, int32_t row);
// The common background colour and shade of the hilited cells (-2 and 0x80000000 where they differ).
void GetSelectedCellsColorAndShade(int16_t* colour, Fixed* shade);
void LoadShapePopUpList(XDListID list);
void LoadRunaroundPopUpList(XDListID list);
