// Placeholders for the procedures that set-up registers (window action procedures, menu, palette, idle, switch
// and arrow-key callbacks, the swatch draw procedure) and calls (preferences, palette position, new search).
// The shell and pane work fills them in their own units; until then each answers 0 and does nothing.
#include "classic/src/tk5.0_pending_procs.h"

int32_t Wap_Master(void*, void*) { return 0; }
int32_t Wap_Text(void*, void*) { return 0; }
int32_t Wap_Picture(void*, void*) { return 0; }
int32_t Wap_Item(void*, void*) { return 0; }
int32_t Wap_Rules(void*, void*) { return 0; }
int32_t Wap_Table(void*, void*) { return 0; }
int32_t Wap_Convert(void*, void*) { return 0; }
int32_t Wap_Paragraph(void*, void*) { return 0; }
int32_t Wap_Align(void*, void*) { return 0; }
int32_t Wap_Textplus(void*, void*) { return 0; }
int32_t Wap_Itemplus(void*, void*) { return 0; }
int32_t Wap_Noselection(void*, void*) { return 0; }
int32_t AboutWap(void*, void*) { return 0; }
int32_t Wap_Find(void*, void*) { return 0; }
int32_t AddGuidesWap(void*, void*) { return 0; }
int32_t AddHorGuidesWap(void*, void*) { return 0; }
int32_t AddVerGuidesWap(void*, void*) { return 0; }
int32_t TalliskPrefWap(void*, void*) { return 0; }
int32_t DrawSwatchProc(void*, void*) { return 0; }

int32_t addmenuitems_callback(void*, void*) { return 0; }
int32_t updatemenuitem_callback(void*, void*) { return 0; }
int32_t Callback_OpenPalettes(void*, void*) { return 0; }
int32_t handlecommand_callback(void*, void*) { return 0; }
int32_t MyHandleIdle(void*, void*) { return 0; }
int32_t switchout_callback(void*, void*) { return 0; }
int32_t switchin_callback(void*, void*) { return 0; }
int32_t preboxmove_callback(void*, void*) { return 0; }

void InitializeWithNewSearch() {}
