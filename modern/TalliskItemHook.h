// The before-box-move hook of the Item tab (arrow-key nudge by the palette's step).
#pragma once

#include <cstdint>

#include "sdk/callback_codes.h"

int32_t preboxmove_callback(xtboxmoverec* rec);
