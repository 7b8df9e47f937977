// A classic host dialog as a window of the cocoa stand-in, to be drawn by the same code as the modern windows: its
// shown items at their rects (the shown page's items with them), each as the control it is, and an open pop-up
// list as a menu under the item that popped it up.
#pragma once

#include <memory>

#include "host/dialogs/dialog.h"
#include "platform/cocoa/Window.h"

namespace host {

namespace dialogs {
class DialogManager;
}

// A window (not shown, known to the application while it lives) standing for the dialog; items are named
// DIALOG:ITEM as the shell names them.
std::shared_ptr<platform::cocoa::Window> DialogWindow(dialogs::DialogManager& dm, dialogs::Dialog& dialog);

}  // namespace host
