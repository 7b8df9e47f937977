// The classic dialog items, one group per kind: edit fields (xtxdctledt), buttons and check boxes (xtxdctlbtn),
// static texts (xtxdctltxt), static and dynamic lists (xtxdctllst), clickable pictures (xtxdctlpcb), static pictures
// (xtxdctlssi) and tab controls whose pages are WAPs (xtxdctltab). Items are those of the current dialog; declare
// calls are made at message 0x80000002. Host strings passed in stay the caller's; strings handed out are the
// caller's to release.
#pragma once

#include <cstdint>

#include "sdk/dialog_records.h"
#include "sdk/fixed.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

struct XTMenuRec;

namespace xtxdctledt {
// Declares an edit field (item, style, flags, unit, minimum, maximum, error code); Fixed limits, 0x80000001 and
// 0x7FFFFFFF unbounded. Typed values outside the unit and limits are refused with the error code.
XT_HOSTCALL(xtxdctledt, 1570, DeclareEditField, XTResult, (int32_t, int32_t, int32_t, int32_t, Fixed, Fixed, int32_t))
// Selects characters start to end of the field's text (item, 0, 32767 selects all).
XT_HOSTCALL(xtxdctledt, 1577, SelectFieldText, XTResult, (int32_t, int32_t, int32_t))
// Sets the field's limits (item, minimum, maximum).
XT_HOSTCALL(xtxdctledt, 1578, SetFieldLimits, XTResult, (int32_t, Fixed, Fixed))
// The field's limits (item, &minimum, &maximum).
XT_HOSTCALL(xtxdctledt, 1579, GetFieldLimits, XTResult, (int32_t, Fixed*, Fixed*))
// The field's unit (item, &unit).
XT_HOSTCALL(xtxdctledt, 1581, GetFieldUnit, XTResult, (int32_t, int32_t*))
// Sets the field's unit and unit flags (item, unit, flags); a value shown without a text of its own is shown again
// in the new unit, and typed text is checked against it from then on.
XT_HOSTCALL(xtxdctledt, 1582, SetFieldUnit, XTResult, (int32_t, int32_t, int32_t))
// The field's text (a new host string, or pass null) and its value in the field's unit; the flag byte is set when
// the text gives no valid value (item, &text or null, &value, &flag).
XT_HOSTCALL(xtxdctledt, 3442, GetField, XTResult, (int32_t, QXStringRef*, Fixed*, uint8_t*))
// Sets the field (item, text or null, value): with no text the host formats the value; 0x80000000 shows empty.
XT_HOSTCALL(xtxdctledt, 3443, SetField, XTResult, (int32_t, QXStringRef, Fixed))
}  // namespace xtxdctledt

namespace xtxdctlbtn {
// Declares a push button (item, a, b); the values are the host's: (0, 0) tab buttons, (1, 2) OK, (0, 1) Cancel.
XT_HOSTCALL(xtxdctlbtn, 1556, DeclareButton, XTResult, (int32_t, int32_t, int32_t))
// Declares a check box (item, 2 or 0).
XT_HOSTCALL(xtxdctlbtn, 1562, DeclareCheckBox, XTResult, (int32_t, int32_t))
// Declares items first to last as one group of radio buttons, the first on (first, last, flags): a click chooses one
// and clears the others.
XT_HOSTCALL(xtxdctlbtn, 1566, DeclareRadioGroup, XTResult, (int32_t, int32_t, int32_t))
// The button's value (1 checked / pressed).
XT_HOSTCALL(xtxdctlbtn, 1564, GetButtonValue, XTResult, (int32_t, int16_t*))
// Sets the button's value.
XT_HOSTCALL(xtxdctlbtn, 1565, SetButtonValue, XTResult, (int32_t, int16_t))
// Sets the button's title.
XT_HOSTCALL(xtxdctlbtn, 3448, SetButtonTitle, XTResult, (int32_t, QXStringRef))
// The button's title (a new host string).
XT_HOSTCALL(xtxdctlbtn, 3449, GetButtonTitle, XTResult, (int32_t, QXStringRef*))
// The title of a button or check box as a length-prefixed string of at most 255 characters.
XT_HOSTCALL(xtxdctlbtn, 1561, GetButtonTitleStr255, XTResult, (int32_t, unsigned char*))
}  // namespace xtxdctlbtn

