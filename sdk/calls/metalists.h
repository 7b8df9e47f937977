// xtxmetalist: display lists (what a list row or a static item shows), built of elements in attribute group
// 0x30000000. A list stored on a row or item belongs to the host, which frees it when it is replaced.
#pragma once

#include <cstdint>

#include "sdk/dialog_records.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtxmetalist {
// A new, empty display list.
XT_HOSTCALL(xtxmetalist, 1760, NewMetaList, XTResult, (XDMetaList*))
// Adds an owner-drawn entry (list, group, owner 'KTQR', &entry, 4, 2, 0); drawn by the owner's procedure (1773).
XT_HOSTCALL(xtxmetalist, 1769, AddOwnerEntry, XTResult,
            (XDMetaList, uint32_t, uint32_t, const xmlownerentry*, int32_t, int32_t, int32_t))
// Empties the list.
XT_HOSTCALL(xtxmetalist, 1771, EmptyMetaList, XTResult, (XDMetaList))
// Registers the draw procedure for an owner's entries (owner, callback code).
XT_HOSTCALL(xtxmetalist, 1773, RegisterOwnerDrawProc, XTResult, (uint32_t, int32_t))
// Adds an icon element (list, group, 0, icon id).
XT_HOSTCALL(xtxmetalist, 1781, AddIconElement, XTResult, (XDMetaList, uint32_t, int32_t, int32_t))
// Adds a spacer element (list, group, 0, width, height).
XT_HOSTCALL(xtxmetalist, 1783, AddSpacerElement, XTResult, (XDMetaList, uint32_t, int32_t, int32_t, int32_t))
// Adds a picture element (list, group, 0, picture id, 0).
XT_HOSTCALL(xtxmetalist, 1786, AddPictureElement, XTResult, (XDMetaList, uint32_t, int32_t, int32_t, int32_t))
// Adds a text element (list, group, position, style code, 0, text); the caller releases the string.
XT_HOSTCALL(xtxmetalist, 3465, AddTextElement, XTResult,
            (XDMetaList, uint32_t, int32_t, int32_t, int32_t, QXStringRef))
// The text of the list's n-th text element, counted from 1 (list, n, 0, &text): a new host string.
XT_HOSTCALL(xtxmetalist, 3466, GetTextElement, XTResult, (XDMetaList, int32_t, int32_t, QXStringRef*))
}  // namespace xtxmetalist
