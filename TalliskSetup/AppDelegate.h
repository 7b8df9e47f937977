// The installer's application delegate: starts the installer when launching is done and ends the application when
// its window closes.
#pragma once

#include <memory>

#include "TalliskSetup/Installer.h"

namespace platform::cocoa {
class Window;
}

class AppDelegate {
 public:
  void applicationDidFinishLaunching();
  void windowWillClose();

  const std::shared_ptr<platform::cocoa::Window>& window() const { return window_; }
  void setWindow(std::shared_ptr<platform::cocoa::Window> window) { window_ = std::move(window); }
  Installer* installerOutlet() const { return installerOutlet_; }
  void setInstallerOutlet(Installer* installer) { installerOutlet_ = installer; }

 private:
  std::shared_ptr<platform::cocoa::Window> window_;
  Installer* installerOutlet_ = nullptr;
};
