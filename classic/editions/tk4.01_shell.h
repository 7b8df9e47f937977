// The shell pieces of the host-7 and host-6 builds: popups filled from MENU resources, icon check boxes and the icon
// tab bar, host words, the host-string-to-C-string conversion and the helpers that widen an item to its text.
// Compiled into those two builds only; classic/src calls them inside `if constexpr (build::kHost7 || build::kHost6)`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/carbon/Fonts.h"
#include "sdk/dialog_records.h"
#include "sdk/xtypes.h"

using platform::carbon::TextEncoding;

// The defaults of the 220-byte record: palette at 200, 200, 510 x 60 in host 7, 386 x 50 in host 6.
void LoadDefaultUserPrefs();
// Turns the 220-byte record between the file's big-endian order and memory's, in place (its own inverse).
void SwapPrefsByteOrder(uint8_t* bytes, std::size_t size);

// Fills the list from the MENU of that id: the current resource file's, or the host's own when fromHost.
void LoadDummyListWithMenu(XDListID list, int16_t menuId, bool fromHost);
// Fills the hidden dummy list from the MENU, then shows its rows in the popup as texts.
void LoadListFromDummyMenu(XDListID popup, XDListID dummy, int16_t menuId, bool fromHost);
// The View pane's preferences popup (the host's MENU 77); any row opens the host's preferences.
void LoadPreferencesPopUpList(XDListID list);
void HandlePrefsPopUpSelection(int32_t row);

// A check box drawn as an SSI item: icon 26809 on, 26810 off, and the label the item carries, if any. Host 7 knows
// the label by pane and item, host 6 by item alone.
void CheckButtonSetStateExtended(int16_t pane, int32_t item, int32_t state);  // host 7
void CheckButtonSetStateExtended(int32_t item, int32_t state);                // host 6

// The master palette's icon tab bar.
void DeclareTabItems();
void HandleClickOnTab(int32_t item);

// Widens a static text (a check box) to its text.
void MyResizeTextFrame(int32_t item);
void MyResizeCheckBtnTextFrame(int32_t item);

// A host word: host 7 from its own table (the list id is not consulted), host 6 from the host's string list.
// An unknown word leaves `out` unchanged.
void GetQuarkString(Str255 out, int16_t index, int16_t listId);
// The host string as a NUL-terminated C string in `enc`, cut to fit `capacity` bytes (the NUL included).
void GetCStringFromQXStringRef(QXStringRef s, char* out, TextEncoding enc, int32_t capacity);
