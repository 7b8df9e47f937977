// The Find pane: what to look for, an attribute, a comparison and a target value; each click on the find button
// selects the next item, page by page (master spread by master spread while masters are shown), whose attribute
// compares true with the target.
#pragma once

#include <cstdint>

int32_t Wap_Find(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateFindTab();
// Starts the search again at the first page (master spread 3 while masters are shown), before its first item.
void InitializeWithNewSearch();

void HandleFindWhatPopUpSelection();
void HandleAttributePopUpSelection();
void HandleVerbPopUpSelection();
// The value control (field 6 or popup 8) and the attribute index for the stored attribute row.
void SetTextBoxValueControl();
void SetPictureBoxValueControl();
// Enables the comparisons the stored attribute row offers; a comparison no longer offered becomes "equal".
void SetTextBoxVerbSelection();
void SetPictureBoxVerbSelection();

// The value popups of item 8; each empties the popup first.
void LoadFindColorPopUp();
void LoadFrameStylePopUp();
void LoadSuppressionPopUp();
void LoadVertAlignPopUp();
void LoadPictureBoxContentPopUp();
void LoadPictureStatusPopUp();
void LoadPictureModelPopUp();
void LoadPictureFormatPopUp();

// One search step: selects the next matching item, or beeps when there is none up to the last page.
void HandleFind();
