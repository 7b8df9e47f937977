// TalliskSetup: installs, updates or removes the modern XTension in a chosen host application's folder.
#include "TalliskSetup/MainMenu.h"
#include "platform/cocoa/Application.h"

int main(int argc, char** argv) {
  const auto nib = LoadMainMenuNib();
  return platform::cocoa::Application::shared().run(argc, argv);
}
