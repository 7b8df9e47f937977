// The classic XTension's procedures, linked into the test, run by the host's dialog framework (host 9 unless the
// profile says otherwise): the master palette, its pages and the menu callbacks registered under codes of the test's
// choosing, the linked build's own bundle resources registered as set-up registers them.
#pragma once

#include <string>

#include "classic_host.h"
#include "host/dialogs/dialog_manager.h"

namespace classictest {

class PaletteHost : public ClassicHost {
 public:
  explicit PaletteHost(host::HostProfile profile = Host9());
  ~PaletteHost();

  host::dialogs::DialogManager& dm() { return host::dialogs::DialogsOf(app()); }
  // The open master palette, or null.
  XDDialogRec* master() { return dm().findByName("master"); }
  // The name of the pane shown in the master palette; "" when none.
  std::string shownPane();
  // On / off of the master palette's tab buttons 3-14, as "0100..." (item 3 first).
  std::string buttons();
  // The Window menu item's text; "" when there is none.
  std::string menuItem();
  // A click on a master palette item, then the host's idle and updates as after any user event.
  void click(int32_t item);
  // A selection change in the layout, then the palette's update.
  void selectAndUpdate(const std::string& name);
  void chooseMenuItem();
  void chooseOption(int32_t row);
};

}  // namespace classictest