namespace xtxdctltxt {
// Declares a static text (item, flags).
XT_HOSTCALL(xtxdctltxt, 1690, DeclareStaticText, XTResult, (int32_t, int32_t))
// Sets the item's display list; the list then belongs to the host.
XT_HOSTCALL(xtxdctltxt, 1699, SetTextDisplayList, XTResult, (int32_t, XDMetaList))
// The item's display list (the host's), or null.
XT_HOSTCALL(xtxdctltxt, 1700, GetTextDisplayList, XTResult, (int32_t, XDMetaList*))
// Sets the text.
XT_HOSTCALL(xtxdctltxt, 3438, SetStaticText, XTResult, (int32_t, QXStringRef))
// The text as a length-prefixed string of at most 255 characters.
XT_HOSTCALL(xtxdctltxt, 1696, GetStaticTextStr255, XTResult, (int32_t, unsigned char*))
}  // namespace xtxdctltxt

namespace xtxdctllst {
// Declares a static list pop-up (item, -1, 0x80000000, 0); a change arrives as message 2 with event kind 21.
XT_HOSTCALL(xtxdctllst, 1596, DeclareStaticList, XTResult, (int32_t, int32_t, uint32_t, int32_t))
// Declares a dynamic list (&id, flags, 0): the host writes the list's id, which never equals an item number.
XT_HOSTCALL(xtxdctllst, 1598, DeclareDynamicList, XTResult, (XDListID*, uint32_t, int32_t))
// Fills the list with a nib menu's items (list, menu, menu id); with no menu (list, null, menu id), with the items of
// that MENU resource, found from the current resource file down.
XT_HOSTCALL(xtxdctllst, 1599, FillListFromMenu, XTResult, (XDListID, XTMenuRec*, int32_t))
// The number of rows.
XT_HOSTCALL(xtxdctllst, 1603, CountRows, XTResult, (XDListID, int32_t*))
// Adds a row (list, -3 append or 0 before the first, &row): the new row's index comes back.
XT_HOSTCALL(xtxdctllst, 1604, AddRow, XTResult, (XDListID, int32_t, int32_t*))
// Adds empty rows (list, -2 append or a row to insert before, count, 0).
XT_HOSTCALL(xtxdctllst, 1605, AddRows, XTResult, (XDListID, int32_t, int32_t, int32_t))
// Appends a separator row (list, -3, 0); a separator is never a choice.
XT_HOSTCALL(xtxdctllst, 1606, AddSeparator, XTResult, (XDListID, int32_t, int32_t))
// A row's plain text as a length-prefixed Mac OS Roman string of at most 255 bytes (list, row, &text).
XT_HOSTCALL(xtxdctllst, 1609, GetRowStr255, XTResult, (XDListID, int32_t, unsigned char*))
// Deletes a row.
XT_HOSTCALL(xtxdctllst, 1607, DeleteRow, XTResult, (XDListID, int32_t))
// Sets a row's display list; the list then belongs to the host.
XT_HOSTCALL(xtxdctllst, 1610, SetRowDisplayList, XTResult, (XDListID, int32_t, XDMetaList))
// A row's display list (the host's), or null.
XT_HOSTCALL(xtxdctllst, 1611, GetRowDisplayList, XTResult, (XDListID, int32_t, XDMetaList*))
// Leaves exactly this row checked (-1: none); on a static list the row is also the chosen one.
XT_HOSTCALL(xtxdctllst, 1613, CheckRow, XTResult, (XDListID, int32_t))
// A static list's chosen row (-1 none).
XT_HOSTCALL(xtxdctllst, 1617, GetChosenRow, XTResult, (XDListID, int32_t*))
// Whether the row is enabled.
XT_HOSTCALL(xtxdctllst, 1620, IsRowEnabled, XTResult, (XDListID, int32_t, uint8_t*))
// Enables (1) or disables (0) a row; a disabled row cannot be chosen.
XT_HOSTCALL(xtxdctllst, 1621, EnableRow, XTResult, (XDListID, int32_t, int32_t))
// Pops the list up at a pane-local point with no row preselected (list, -1, &point). The list stays open until a
// row is chosen (message 2, event kind 24, the row) or it is dismissed (nothing is sent).
XT_HOSTCALL(xtxdctllst, 1626, PopUpList, XTResult, (XDListID, int32_t, const XDPoint*))
// Sets a row's plain text.
XT_HOSTCALL(xtxdctllst, 3450, SetRowText, XTResult, (XDListID, int32_t, QXStringRef))
// A row's plain text (a new host string).
XT_HOSTCALL(xtxdctllst, 3451, GetRowText, XTResult, (XDListID, int32_t, QXStringRef*))
// List drawing off (0) while many rows change, on (1) again.
XT_HOSTCALL(xtxdctllst, 1600, SetListDrawing, XTResult, (XDListID, int32_t))
// A columnated list's cell (row, column, both from 0): its display list (1638 sets it, the host taking it; 1639
// gives it, or none) and its plain text (3453 sets it; 3458 gives a new host string).
XT_HOSTCALL(xtxdctllst, 1638, SetCellDisplayList, XTResult, (XDListID, int32_t, int32_t, XDMetaList))
XT_HOSTCALL(xtxdctllst, 1639, GetCellDisplayList, XTResult, (XDListID, int32_t, int32_t, XDMetaList*))
XT_HOSTCALL(xtxdctllst, 3453, SetCellText, XTResult, (XDListID, int32_t, int32_t, QXStringRef))
XT_HOSTCALL(xtxdctllst, 3458, GetCellText, XTResult, (XDListID, int32_t, int32_t, QXStringRef*))
// The text of a row of a static list, as its chosen row is read (list, row, &text): a new host string; null and an
// error for a row the list does not have.
XT_HOSTCALL(xtxdctllst, 3452, GetChosenRowText, XTResult, (XDListID, int32_t, QXStringRef*))
}  // namespace xtxdctllst

