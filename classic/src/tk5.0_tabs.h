// The master palette: its window action procedure, the tab buttons, the options popup and the update chain that
// every pane relies on (shown, selection context recomputed, the shown pane refilled).
#pragma once

#include <cstdint>

#include "classic/src/tk5.0_build.h"
#include "platform/carbon/Controls.h"
#include "sdk/dialog_records.h"

// Pane indexes, also the tab control's page numbers; the tab button of pane n is item n + 3.
namespace pane {
inline constexpr int16_t kText = 0;
inline constexpr int16_t kTextplus = 1;
inline constexpr int16_t kParagraph = 2;
inline constexpr int16_t kRules = 3;
inline constexpr int16_t kPicture = 4;
inline constexpr int16_t kItem = 5;
inline constexpr int16_t kItemplus = 6;
inline constexpr int16_t kAlign = 7;
inline constexpr int16_t kTable = 8;
inline constexpr int16_t kView = 9;
inline constexpr int16_t kConvert = 10;
inline constexpr int16_t kFind = 11;
}  // namespace pane

// Dialog resources.
inline constexpr int32_t kMasterPaletteResource = 26650;
inline constexpr int32_t kPaneResources[12] = {26601, 26610, 26608, 26604, 26602, 26603,
                                               26611, 26609, 26606, 26612, 26607, 26613};

// Master palette items.
namespace masteritem {
inline constexpr int32_t kTabControl = 2;
inline constexpr int32_t kFirstTabButton = 3;
// Host 6 has no Find pane: its options button follows the eleventh tab.
inline constexpr int32_t kLastTabButton = build::kHost6 ? 13 : 14;
inline constexpr int32_t kOptionsButton = build::kHost6 ? 14 : 15;
inline constexpr int32_t kButtonsBackground = 16;
}  // namespace masteritem

// The platform controls of the twelve tab buttons, by pane index.
extern platform::carbon::ControlRef G_BUTTONCONTROLREF_TEXT;
extern platform::carbon::ControlRef G_BUTTONCONTROLREF_TEXTPLUS;
extern platform::carbon::ControlRef G_BUTTONCONTROLREF_PARA;
extern platform::carbon::ControlRef G_BUTTONCONTROLREF_RULES;
extern platform::carbon::ControlRef G_BUTTONCONTROLREF_PICT;
extern platform::carbon::ControlRef G_BUTTONCONTROLREF_ITEM;
extern platform::carbon::ControlRef G_BUTTONCONTROLREF_ITEMPLUS;
extern platform::carbon::ControlRef G_BUTTONCONTROLREF_ALIGN;
extern platform::carbon::ControlRef G_BUTTONCONTROLREF_TABLE;
extern platform::carbon::ControlRef G_BUTTONCONTROLREF_VIEW;
extern platform::carbon::ControlRef G_BUTTONCONTROLREF_CONVERT;
extern platform::carbon::ControlRef G_BUTTONCONTROLREF_FIND;

// A palette edit field has the focus: updates are held back.
extern int16_t gCursorInPal;
// The options popup's dynamic list (-1 until declared).
extern XDListID g_itemid_tabsoptionslist;
// The palette bounds last handed to or read from the host.
extern Rect g_wap_master_rect;

int32_t Wap_Master(void* record, void* context);
void DeclareTabItems();
void HandleClickOnTab(int32_t item);
void UnSetAllButtons();
void SetMasterPaletteControlsStyle();
void SetControlStyleWithOSCalls();
void Wap_Master_PositionPalette();
void HandleTabShowing(int16_t paneIndex);
void HandleTabHiding();
void UpdatePalette();
void ForceUpdate();
void RedrawDocument();
void LoadOptionsList(XDListID list);
void DisplayOptionsPopUp(XDListID list, int32_t buttonItem);
void HandleTabsOptionsPopUpSelection(XDListID list, int32_t row);
// Switches the master palette to the pane that fits the selection-context code.
void SetCurrentContextTab();

// Field focus and nudge arrows of the shown pane.
void RemoveAnyFieldFocus();
void HideArrows();

// The common answers of a pane's window action procedure: resource, declare, initialise, shown and hidden.
// Answers true when it handled the message.
bool HandlePaneMessage(xdwapparamrec* p, int16_t paneIndex);
