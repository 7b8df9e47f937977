// The classic dialog framework's records and codes: dialogs, display lists, the window action procedure record and
// its messages, item states and kinds, list rows and the palette location record.
//
// Protocol (one dialog's life):
//  1. The XTension opens a dialog by the callback code of its window action procedure (WAP): modeless with
//     xtxdcore 1488, modal with 1489. A tab control's pages (xtxdctltab 1685) are dialogs of their own WAP.
//  2. The host sends kGiveResource (the WAP writes its resource id and spec), kNothing, kDeclare (items and dynamic
//     lists are declared), then kInit. A page gets the same sequence when it is added.
//  3. While the WAP runs, its own dialog is current; item calls act on the current dialog.
//  4. User events arrive as kItemHit (one per click), kLostFocus / kGainedFocus, kHidden then kShown when the
//     shown page changes, kUpdate (master palette, once after each user event), kClose at the end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/fixed.h"
#include "sdk/geometry.h"
#include "sdk/xtypes.h"

namespace platform::carbon {
class Window;
}

// A host dialog (or tab page). Valid until the host closes it.
struct XDDialogRec;
using XDDialog = XDDialogRec*;

// A display list (metalist): what a list row or a static item shows. Once stored on a row or item it belongs to
// the host.
struct XDMetaListRec;
using XDMetaList = XDMetaListRec*;

// The window of a dialog, reached with the platform's window and control calls (platform/carbon).
using XDWindow = platform::carbon::Window*;

// A dynamic list's id (assigned by the host, never equal to an item number of the dialog) or a static list's item.
using XDListID = int32_t;

// A point in pane coordinates, as the pop-up call takes it.
struct XDPoint {
  int16_t v = 0;
  int16_t h = 0;
};
static_assert(sizeof(XDPoint) == 4);

// The master palette's location: top, left, width, height in global pixels (10 bytes, allocated cleared).
struct wlocrec {
  int16_t unused = 0;
  int16_t top = 0;
  int16_t left = 0;
  int16_t width = 0;
  int16_t height = 0;
};
static_assert(offsetof(wlocrec, top) == 2 && offsetof(wlocrec, left) == 4 && offsetof(wlocrec, width) == 6 &&
              offsetof(wlocrec, height) == 8 && sizeof(wlocrec) == 10);

// Messages to a window action procedure (xdwapparamrec::message).
namespace wapmsg {
inline constexpr int32_t kGiveResource = static_cast<int32_t>(0x80000000u);  // write resource id and spec
inline constexpr int32_t kNothing = static_cast<int32_t>(0x80000001u);       // answer 1, do nothing
inline constexpr int32_t kDeclare = static_cast<int32_t>(0x80000002u);       // declare items and lists
inline constexpr int32_t kInit = 0;
inline constexpr int32_t kItemHit = 2;
inline constexpr int32_t kLostFocus = 3;
inline constexpr int32_t kGainedFocus = 4;
inline constexpr int32_t kTabsMoved = 11;  // host-6 tabs palette
inline constexpr int32_t kShown = 20;      // a page was shown
inline constexpr int32_t kHidden = 21;     // a page is being hidden
inline constexpr int32_t kIdle = 22;       // sent to the shown panes at every idle
inline constexpr int32_t kUndo = 24;
inline constexpr int32_t kRevert = 0x8000000;
inline constexpr int32_t kOK = 0x8000001;
inline constexpr int32_t kPreview = 0x8000002;
inline constexpr int32_t kCancel = 0x8000004;
inline constexpr int32_t kUpdate = 0x8000007;  // master palette only
inline constexpr int32_t kClose = 0x48000000;  // master palette closes
}  // namespace wapmsg

