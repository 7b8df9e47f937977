// The installer's nib, built in code: the window with its views, the Installer and the AppDelegate, wired by outlet.
#pragma once

#include <memory>

#include "TalliskSetup/AppDelegate.h"
#include "TalliskSetup/Installer.h"

namespace platform::cocoa {
class Window;
}

struct MainMenuNib {
  std::shared_ptr<platform::cocoa::Window> window;
  std::unique_ptr<Installer> installer;
  std::unique_ptr<AppDelegate> delegate;
};

// Loads the nib: makes the objects, connects the outlets and actions, makes the AppDelegate the application's and
// the window's delegate, and shows the window. The objects live as long as the answer.
std::unique_ptr<MainMenuNib> LoadMainMenuNib();

// The text of the field shown after a successful copy.
inline constexpr const char* kHowToUseProduct =
    "Start QuarkXPress and choose \"Orvanel Tallisk...\" to show the Tallisk palette.";
