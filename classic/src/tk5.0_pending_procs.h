// Procedures that set-up registers or calls before their own code exists (tk5.0_pending_procs.cpp).
#pragma once

#include <cstdint>

int32_t Wap_Master(void* record, void* context);
int32_t Wap_Text(void* record, void* context);
int32_t Wap_Picture(void* record, void* context);
int32_t Wap_Item(void* record, void* context);
int32_t Wap_Rules(void* record, void* context);
int32_t Wap_Table(void* record, void* context);
int32_t Wap_Convert(void* record, void* context);
int32_t Wap_Paragraph(void* record, void* context);
int32_t Wap_Align(void* record, void* context);
int32_t Wap_Textplus(void* record, void* context);
int32_t Wap_Itemplus(void* record, void* context);
int32_t Wap_Noselection(void* record, void* context);
int32_t AboutWap(void* record, void* context);
int32_t Wap_Find(void* record, void* context);
int32_t AddGuidesWap(void* record, void* context);
int32_t AddHorGuidesWap(void* record, void* context);
int32_t AddVerGuidesWap(void* record, void* context);
int32_t TalliskPrefWap(void* record, void* context);
int32_t DrawSwatchProc(void* record, void* context);

int32_t addmenuitems_callback(void* record, void* context);
int32_t updatemenuitem_callback(void* record, void* context);
int32_t Callback_OpenPalettes(void* record, void* context);
int32_t handlecommand_callback(void* record, void* context);
int32_t MyHandleIdle(void* record, void* context);
int32_t switchout_callback(void* record, void* context);
int32_t switchin_callback(void* record, void* context);
int32_t preboxmove_callback(void* record, void* context);

void InitializeWithNewSearch();
