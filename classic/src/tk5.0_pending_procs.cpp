// Placeholders for the procedures that set-up registers (window action procedures, menu, palette, idle, switch
// and arrow-key callbacks, the swatch draw procedure) and calls (preferences, palette position).
// The shell and pane work fills them in their own units; until then each answers 0 and does nothing.
#include "classic/src/tk5.0_pending_procs.h"

int32_t DrawSwatchProc(void*, void*) { return 0; }

