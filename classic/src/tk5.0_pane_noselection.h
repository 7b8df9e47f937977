// The View pane (no selection): document facts, view scale, units and guides.
#pragma once

#include <cstdint>

#include "sdk/dialog_records.h"
#include "sdk/fixed.h"
#include "sdk/xtypes.h"

extern XDListID g_itemid_noselectionhorunitslist;
extern XDListID g_itemid_noselectionverunitslist;
extern XDListID g_itemid_noselectionviewlist;
extern XDListID g_itemid_noselectionhorguidelist;
extern XDListID g_itemid_noselectionverguidelist;
// Hosts 7 and 6: the preferences popup, and the hidden list that MENU resources are read into.
extern XDListID g_itemid_noselectionprefslist;
extern XDListID g_itemid_noselectiondummylist;

int32_t Wap_Noselection(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateNoselectionTab();
// The pane's apply operation: only the units lock (item 5) changes anything; the palette is refreshed.
void ApplyNoselectionChange(int32_t item, const Str255& text, Fixed value);
// A units row chosen: the horizontal list sets both measures while the units are locked.
void HandleUnitsPopUpSelection(XDListID list, int32_t row);
// The slider moved: the view scale is its value in percent.
void HandleViewSliderAction();
// Sets the current document's view scale (1.0 = 100 %; 0 and -1 are the host's special scales).
void SetCurrentViewScale(Fixed scale);
// The largest view scale, 800 %.
Fixed GetMaxView();
// The view popup: filled once (commands, the fixed scales), then brought up to date before each opening.
void LoadViewPopUpList(XDListID list);
void UpdateViewPopUpList(XDListID list);
void HandleViewPopUpSelection(XDListID list, int32_t row);
// A guides popup, rebuilt at each opening from the guides the host holds then.
void LoadGuidesPopUpList(XDListID list, bool horizontal);
void HandleGuidesPopUpSelection(XDListID list, int32_t row, bool horizontal);
// Deletes every guide of the direction on the current page and its spread.
void DeleteAllGuides(bool horizontal);
void HandleClickShowBaselineGrid();
