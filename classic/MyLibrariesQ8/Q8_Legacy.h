// The legacy text setters and getters of dialog items: they take and give local strings and make the host string
// for the one call, released right after it. A string that cannot be made skips the call.
#pragma once

#include <cstdint>

#include "sdk/dialog_records.h"
#include "sdk/fixed.h"
#include "sdk/xtypes.h"

struct XTMenuRec;

// Sets an edit field: the text, or with none the value formatted by the host (0x80000000 shows empty).
XTResult xd_edt_set(int32_t item, const Str255* text, Fixed value);
// The field's text (when a buffer is given) and value; the host's error is returned before anything is converted.
XTResult xd_edt_get(int32_t item, Str255* text, Fixed* value, uint8_t* flag);
XTResult xd_btn_settext(int32_t item, const Str255& text);
XTResult xd_btn_gettext(int32_t item, Str255& text);
XTResult xd_txt_settext(int32_t item, const Str255& text);
XTResult xd_lst_setrowtext(XDListID list, int32_t row, const Str255& text);
XTResult xd_lst_getrowtext(XDListID list, int32_t row, Str255& text);
XTResult xd_clst_setrowcoltext(XDListID list, int32_t row, int32_t column, const Str255& text);
XTResult xd_clst_getrowcoltext(XDListID list, int32_t row, int32_t column, Str255& text);
// Adds a text element to a display list; with no host string nothing is added.
XTResult xml_inserttext(XDMetaList list, uint32_t group, int32_t position, int32_t style, int32_t flags,
                        const Str255& text);
// The text of the list's text element `number` (from 1).
XTResult xml_gettextinfo(XDMetaList list, int32_t number, Str255& text);
XTResult xmenu_AppendMenuItem(XTMenuRec* menu, int16_t command, const Str255& text);
// The item's help tag from a C string.
XTResult SetControlToolTip(int32_t item, const char* text);

// A host string of a local string (Mac OS Roman), the caller's to release; null when it cannot be made.
QXStringRef HostStringOf(const Str255& text);