namespace xtxdctlsdr {
// Declares a slider (item, minimum, maximum, style); its value starts at the minimum.
XT_HOSTCALL(xtxdctlsdr, 2495, DeclareSlider, XTResult, (int32_t, int32_t, int32_t, int32_t))
// Sets the slider's value, pinned to its range.
XT_HOSTCALL(xtxdctlsdr, 2497, SetSliderValue, XTResult, (int32_t, int32_t))
XT_HOSTCALL(xtxdctlsdr, 2498, GetSliderValue, XTResult, (int32_t, int32_t*))
}  // namespace xtxdctlsdr

namespace xtxdctlpcb {
// Declares a clickable icon or picture item (item, 0, procedure 138 pop-up anchor or 10 button, 0).
XT_HOSTCALL(xtxdctlpcb, 1644, DeclarePCB, XTResult, (int32_t, int32_t, int32_t, int32_t))
// Sets the value: 1 on, 0 off, 2 mixed.
XT_HOSTCALL(xtxdctlpcb, 1646, SetPCBValue, XTResult, (int32_t, int16_t))
// Sets the item's display list (item, list, 0); the list then belongs to the host.
XT_HOSTCALL(xtxdctlpcb, 1653, SetPCBDisplayList, XTResult, (int32_t, XDMetaList, int32_t))
// The item's display list (the host's), or null (item, &list, 0).
XT_HOSTCALL(xtxdctlpcb, 1654, GetPCBDisplayList, XTResult, (int32_t, XDMetaList*, int32_t))
}  // namespace xtxdctlpcb

namespace xtxdctlssi {
// The item's display list (the host's), or null.
XT_HOSTCALL(xtxdctlssi, 1671, GetSSIDisplayList, XTResult, (int32_t, XDMetaList*))
// Sets the item's display list; the list then belongs to the host.
XT_HOSTCALL(xtxdctlssi, 1672, SetSSIDisplayList, XTResult, (int32_t, XDMetaList))
// Declares a static icon or picture item (item, kind 68 / 324 / 64, 0, 0).
XT_HOSTCALL(xtxdctlssi, 1679, DeclareSSI, XTResult, (int32_t, int32_t, int32_t, int32_t))
}  // namespace xtxdctlssi

namespace xtxdctltab {
// Declares a tab control (item, 0).
XT_HOSTCALL(xtxdctltab, 1680, DeclareTabControl, XTResult, (int32_t, int32_t))
// Shows a page: the page shown gets 21, then the new one 20; the page already shown: nothing.
XT_HOSTCALL(xtxdctltab, 1681, SelectTabPage, XTResult, (int32_t, int32_t))
// Adds a page run by the WAP of the code (item, code, 0, 0); it gets its opening sequence now.
XT_HOSTCALL(xtxdctltab, 1685, AddTabPage, XTResult, (int32_t, int32_t, int32_t, int32_t))
// Whether the page is the shown one (item, page, &flag).
XT_HOSTCALL(xtxdctltab, 1688, IsTabPageShown, XTResult, (int32_t, int32_t, uint8_t*))
// The page's dialog (item, page, &dialog).
XT_HOSTCALL(xtxdctltab, 1689, GetTabPageDialog, XTResult, (int32_t, int32_t, XDDialog*))
}  // namespace xtxdctltab
