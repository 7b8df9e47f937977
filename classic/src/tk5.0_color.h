// The colour popups of the Text, Item and Rules panes, the static-text field that shows a colour, and the swatch
// procedure the host calls to measure and paint the colour squares in their display lists.
#pragma once

#include <cstdint>

#include "platform/carbon/Controls.h"
#include "sdk/dialog_records.h"
#include "sdk/xtypes.h"

// Fills a colour popup: the command rows, "None" when asked (the Item pane's box colour list only), then the
// document's colours in the host's order, the current one checked.
void LoadColorListToPopUp(XDListID list, uint8_t withNone, int16_t current);
// Acts on a chosen row in the shown pane (G_CURSTATE.paneIndex).
void HandleColorPopUpSelection(XDListID list, int32_t row);
// Shows a colour (-3 "None", -2 mixed) with its swatch in a static-text item.
void SetOneColorField(int32_t item, int16_t id);
void MyColorListAddRow(XDListID list, int16_t id, int32_t style, const Str255& name);
// The colour of a chosen colour row; 1 for a row past the document's colours.
void MyColorListGetRowColorID(XDListID list, int32_t row, int16_t* id);
// The colour's RGB for the screen; black when the host cannot say.
void GetColorRGBValues(int16_t id, platform::carbon::RGBColor* rgb);
bool ColorIsEditable(int16_t id);
// The display-list draw procedure of the owner 'KTQR' (an xmldrawrec).
int32_t DrawSwatchProc(void* record, void* context);
