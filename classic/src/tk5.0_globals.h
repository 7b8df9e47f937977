// The classic XTension's process-wide state: identity, callback codes, other XTensions' ids, and the records
// every pane reads.
#pragma once

#include <cstdint>

#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_find_status.h"
#include "classic/src/tk5.0_pictinfo.h"
#include "sdk/dialog_records.h"
#include "sdk/fixed.h"
#include "sdk/geometry.h"
#include "sdk/xtypes.h"

struct XTMenuRec;
using XTMenuH = XTMenuRec*;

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
// Host 6: the separate tabs palette.
extern int32_t g_cbcode_wap_tabs;

// Host 6: the host's language id as the last set-language gave it, and the XTension's own language (0, 3 or 8),
// the offset of its string list from 26400. Both stay 0 in the other builds.
extern int16_t G_LANGUAGEID;
extern int16_t G_LANGUAGEOFFSET;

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
extern XTMenuH G_UTILITIESMENU;
extern XTMenuH G_PICSTYLEMENU;
extern XTMenuH G_TEXTSTYLEMENU;
extern XTMenuH G_VIEWMENU;
extern XTMenuH G_PREFSMENU;
extern XTMenuH G_ITEMMENU;
extern XTMenuH G_WINDOWSMENU;
extern XTMenuH G_EDITMENU;


// The host snapshot of the selection and its selection-context code.
struct DocStatus {
  int32_t box = 0;              // current box; 0 or less: none
  int16_t page = 0;             // current page's sequence number
  uint8_t tool = 0;             // 0 item tool, 1 content tool, 16 a mode that counts like 1 for pictures
  int16_t docID = 0;            // negative: no document
  int16_t docWindow = 0;        // the document window, as xtdoc 464 names it
  int16_t context = 0;          // selection-context code 0-19
  int32_t projectID = 0;
  uint8_t mastersShown = 0;
  uint8_t lineShape = 0;
  uint8_t inTable = 0;
  uint8_t isTable = 0;
  uint8_t tableFlag3 = 0;
  uint8_t switchedOut = 0;      // set while the host is in the background: shortcuts are not caught
  int16_t webFormKind = 0;
  int32_t tableBox = 0;
  uint8_t itemSuppressShown = 0;
  uint8_t pictGreekShown = 0;
  uint8_t pictSuppressShown = 0;
  picinfo pict;                 // the selected picture's facts; the Picture pane fills it
  int16_t guideCounts[4] = {};  // kept by the View pane
  uint8_t docChanged = 0;       // document or project changed since the Find pane last looked
};

inline constexpr int kPaneCount = 12;
// The panes the palette shows: host 6 has no Find pane, its tables keep Find's slot unused.
inline constexpr int kPalettePaneCount = build::kHasFindPane ? kPaneCount : kPaneCount - 1;
inline constexpr int kFieldTableSize = 30;

// The fields of one pane that carry nudge arrows.
struct FieldTable {
  int32_t count = 0;
  int32_t items[kFieldTableSize] = {};
  Rect rects[kFieldTableSize] = {};
  Fixed steps[kFieldTableSize] = {};
  int32_t upArrow = 0;
  int32_t downArrow = 0;
};

// The master palette's state.
struct CurState {
  XDDialog masterDialog = nullptr;
  XDWindow masterWindow = nullptr;
  XDWindow viewWindow = nullptr;
  uint8_t prefFlag3Inverse = 0;
  XDDialog paneDialog = nullptr;
  XDWindow paneWindow = nullptr;
  int16_t paneIndex = 0;
  int16_t textColor = 0;
  int16_t boxColor = 0;
  int16_t ruleColor = 0;
  int16_t frameColor = 0;
  int16_t ruleDash = 0;
  int16_t frameDash = 0;
  uint32_t paraStyle = 0;
  uint32_t charStyle = 0;
  uint8_t paraLocal = 0;
  uint8_t charLocal = 0;
  Str255 hjName = {};
  int32_t ruleWorkedOn = 0;     // 20 above, 21 below
  uint8_t ruleOn = 0;
  FieldTable fieldTables[kPaneCount];
  int16_t hoverField = -1;
  uint8_t arrowsShown = 0;
  uint8_t tabSwitchFlag = 0;
  int16_t tabSetIndex = 0;
  int16_t proxyPoint = 0;
  Fixed proxyX = 0;
  Fixed proxyY = 0;
  Fixed proxyW = 0;
  Fixed proxyH = 0;
  int16_t siblingMenuPos = 0;
  uint8_t unitsLocked = 0;
  int32_t refocusItem = 0;
  uint8_t refocusPending = 0;
  int32_t focusValue = 0;
  int32_t focusItem = 0;
  int16_t suppressCount = 0;    // updates left that keep a user's pane choice
  XDWindow tabsWindow = nullptr;  // host 6: the separate tabs palette's window
};


extern DocStatus G_DOCSTATUS;
extern CurState G_CURSTATE;

// The start values of the records (set-up's last step).
void InitializeVariables();
