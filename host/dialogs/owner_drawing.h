// The display-list entries an XTension draws itself (owner entries, such as colour swatches): the host has each
// measured (message 1) and drawn (message 0) by the owner's procedure registered with xtxmetalist 1773, and keeps
// what the procedure painted with QuickDraw so that the shell can print and picture it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/dialogs/dialog.h"
#include "platform/carbon/QuickDraw.h"

namespace host {
class HostApp;
}

namespace host::dialogs {

struct OwnerDrawing {
  xmlownerentry entry;
  int16_t width = 0, height = 0;  // as the procedure measured it
  bool drawn = false;             // the procedure answered the draw message
  std::vector<platform::carbon::QuickDrawOperation> painted;
};

// The list's owner entries whose owner registered a procedure that measures them, in list order.
std::vector<OwnerDrawing> DrawOwnerEntries(HostApp& app, const XDMetaListRec* list);
// How the shell shows them: "swatch #RRGGBB" for a painted square, "swatch empty" for one only framed, joined by
// spaces; empty when nothing was drawn.
std::string SwatchText(const std::vector<OwnerDrawing>& drawings);

}  // namespace host::dialogs
