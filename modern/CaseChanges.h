// Case changes of the selected text, character by character through the host, inside one undo record.
#pragma once

#include <cstdint>

#include "sdk/xtypes.h"

enum class CaseType : int64_t { kSentence = 0, kTitle = 1, kLower = 2, kUpper = 3 };

// Changes the case of the box's selection by the type ("textCaseType"); any other value changes nothing but still
// opens and closes the undo record and redraws.
void ChangeCaseOfSelection(boxid box, int64_t type);
