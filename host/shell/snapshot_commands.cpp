// The shell's `snapshot` command: a window drawn into a PNG file, as a person would see it.
#include <memory>
#include <string>
#include <vector>

#include "host/dialogs/dialog_manager.h"
#include "host/shell/dialog_window.h"
#include "host/shell/shell.h"
#include "platform/cocoa/AlertWindow.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/Window.h"
#include "platform/cocoa/WindowDrawing.h"

namespace host {

namespace {

using platform::cocoa::Application;
using platform::cocoa::Window;

// The window drawn by default: the first palette shown (a visible floating window).
std::shared_ptr<Window> DefaultWindow() {
  for (const auto& w : Application::shared().windows()) {
    if (w->isFloating() && w->isVisible()) return w;
  }
  return nullptr;
}

// The window with the title, a visible one before a hidden one.
std::shared_ptr<Window> WindowTitled(const std::string& title) {
  std::shared_ptr<Window> hidden;
  for (const auto& w : Application::shared().windows()) {
    if (w->title() != title) continue;
    if (w->isVisible()) return w;
    if (!hidden) hidden = w;
  }
  return hidden;
}

// A classic host's palette (its last modeless dialog open) or the open dialog with the name or title, as a window.
std::shared_ptr<Window> ClassicWindow(Shell& shell, const std::string* name) {
  dialogs::DialogManager& dm = dialogs::DialogsOf(shell.app());
  dialogs::Dialog* found = nullptr;
  for (dialogs::Dialog* d : dm.openDialogs()) {
    if (name == nullptr ? !d->modal : (d->shellName() == *name || d->shownTitle() == *name)) found = d;
  }
  return found != nullptr ? DialogWindow(dm, *found) : nullptr;
}

}  // namespace

void RegisterSnapshotCommands(Shell& shell) {
  shell.addCommand("snapshot", "snapshot FILE.png [WINDOW]", [&shell](const std::vector<std::string>& a) {
    if (a.empty() || a.size() > 2) return shell.fail("usage: snapshot FILE.png [WINDOW]");
    // An alert has answered and gone by the time the shell runs again: the last one recorded is drawn as it was.
    const bool classic = !shell.app().profile().info().modern;
    std::shared_ptr<Window> window = classic && (a.size() == 1 || a[1] != "alert")
                                         ? ClassicWindow(shell, a.size() == 2 ? &a[1] : nullptr)
                                     : a.size() == 1 ? DefaultWindow()
                                     : a[1] == "alert" ? platform::cocoa::AlertWindow::lastShown()
                                                       : WindowTitled(a[1]);
    if (!window) {
      if (a.size() == 1) return shell.fail("no palette is open");
      return shell.fail(a[1] == "alert" ? "no alert was shown since the last \"alerts\"" : "no window \"" + a[1] + "\"");
    }
    std::string error;
    if (!platform::cocoa::WindowDrawing::writePng(*window, a[0], &error)) return shell.fail(error);
    const platform::cocoa::Size size = window->frame().size;
    shell.out() << "snapshot " << a[0] << ": " << (a.size() == 2 && a[1] == "alert" ? "alert" : "window \"" + window->title() + "\"")
                << " " << size.width << " x " << size.height << "\n";
    return true;
  });
}

}  // namespace host
