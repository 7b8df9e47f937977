// The host's legacy wrappers for walking the current document: its page and master-spread counts and the first
// item of a spread.
#pragma once

#include <cstdint>

#include "sdk/xtypes.h"

// The current document's page count; 0 when there is no document.
int16_t numpages();
// The number of the current document's last master spread (the user's masters are 3 ... that number); 0 when
// there is no document.
int16_t nummastersprds();
// The first item of the spread of the current document (a master spread while masters are shown); 0 for none.
boxid firstbox(int16_t spread);
