// Shell commands that drive the host's menus and the XTensions' windows and controls.
#include "host/shell/shell.h"

namespace host {

void RegisterPaletteCommands(Shell&) {}

}  // namespace host