// Event kinds of kItemHit (xdwapparamrec::eventKind).
namespace wapevent {
inline constexpr int32_t kValidate = 2;         // an edit field is about to lose the focus: 0 lets the host check
inline constexpr int32_t kKeyDown = 3;          // event record in xdwapparamrec::event
inline constexpr int32_t kMouseDown = 4;
inline constexpr int32_t kStaticListChanged = 21;  // the row is read with xtxdctllst 1617
inline constexpr int32_t kListRowChosen = 24;      // item = the list's id, row in xdwapparamrec::row
}  // namespace wapevent

struct EventRecord;

// What the host writes for kGiveResource.
struct xdwapresourcerec {
  int32_t resourceId = 0;    // the dialog's resource id in the resource spec (dialogs.json)
  int32_t paletteInfo = 0;   // handed by the host; stored, not used
  XTHandle resourceSpec = nullptr;
};

// The record every WAP is called with (the host's 32-bit layout had message at +8, item at +12, event kind or
// resource record at +16, row / event / opening value at +20, result at +24; here they are named fields).
struct xdwapparamrec {
  XDDialog dialog = nullptr;  // the dialog (page) the message is for
  int32_t message = 0;
  int32_t item = 0;
  int32_t eventKind = 0;                    // kItemHit
  xdwapresourcerec* resource = nullptr;     // kGiveResource
  int32_t row = -1;                         // kItemHit with kListRowChosen
  EventRecord* event = nullptr;             // kItemHit with kKeyDown
  int32_t openingValue = 0;                 // the value given to xtxdcore 1489, with kGiveResource
  int32_t result = 0;                       // 1: handled
};

// Item states (xtxdcore 1537 / 1538).
namespace itemstate {
inline constexpr int16_t kHidden = 1;
inline constexpr int16_t kDisabled = 2;
inline constexpr int16_t kEnabled = 4;
}  // namespace itemstate

// What an item is, as its declaration (or its resource, before it is declared) makes it.
enum class XDItemKind : uint8_t {
  kUndeclared,
  kEditField,
  kButton,
  kCheckBox,
  kRadioButton,
  kStaticText,
  kStaticList,
  kPCB,         // clickable icon or picture
  kSSI,         // static icon or picture
  kTabControl,  // pages are dialogs of their own WAP
  kSlider,
  kFrame,
};

// Rows of static and dynamic lists count from 0.
namespace listrow {
inline constexpr int32_t kNone = -1;     // no row (xtxdctllst 1613, 1626)
inline constexpr int32_t kAtEnd = -3;    // append (1604, 1606)
}  // namespace listrow

// Dynamic list flags as the panes pass them; their meaning is the host's.
namespace listflags {
inline constexpr uint32_t kPopup = 0xC0000000u;
inline constexpr uint32_t kFlag4 = 0x40000000u;
inline constexpr uint32_t kFlag8 = 0x80000000u;
}  // namespace listflags

// Display-list elements are put in this attribute group.
inline constexpr uint32_t kMetaListGroup = 0x30000000u;

// Text element style codes (xtxmetalist 3465).
namespace metastyle {
inline constexpr int32_t kCell = 0;
inline constexpr int32_t kValueRow = 128;
inline constexpr int32_t kCommandRow = 129;
inline constexpr int32_t kNoneRow = 130;
inline constexpr int32_t kFieldValue = 256;
inline constexpr int32_t kFieldSpecial = 258;
}  // namespace metastyle

// An owner-drawn display-list entry (xtxmetalist 1769), drawn by the owner's registered swatch procedure.
struct xmlownerentry {
  int16_t id = 0;    // colour id; 0 plain row; -3 the "None" field
  int16_t kind = 0;  // 0 colour field 14 x 14, 1 colour row 25 x 16, 2 plain row 1 x 16
};
static_assert(sizeof(xmlownerentry) == 4);

// The edit-field value that shows as empty (mixed).
inline constexpr Fixed kMixedFieldValue = static_cast<Fixed>(0x80000000u);
// Unbounded edit-field limits.
inline constexpr Fixed kFieldNoMinimum = static_cast<Fixed>(0x80000001u);
inline constexpr Fixed kFieldNoMaximum = 0x7FFFFFFF;
