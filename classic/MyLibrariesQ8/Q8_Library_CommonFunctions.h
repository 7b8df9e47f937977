// The maker's common library: the bounded length-prefixed string, host string conversions, the string table,
// comparisons, dialog-item shortcuts and a few host probes.
#pragma once

#include "platform/carbon/Files.h"
#include "sdk/calls/documents.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "sdk/dialog_records.h"
#include "sdk/xtypes.h"

// Local strings are Str255 (sdk/xtypes.h): a length byte, then at most 255 bytes in Mac OS Roman. Helpers take the
// array by reference so that no caller can hand a smaller buffer; every copy stops at 255 bytes.
namespace pstr {
inline constexpr std::size_t kCapacity = 255;
// Host strings come back cut to what a 255-byte buffer holds with its length byte.
inline constexpr std::size_t kFromHostCapacity = 254;

inline std::string_view View(const Str255& s) { return {reinterpret_cast<const char*>(s + 1), s[0]}; }
inline void Clear(Str255& s) { s[0] = 0; }
// Replaces the text, cut at `limit` (at most 255) bytes.
void Assign(Str255& s, std::string_view bytes, std::size_t limit = kCapacity);
// Appends, cut at 255 bytes in all.
void Append(Str255& s, std::string_view bytes);
}  // namespace pstr

// Empties the buffer, then takes the host string's text: Mac OS Roman when every character has a byte, else its
// UTF-8 bytes; cut at 254 bytes on a character boundary. A null string or a failed step leaves it empty.
void GetLocalStringFromQXStringRef(QXStringRef s, Str255& buffer);
// The same for `count` UTF-16 units.
void GetLocalStringFromUniCharString(const char16_t* chars, int32_t count, Str255& buffer);
// String `index` of the string table 26400, at most `maximum` characters; 0 or the host's error (buffer empty).
XTResult GETSTRING(Str255& buffer, int16_t index, int16_t maximum);
// The host's comparison of two local strings (host 8: the platform's) answers equal.
bool StringsAreEqual(const Str255& a, const Str255& b);
// Two host strings hold the same text; false when either is empty or cannot be tested.
bool QXStringsAreEqual(QXStringRef a, QXStringRef b);

// Item states in the current dialog.
void Enable1Control(int32_t item);
void Disable1Control(int32_t item);
void Hide1Control(int32_t item);
// One state (itemstate::k*) for each item.
void SetItemsState(std::initializer_list<int32_t> items, int16_t state);
// Selects the whole text of an edit field.
void SelectField(int32_t item);
// Redraws the current dialog and flushes the window's port.
void RedrawDialog(XDWindow window);

// Fills the list from the nib menu `menuId` of the resource set; nothing without such a menu.
void LoadMenuFromNib(XDListID list, int32_t menuId, XTHandle spec);

// A system beep when asked, then the host's alert with the message and explanation; a and b are passed through.
void ShowMessage(const Str255& message, const Str255& explanation, bool beep, int32_t a, int32_t b);
// The number as text in a host alert.
void ShowValue(int32_t number);
// The id of the colour with that name; -1 when there is none.
int16_t color_findbyname(int32_t colours, const Str255& name, int32_t flags);
// The colour's name; empty when the host has none.
void color_getstring(int32_t colours, int16_t id, int32_t flags, Str255& buffer);

// Converts `sourceLength` UTF-16 units into the caller's buffer through the host's Unicode conversion group; the
// destination length is the buffer's size before and the text's length after (the closing NUL not counted), *ok 1
// when the conversion succeeded. The host's error state is left at the result (8 no ok flag, 4 no source length,
// 5 no source, 6 no destination length, 7 no destination), which is also returned.
int32_t XUFromUnicodePreAlloc(int32_t sourceLength, const char16_t* source, int32_t* destinationLength,
                              char* destination, uint8_t* ok);
// The file's long name; empty when the host knows no such file.
void GetLongFileNameFromFSSpec(const platform::carbon::FSSpec* spec, Str255& buffer);
// The page of a page-number record as the host shows it; a record on the pasteboard (page 2001 or more) shows the
// page it belongs to after the three bytes E2 80 A0.
void GetPageSectionNumber(const pagenumdata& record, Str255& buffer);

// The host says that XTension is running (an answer other than 0 and -1).
bool IsXTensionRunning(uint32_t xtensionId);
// A modal dialog is open.
bool IsADialogOpen();
