// xtxdcore: the classic dialog framework's core (open, close, the current dialog, item state, focus, bounds);
// xtxddev: drawing and windows. Calls act on the current dialog unless an argument names one.
#pragma once

#include <cstdint>

#include "sdk/dialog_records.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtxdcore {
// Opens a modeless dialog run by the WAP registered under the code, placed by the location record; the dialog comes
// back in the out value. 0 on success; the WAP has received its opening sequence before this returns.
XT_HOSTCALL(xtxdcore, 1488, OpenModelessDialog, XTResult, (int32_t, const wlocrec*, XDDialog*))
// Runs a modal dialog (code, opening value, 0): returns after the dialog received OK or Cancel.
XT_HOSTCALL(xtxdcore, 1489, RunModalDialog, XTResult, (int32_t, int32_t, int32_t))
// Makes the dialog current; 0 on success. Nests with 1492 like a stack.
XT_HOSTCALL(xtxdcore, 1491, SetCurrentDialog, XTResult, (XDDialog))
// Makes the previous current dialog current again.
XT_HOSTCALL(xtxdcore, 1492, RestoreCurrentDialog, XTResult, ())
// The current dialog: while a WAP runs, its own dialog (page).
XT_HOSTCALL(xtxdcore, 1496, GetCurrentDialog, XDDialog, ())
// Gives an item of a dialog the keyboard focus (dialog, 4, item, 0, 0, 0); the field's WAP gets message 4.
XT_HOSTCALL(xtxdcore, 1499, GiveItemFocus, XTResult, (XDDialog, int32_t, int32_t, int32_t, int32_t, int32_t))
// Closes the current dialog (0, 0, 0); a focused field gets 3 first, the master palette 0x48000000.
XT_HOSTCALL(xtxdcore, 1506, CloseCurrentDialog, XTResult, (int32_t, int32_t, int32_t))
// Redraws the current dialog; ends a 1529 hold.
XT_HOSTCALL(xtxdcore, 1509, RedrawDialog, XTResult, ())
// The current dialog's window bounds, global pixels.
XT_HOSTCALL(xtxdcore, 1519, GetDialogBounds, XTResult, (Rect*))
// Sets the current dialog's window bounds.
XT_HOSTCALL(xtxdcore, 1520, SetDialogBounds, XTResult, (const Rect*))
// Holds the current dialog's drawing until 1509.
XT_HOSTCALL(xtxdcore, 1529, HoldDrawing, XTResult, ())
// Sets the keyboard focus to an item, or removes it (-1): the field that loses it gets message 3 before this
// returns (item or -1, flags 1 or 7, 0).
XT_HOSTCALL(xtxdcore, 1530, SetFocus, XTResult, (int32_t, int32_t, int32_t))
// 1 when the item has the keyboard focus, else 0.
XT_HOSTCALL(xtxdcore, 1532, HasFocus, int32_t, (int32_t))
// The item's state: 1 hidden, 2 disabled, 4 enabled.
XT_HOSTCALL(xtxdcore, 1537, GetItemState, XTResult, (int32_t, int16_t*))
// Sets the item's state (1, 2 or 4).
XT_HOSTCALL(xtxdcore, 1538, SetItemState, XTResult, (int32_t, int16_t))
// The item's rectangle in the dialog's (pane's) coordinates.
XT_HOSTCALL(xtxdcore, 1540, GetItemRect, XTResult, (int32_t, Rect*))
// Moves the item's top-left to (h, v) and redraws it when the last argument is 1.
XT_HOSTCALL(xtxdcore, 1541, MoveItem, XTResult, (int32_t, int16_t, int16_t, int32_t))
// Gives the item a new rectangle and redraws it when the last argument is 1.
XT_HOSTCALL(xtxdcore, 1542, SetItemRect, XTResult, (int32_t, const Rect*, int32_t))
// Sets the item's help tag; the caller releases the string.
XT_HOSTCALL(xtxdcore, 3461, SetHelpTag, XTResult, (int32_t, QXStringRef))
// A dialog option of the current dialog (1, 0, 0), made by a pane at its initialisation; recorded by the host.
XT_HOSTCALL(xtxdcore, 1526, SetDialogOption, XTResult, (int32_t, int32_t, int32_t))
// Sets an item attribute (item, 3); recorded by the host.
XT_HOSTCALL(xtxdcore, 5506, SetItemAttribute, XTResult, (int32_t, int32_t))
}  // namespace xtxdcore

namespace xtxddev {
// Draws the item now.
XT_HOSTCALL(xtxddev, 1713, DrawItem, XTResult, (int32_t))
// The current dialog's window (for a page: the window it is shown in).
XT_HOSTCALL(xtxddev, 1714, GetDialogWindow, XDWindow, ())
}  // namespace xtxddev
