// View menu commands the host carries out for the XTensions (host_command_table.cpp).
#include "host/app/host_app.h"

namespace host {

// (8, 808): Show / Hide Guides on the current layout.
bool ToggleGuidesShown(HostApp& app) {
  model::Layout* layout = app.model().CurrentLayout();
  if (layout == nullptr) return false;
  layout->display.guides_shown = !layout->display.guides_shown;
  app.model().NoteChanged(layout->value);
  return true;
}

}  // namespace host
