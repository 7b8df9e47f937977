#include "classic/src/tk5.0_main.h"

#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_pending_procs.h"
#include "classic/src/tk5.0_preferences.h"
#include "sdk/calls/application.h"
#include "sdk/glue/xtglue.h"

int16_t G_MYXTINDEX = 0;
int16_t G_MYXTRESOURCENUMBER = 0;
int16_t G_MYXTRESFILENUM = 0;
XTHandle G_ResSpecRef = nullptr;

int32_t g_cbcode_wap_master = 0;
int32_t g_cbcode_wap_text = 0;
int32_t g_cbcode_wap_picture = 0;
int32_t g_cbcode_wap_item = 0;
int32_t g_cbcode_wap_rules = 0;
int32_t g_cbcode_wap_table = 0;
int32_t g_cbcode_wap_convert = 0;
int32_t g_cbcode_wap_paragraph = 0;
int32_t g_cbcode_wap_align = 0;
int32_t g_cbcode_wap_textplus = 0;
int32_t g_cbcode_wap_itemplus = 0;
int32_t g_cbcode_wap_noselection = 0;
int32_t g_cbcode_wap_find = 0;
int32_t g_cbcode_wap_addguides = 0;
int32_t g_cbcode_wap_addhorguides = 0;
int32_t g_cbcode_wap_addverguides = 0;
int32_t g_cbcode_wap_prefs = 0;
int32_t g_cbcode_wap_about = 0;
int32_t G_SWATCHXMLPROCCBCODE = 0;

uint32_t gWebBaseFuncGrp = 0;
int32_t gWebBaseCBCode = 0;
uint32_t gTableBaseFuncGrp = 0;
int32_t gTableBaseCBCode = 0;
int32_t gLayersBaseCbcode = 0;
uint32_t gLayersBaseFuncGrp = 0;
uint32_t gDropShadowBaseFuncGrp = 0;
int32_t gDropShadowBaseCBCode = 0;
uint8_t G_DROPSHADOWXTPRESENT = 0;

uint8_t* G_WINDOWLOCATION = nullptr;

uint8_t G_TALLISKOPEN = 0;
int16_t G_TALLISKMENUITEM = 0;
void* G_UTILITIESMENU = nullptr;
void* G_PICSTYLEMENU = nullptr;
void* G_TEXTSTYLEMENU = nullptr;
void* G_VIEWMENU = nullptr;
void* G_PREFSMENU = nullptr;
void* G_ITEMMENU = nullptr;
void* G_WINDOWSMENU = nullptr;
void* G_EDITMENU = nullptr;

DocStatus G_DOCSTATUS;
CurState G_CURSTATE;
FindStatus G_FINDSTATUS;

void InitializeVariables() {
  G_DOCSTATUS.projectID = -1;
  G_DOCSTATUS.docID = -1;
  G_DOCSTATUS.docChanged = 1;
  G_DOCSTATUS.itemSuppressShown = 0;
  G_DOCSTATUS.pictGreekShown = 0;
  G_DOCSTATUS.pictSuppressShown = 0;

  G_CURSTATE.prefFlag3Inverse = G_PREFS.flag3 == 0 ? 1 : 0;
  G_CURSTATE.tabSwitchFlag = 0;
  G_CURSTATE.proxyPoint = 0;
  G_CURSTATE.unitsLocked = 1;
  G_CURSTATE.refocusPending = 0;
  G_CURSTATE.suppressCount = 0;

  G_FINDSTATUS.what = 0;
  G_FINDSTATUS.textAttribute = 4;
  G_FINDSTATUS.pictureAttribute = 4;
  G_FINDSTATUS.comparison = 0;
  G_FINDSTATUS.includeTableCells = 0;
  InitializeWithNewSearch();
}

int32_t setlanguage_callback(void*, void*) { return 0; }

// The host is quitting: what set-up made for the XTension's lifetime goes back.
int32_t deactivate_callback(void*, void*) {
  if (G_ResSpecRef != nullptr) XTCall<xtxrm::CloseResourceSet>(G_ResSpecRef);
  G_ResSpecRef = nullptr;
  delete[] G_WINDOWLOCATION;
  G_WINDOWLOCATION = nullptr;
  return 0;
}
