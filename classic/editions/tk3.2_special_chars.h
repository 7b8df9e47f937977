// The host-6 build's special characters: its own list of Mac OS Roman characters and their insertion.
#pragma once

#include <cstdint>

#include "classic/editions/tk4.01_special_chars.h"

// Replaces the selection of the selected box with the character 128 + row, the insertion point after it, as one
// text undo step.
void HandleInsertSpecialChar(int32_t row);
