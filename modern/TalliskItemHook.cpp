#include "modern/TalliskItemHook.h"

// The Item tab's nudge step arrives with the Item tab; until then the host moves items by its own deltas.
int32_t preboxmove_callback(xtboxmoverec*) { return 0; }
