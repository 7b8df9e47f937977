// The classic XTension's entry, code requests and set-up, and its small host callbacks.
#pragma once

#include <cstdint>

#include "sdk/activation.h"

// The one exported symbol of the bundle.
extern "C" __attribute__((visibility("default"))) XTError XTActivateCallback(xtactivaterec* rec);

// Asks the host for the code of every procedure registered at set-up; the first refusal refuses the XTension.
int32_t xtaddxthooks_callback(void* record, void* context);
int32_t setup_callback(void* record, void* context);

// Set-language (5; host 6: 6). Hosts 9 to 7 take their language from their resources: nothing to do. Host 6 keeps
// the host's language, derives its own from it and opens an open palette again.
int32_t setlanguage_callback(void* record, void* context);
// Host 6: the XTension's own language for a host language id: 0, 3 and 8 stay, 19 and 92 become 3, any other 0.
int16_t OwnLanguage(int16_t hostLanguage);
// Callback 4: closes the resource spec and frees the palette location.
int32_t deactivate_callback(void* record, void* context);

// Add menu items (6; host 6: 7): keeps the host's menu handles and adds the palette's item to the Window menu.
int32_t addmenuitems_callback(void* record, void* context);
// Update menu items (7; host 6: 8): the Window menu item shows whether the palette is open.
int32_t updatemenuitem_callback(void* record, void* context);
// Callback 618: the palette's Window menu item was chosen.
int32_t handlecommand_callback(void* record, void* context);
// Open palettes (20; host 6: 27): opens the master palette when the preferences say it was open.
int32_t Callback_OpenPalettes(void* record, void* context);
// Callbacks 11 and 12: the host went to the background / came back.
int32_t switchout_callback(void* record, void* context);
int32_t switchin_callback(void* record, void* context);
// Callback 10, while the palette is open: the keyboard shortcuts.
int32_t MyHandleIdle(void* record, void* context);
// Closes the palette when it is open, else re-reads the preferences and opens it at the stored place.
void OpenOrCloseTallisk();
