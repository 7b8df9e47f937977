// The classic XTension's entry, code requests and set-up, and its small host callbacks.
#pragma once

#include <cstdint>

#include "sdk/activation.h"

// The one exported symbol of the bundle.
extern "C" __attribute__((visibility("default"))) XTError XTActivateCallback(xtactivaterec* rec);

// Asks the host for the code of every procedure registered at set-up; the first refusal refuses the XTension.
int32_t xtaddxthooks_callback(void* record, void* context);
int32_t setup_callback(void* record, void* context);

// Callback 5: the classic builds take their language from the resource spec; nothing to do.
int32_t setlanguage_callback(void* record, void* context);
// Callback 4: closes the resource spec and frees the palette location.
int32_t deactivate_callback(void* record, void* context);
