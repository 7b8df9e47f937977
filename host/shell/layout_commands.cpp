// Shell commands that change the layout's view state and selection beyond `select` and `tool`.
#include "host/shell/shell.h"

namespace host {

void RegisterLayoutCommands(Shell&) {}

}  // namespace host
