// The classic XTension's process-wide state: identity, callback codes, other XTensions' ids, and the records
// every pane reads.
#pragma once

#include <cstdint>

#include "sdk/fixed.h"
#include "sdk/xtypes.h"

inline constexpr int32_t kXTRefusedClassic = 0x51000401;

extern int16_t G_MYXTINDEX;
extern int16_t G_MYXTRESOURCENUMBER;
extern int16_t G_MYXTRESFILENUM;
extern XTHandle G_ResSpecRef;

// One code per window action procedure, and the metalist draw procedure's, in the order the host hands them out.
extern int32_t g_cbcode_wap_master;
extern int32_t g_cbcode_wap_text;
extern int32_t g_cbcode_wap_picture;
extern int32_t g_cbcode_wap_item;
extern int32_t g_cbcode_wap_rules;
extern int32_t g_cbcode_wap_table;
extern int32_t g_cbcode_wap_convert;
extern int32_t g_cbcode_wap_paragraph;
extern int32_t g_cbcode_wap_align;
extern int32_t g_cbcode_wap_textplus;
extern int32_t g_cbcode_wap_itemplus;
extern int32_t g_cbcode_wap_noselection;
extern int32_t g_cbcode_wap_find;
extern int32_t g_cbcode_wap_addguides;
extern int32_t g_cbcode_wap_addhorguides;
extern int32_t g_cbcode_wap_addverguides;
extern int32_t g_cbcode_wap_prefs;
extern int32_t g_cbcode_wap_about;
extern int32_t G_SWATCHXMLPROCCBCODE;

// The other XTensions' base group ids and callback codes.
extern uint32_t gWebBaseFuncGrp;
extern int32_t gWebBaseCBCode;
extern uint32_t gTableBaseFuncGrp;
extern int32_t gTableBaseCBCode;
extern int32_t gLayersBaseCbcode;
extern uint32_t gLayersBaseFuncGrp;
extern uint32_t gDropShadowBaseFuncGrp;
extern int32_t gDropShadowBaseCBCode;
extern uint8_t G_DROPSHADOWXTPRESENT;

inline constexpr int kWindowLocationSize = 10;
// The master palette's wlocrec, allocated cleared at set-up.
extern uint8_t* G_WINDOWLOCATION;

extern uint8_t G_TALLISKOPEN;
extern int16_t G_TALLISKMENUITEM;
extern void* G_UTILITIESMENU;
extern void* G_PICSTYLEMENU;
extern void* G_TEXTSTYLEMENU;
extern void* G_VIEWMENU;
extern void* G_PREFSMENU;
extern void* G_ITEMMENU;
extern void* G_WINDOWSMENU;
extern void* G_EDITMENU;

// The host snapshot of the selection; the picture facts and guide counts join it with the selection context.
struct DocStatus {
  int32_t box = 0;
  int16_t page = 0;
  uint8_t tool = 0;
  int16_t docID = 0;
  void* docWindow = nullptr;
  int16_t context = 0;
  int32_t projectID = 0;
  uint8_t mastersShown = 0;
  uint8_t lineShape = 0;
  uint8_t inTable = 0;
  uint8_t isTable = 0;
  uint8_t tableFlag3 = 0;
  uint8_t switchedOut = 0;  // set while the host is in the background: shortcuts are not caught
  int16_t webFormKind = 0;
  int32_t tableBox = 0;
  uint8_t itemSuppressShown = 0;
  uint8_t pictGreekShown = 0;
  uint8_t pictSuppressShown = 0;
  uint8_t docChanged = 0;
};

// The master palette's state; the pane field tables join it with the palette.
struct CurState {
  void* masterDialog = nullptr;
  void* masterWindow = nullptr;
  void* viewWindow = nullptr;
  uint8_t prefFlag3Inverse = 0;
  void* paneDialog = nullptr;
  void* paneWindow = nullptr;
  int16_t paneIndex = 0;
  uint8_t tabSwitchFlag = 0;
  int16_t proxyPoint = 0;
  uint8_t unitsLocked = 0;
  uint8_t refocusPending = 0;
  int16_t suppressCount = 0;
};

// The Find pane's search state.
struct FindStatus {
  int32_t what = 0;          // 0 text boxes, 1 picture boxes, other any item
  int32_t textAttribute = 0;
  int32_t pictureAttribute = 0;
  int32_t comparison = 0;    // 0 =, 1 !=, 2 >, 3 <, 4 >=, 5 <=
  int32_t target = 0;
  int16_t attributeIndex = 0;
  int16_t firstPage = 0;
  int16_t currentPage = 0;
  int16_t lastPage = 0;
  int32_t lastBox = -1;
  uint8_t includeTableCells = 0;
};

extern DocStatus G_DOCSTATUS;
extern CurState G_CURSTATE;
extern FindStatus G_FINDSTATUS;

// The start values of the records (set-up's last step).
void InitializeVariables();
