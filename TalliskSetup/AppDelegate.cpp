// The installer's application delegate.
#include "TalliskSetup/AppDelegate.h"

#include "platform/cocoa/Application.h"

// Passes the launch event to the installer, if one is connected, and turns window closing into
// termination.
void AppDelegate::applicationDidFinishLaunching() {
  if (installerOutlet_ != nullptr) installerOutlet_->initializeInstaller();
}

void AppDelegate::windowWillClose() { platform::cocoa::Application::shared().terminate(); }
