// The installer window's controller: tests the chosen host application (name, version, not running), shows it, finds
// an older copy of the XTension file beside it, and installs, updates or removes the XTension file.
#pragma once

#include <optional>
#include <string>

namespace platform::cocoa {
class Button;
class Control;
class ImageView;
class PathControl;
class TextField;
}  // namespace platform::cocoa

// POSIX path of the accepted host application bundle, or none.
extern std::optional<std::string> gChosenAppPath;
// Whether an older copy of the XTension file was found for the accepted application.
extern bool gPreviousProductExists;
// The path of that older copy.
extern std::string gPreviousProductPath;

class Installer {
 public:
  // Outlets, set by the nib; the window's view tree owns them.
  platform::cocoa::ImageView* applicationIcon = nullptr;
  platform::cocoa::Button* chooseApplicationButton = nullptr;
  platform::cocoa::PathControl* applicationPathControl = nullptr;
  platform::cocoa::TextField* applicationName = nullptr;
  platform::cocoa::Button* installButton = nullptr;
  platform::cocoa::Button* uninstallButton = nullptr;
  platform::cocoa::TextField* afterInstallationMessage = nullptr;
  platform::cocoa::ImageView* afterInstallationIcon = nullptr;
  platform::cocoa::TextField* howToUseProductTextField = nullptr;

  // The install button's title as the nib gives it; "Update" replaces it while an older copy is known.
  static constexpr const char* kInstallTitle = "Install";
  // What the window shows after a plain install that succeeded, with the application's own icon.
  static constexpr const char* kInstalledMessage = "The XTension was successfully installed.";

  void initializeInstaller();

  void chooseApplicationButtonAction(platform::cocoa::Control& sender);
  void installButtonAction(platform::cocoa::Control& sender);
  void uninstallButtonAction(platform::cocoa::Control& sender);

  // The major version from the bundle's short version string (6 and up), 0 when none is recognised.
  long getMainQuarkVersion(const std::string& applicationPath);
  bool applicationIsRunning(const std::string& applicationPath);
  // Looks for the XTension file in the application's folder: in "XTensions" first, then in the other direct
  // sub-folders in listing order. Sets gPreviousProductPath when it answers true.
  bool previousVersionExists(const std::string& applicationPath);
  // Copies the carried XTension file into the "XTensions" folder beside gChosenAppPath; false, after telling the
  // user, when it could not.
  bool installProduct();

  // Beeps and runs a critical alert whose first button is the default; true when the first button was pressed.
  bool displayCautionAlertTwoButtons(const std::string& message, const std::string& smallType,
                                     const std::string& defaultButton, const std::string& secondButton);

 private:
  void showOutcome();
  void showStopIcon();
  void showSuccessIcon();
  void showInstalled();
};
