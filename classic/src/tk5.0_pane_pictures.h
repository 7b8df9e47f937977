// The Picture pane: the facts of the selected picture box, its greek and suppress-printout toggles, and the popups
// of its path, creator application, resolution, link status, EPS fonts and colours and picture tools.
#pragma once

#include <cstdint>

#include "sdk/dialog_records.h"
#include "sdk/fixed.h"
#include "sdk/xtypes.h"

extern XDListID g_itemid_picpathlist;
extern XDListID g_itemid_piccreatorlist;
extern XDListID g_itemid_picresolutionlist;
extern XDListID g_itemid_picstatuslist;
extern XDListID g_itemid_picfontslist;
extern XDListID g_itemid_piccolorslist;
extern XDListID g_itemid_pictoolslist;

namespace pictitem {
inline constexpr int32_t kGreek = 1, kName = 2, kCreator = 3, kFileSize = 4, kFormat = 5, kModel = 6,
                         kResolution = 7, kStatus = 8, kPathAnchor = 17, kCreatorAnchor = 18,
                         kResolutionAnchor = 19, kStatusAnchor = 20, kSuppress = 21, kFonts = 22,
                         kFontsAnchor = 23, kColours = 24, kColoursAnchor = 25, kToolsAnchor = 29;
}  // namespace pictitem

int32_t Wap_Picture(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdatePictureTab();
// Items 1 (greek) and 21 (suppress printout) flip the box's flag; other items do nothing.
void ApplyPictureChange(int32_t item, const Str255& text, Fixed value);

void LoadResolutionPopUpList(XDListID list);
void LoadStatusPopUpList(XDListID list);
void LoadPicToolsPopUpList(XDListID list);
void LoadPicturePathListToPopUp(XDListID list);
void LoadCreatorPopUpList(XDListID list);
void LoadFontsPopUpList(XDListID list);
void LoadColorsPopUpList(XDListID list);

void HandlePicturePathPopUpSelection(XDListID list, int32_t row);
void HandleResolutionPopUpSelection(XDListID list, int32_t row);
void HandleCreatorPopUpSelection(XDListID list, int32_t row);
void HandleStatusPopUpSelection(XDListID list, int32_t row);
void HandlePicToolsPopUpSelection(XDListID list, int32_t row);
