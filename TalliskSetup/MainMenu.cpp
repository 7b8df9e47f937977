// The installer's nib, built in code.
#include "TalliskSetup/MainMenu.h"

#include "platform/cocoa/Application.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/ImageView.h"
#include "platform/cocoa/PathControl.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/View.h"
#include "platform/cocoa/Window.h"

namespace {

using namespace platform::cocoa;

// Builds the installer's window in code and ties it to its controller and delegate. Add makes a
// view, shares it with the parent and returns a plain pointer, which the outlets keep, so they are
// good only while the view tree lives. LoadMainMenuNib fills the outlets first, then sets actions
// and delegates as lambdas that hold plain pointers into the nib it returns; the caller must
// therefore keep that nib as long as events can arrive. The window is shown last, once everything
// is connected.
template <class T, class... Args>
T* Add(View& parent, Rect frame, Args&&... args) {
  auto view = std::make_shared<T>(std::forward<Args>(args)...);
  view->setFrame(frame);
  T* raw = view.get();
  parent.addSubview(view);
  return raw;
}

}  // namespace

std::unique_ptr<MainMenuNib> LoadMainMenuNib() {
  auto nib = std::make_unique<MainMenuNib>();
  nib->installer = std::make_unique<Installer>();
  nib->delegate = std::make_unique<AppDelegate>();
  nib->window = Window::create("TalliskSetup", makeRect(0, 0, 480, 300), WindowStyle::Titled | WindowStyle::Closable);

  auto content = std::make_shared<View>("contentView");
  content->setFrame(makeRect(0, 0, 480, 300));
  Installer& installer = *nib->installer;
  // Frames count from the bottom edge, as in Cocoa: the icon ends at 216 + 64 = 280, which leaves
  // 20 below the top of the 300 high view.
  installer.applicationIcon = Add<ImageView>(*content, makeRect(20, 216, 64, 64), "applicationIcon");
  installer.applicationName = Add<TextField>(*content, makeRect(100, 248, 360, 22), "applicationName", "", false);
  installer.applicationPathControl = Add<PathControl>(*content, makeRect(100, 220, 360, 22), "applicationPathControl");
  installer.chooseApplicationButton =
      Add<Button>(*content, makeRect(100, 180, 200, 32), "chooseApplicationButton", "Choose Application...");
  installer.installButton =
      Add<Button>(*content, makeRect(360, 120, 100, 32), "installButton", Installer::kInstallTitle);
  installer.uninstallButton = Add<Button>(*content, makeRect(250, 120, 100, 32), "uninstallButton", "Uninstall");
  installer.afterInstallationIcon = Add<ImageView>(*content, makeRect(20, 60, 32, 32), "afterInstallationIcon");
  // Image and text start as those of a successful install, but hidden; Installer::showOutcome
  // reveals them after a step.
  installer.afterInstallationIcon->setImage(Image::named(ImageName::ApplicationIcon));
  installer.afterInstallationIcon->setHidden(true);
  installer.afterInstallationMessage = Add<TextField>(*content, makeRect(64, 66, 396, 22), "afterInstallationMessage",
                                                      Installer::kInstalledMessage, false);
  installer.afterInstallationMessage->setHidden(true);
  installer.howToUseProductTextField =
      Add<TextField>(*content, makeRect(20, 16, 440, 40), "howToUseProductTextField", kHowToUseProduct, false);
  installer.howToUseProductTextField->setHidden(true);

  // Points at the object itself, which stays where it is when the unique_ptr to the nib is
  // returned.
  Installer* target = nib->installer.get();
  installer.chooseApplicationButton->setAction(
      [target](Control& sender) { target->chooseApplicationButtonAction(sender); });
  installer.installButton->setAction([target](Control& sender) { target->installButtonAction(sender); });
  installer.uninstallButton->setAction([target](Control& sender) { target->uninstallButtonAction(sender); });

  AppDelegate* delegate = nib->delegate.get();
  delegate->setWindow(nib->window);
  delegate->setInstallerOutlet(target);
  nib->window->setContentView(content);
  nib->window->setDelegate(WindowDelegate{nullptr, [delegate](Window&) { delegate->windowWillClose(); }});
  // Must be set before launching is done, since Installer::initializeInstaller is reached through
  // this callback.
  Application::shared().setDelegate(
      ApplicationDelegate{[delegate] { delegate->applicationDidFinishLaunching(); }, nullptr});
  nib->window->center();
  nib->window->makeKeyAndOrderFront();
  return nib;
}
