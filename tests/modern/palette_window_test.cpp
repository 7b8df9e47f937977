// The palette window: its place, the tab it opens on, the close box and the timer, the keys it swallows, the cache
// folder, deactivation, minimising, and the differences of the host-10 build.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "modern/TalliskWindow.h"
#include "palette_host.h"
#include "platform/Reset.h"
#include "platform/FaultInjection.h"
#include "platform/KeyCodes.h"
#include "platform/Record.h"
#include "platform/RunLoop.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/EventMonitor.h"

namespace {

namespace fs = std::filesystem;
using palettetest::PaletteHost;
using palettetest::PaletteOptions;
using platform::cocoa::PropertyValue;

// Wraps a braced list of keys and values for storePreferences. The tests call that before launch,
// because the palette takes its place and its tab from the stored values as it opens.
PropertyValue Prefs(PropertyValue::Dictionary values) { return PropertyValue(std::move(values)); }

// One stored origin and the frame origin expected after launch. Coordinates count from the bottom
// left of the screen, as Cocoa's do.
struct OriginCase {
  double x;
  double y;
  double expectedX;
  double expectedY;
};

// The centred place follows from the sizes: x is (1440 - 282) / 2 = 579. Under the menu bar 900 -
// 25 - 480 = 395 points are free, of which 263, about two thirds, lie below the palette.
class PaletteOrigin : public ::testing::TestWithParam<OriginCase> {};

// The main screen is 1440 x 900 with a 25-point menu bar; the palette 282 x 480 is centred at (579, 263).
INSTANTIATE_TEST_SUITE_P(StoredOrigins, PaletteOrigin,
                         ::testing::Values(OriginCase{0, 250, 579, 263}, OriginCase{250, 0, 579, 263},
                                           OriginCase{-40, 300, 579, 263}, OriginCase{1, 1, 1, 1},
                                           OriginCase{300.5, 120, 300.5, 120},
                                           // Beyond the screen: as no origin, so the palette can be reached.
                                           OriginCase{1e308, 1e308, 579, 263}, OriginCase{1440, 300, 579, 263},
                                           OriginCase{300, 900, 579, 263}, OriginCase{1439, 899, 1439, 899}));

// A zero or negative coordinate makes the whole stored pair count as missing: (0, 250) and (250,
// 0) both centre, and the good half is not kept. The screen's far edges are exclusive, so 1439 and
// 899 are kept as they are while 1440 or 900 centres. The comparison is exact, so 300.5 must come
// back unrounded.
TEST_P(PaletteOrigin, PlacesOrCentresTheWindow) {
  const OriginCase& c = GetParam();
  PaletteHost h;
  h.storePreferences(Prefs({{"windowOriginX", c.x}, {"windowOriginY", c.y}}));
  h.launch();
  // Stops here when no window was made, since the lines below dereference it.
  ASSERT_NE(h.palette(), nullptr);
  EXPECT_EQ(h.palette()->frame().origin.x, c.expectedX);
  EXPECT_EQ(h.palette()->frame().origin.y, c.expectedY);
  EXPECT_EQ(h.palette()->frame().size.width, 282);
  EXPECT_EQ(h.palette()->frame().size.height, 480);
}

// The stored tab 4 is not reopened: launch shows tab 3 instead. Hiding then writes the tab that is
// showing, so 3 replaces the 4 in the preferences.
TEST(PaletteWindow, StoredPreferencesTabOpensOnTheDocumentTabAndStoresIt) {
  PaletteHost h;
  h.storePreferences(Prefs({{"currentTab", 4}, {"contextSensitivePalette", false}}));
  h.launch();
  EXPECT_EQ(h.shownTab(), 3);
  ASSERT_TRUE(h.chooseMenuItem());  // hide: the preferences are written
  EXPECT_EQ(h.storedPreference("currentTab"), PropertyValue(3));
}

// The close box only closes the window; the palette's timer finds that out on its next tick. That
// one tick writes the preferences, removes the timer and turns the menu item back to "Show". A
// hide from the menu needs no tick, as the tests that use chooseMenuItem show.
TEST(PaletteWindow, CloseBoxSavesClosedWithinOneTickAndStopsTheTimer) {
  PaletteHost h;
  h.launch();
  ASSERT_TRUE(h.palette()->isVisible());
  EXPECT_EQ(platform::RunLoop::main().timerCount(), 1u);
  EXPECT_EQ(h.menuItemTitle(), "Hide Tallisk Palette");

  ASSERT_TRUE(h.palette()->performClose());
  EXPECT_FALSE(h.storedDomain().has_value()) << "nothing is written before the tick sees the close";
  h.tick();
  EXPECT_EQ(h.storedPreference("paletteOpen"), PropertyValue(false));
  EXPECT_EQ(platform::RunLoop::main().timerCount(), 0u);
  EXPECT_EQ(h.menuItemTitle(), "Show Tallisk Palette");
}

// A run loop timer fires only in the modes it was added to. Registered for the default mode alone,
// it would stand still while a modal panel is up or a menu or a drag is being tracked.
TEST(PaletteWindow, TimerRunsInTheModalAndTrackingModes) {
  PaletteHost h;
  h.launch();
  using platform::RunLoopMode;
  for (RunLoopMode mode : {RunLoopMode::Default, RunLoopMode::ModalPanel, RunLoopMode::EventTracking}) {
    EXPECT_EQ(platform::RunLoop::main().timerCount(mode), 1u) << platform::runLoopModeName(mode);
  }
}

// A key press with its modifiers, whether it is addressed to the palette's window, and whether the
// palette is expected to keep it from the application.
struct KeyCase {
  const char* key;
  const char* modifiers;
  bool inPalette;
  bool swallowed;
};

class PaletteKeys : public ::testing::TestWithParam<KeyCase> {};

// Escape needs no modifier, while w needs command and may carry shift as well. A plain w and
// command-q pass through. The last two cases repeat swallowed keys outside the palette, where they
// must reach the application.
INSTANTIATE_TEST_SUITE_P(EscapeAndCommandW, PaletteKeys,
                         ::testing::Values(KeyCase{"Escape", "", true, true}, KeyCase{"w", "command", true, true},
                                           KeyCase{"w", "command+shift", true, true}, KeyCase{"w", "", true, false},
                                           KeyCase{"q", "command", true, false}, KeyCase{"Escape", "", false, false},
                                           KeyCase{"w", "command", false, false}));

// The key goes through the application's own sendEvent, so the installed monitor sees it as it
// would a real one. sendEvent gives back the event that is left; an empty result means it was
// swallowed.
TEST_P(PaletteKeys, AreSwallowedOnlyInThePalette) {
  const KeyCase& c = GetParam();
  PaletteHost h;
  h.launch();
  // The empty modifier text of a case ends as 0, no modifiers, even if the lookup gives no value
  // for it.
  const auto modifiers = platform::KeyCodes::modifiersNamed(c.modifiers).value_or(0);
  // Window number 0 belongs to no palette, so the same key is tried with only its target changed.
  const int window = c.inPalette ? h.palette()->windowNumber() : 0;
  const auto event = platform::KeyCodes::keyDown(c.key, modifiers, window);
  ASSERT_TRUE(event.has_value());
  const auto left = platform::cocoa::Application::shared().sendEvent(*event);
  EXPECT_EQ(!left.has_value(), c.swallowed);
}

// The folder holds a file and a nested folder with a file of its own, so removing just the
// top-level files would not empty it. The folder itself must exist afterwards, and a successful
// clearing raises no alert.
TEST(PaletteWindow, NibWakeEmptiesTheTextFilesFolder) {
  PaletteHost h;
  const fs::path textFiles = h.cacheFolder() / "Text Files";
  fs::create_directories(textFiles / "inner");
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before launch.
  std::ofstream(textFiles / "exported.rtf") << "old export";
  std::ofstream(textFiles / "inner" / "deep.txt") << "old";
  h.launch();
  // Asserted first because is_empty throws for a path that does not exist.
  ASSERT_TRUE(fs::is_directory(textFiles));
  EXPECT_TRUE(fs::is_empty(textFiles));
  EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Alert), 0u);
}

// Clearing must remove the link itself and not follow it: emptying through the link would delete
// keep.txt, which lies outside the cache folder. A real folder then takes the link's place.
TEST(PaletteWindow, TextFilesLinkIsReplacedAndItsTargetKept) {
  PaletteHost h;
  const fs::path elsewhere = h.cachesFolder() / "elsewhere";
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "keep.txt") << "not the cache's";
  // The cache folder has to exist before launch here, as the link is created inside it.
  fs::create_directories(h.cacheFolder());
  fs::create_directory_symlink(elsewhere, h.cacheFolder() / "Text Files");
  h.launch();
  const fs::path textFiles = h.cacheFolder() / "Text Files";
  // Both checks are needed: is_directory follows links, so it would also be true for the old link
  // to "elsewhere".
  EXPECT_FALSE(fs::is_symlink(textFiles));
  EXPECT_TRUE(fs::is_directory(textFiles));
  EXPECT_TRUE(fs::is_empty(textFiles));
  EXPECT_TRUE(fs::exists(elsewhere / "keep.txt"));
}

// A failure to create the cache folder is reported with one beep and one alert, but it does not
// stop the launch, and the path stays in use for the subfolder.
TEST(PaletteWindow, FailedCacheFolderBeepsAndAlertsAndKeepsThePath) {
  PaletteHost h;
  // Only the 1st directory creation fails, with EACCES. The next one, for "Text Files", goes
  // through.
  h.launch([] { platform::FaultInjection::failNth(platform::FaultPoint::CreateDirectory, 1, EACCES); });
  const auto alerts = platform::Record::entries(platform::RecordEntry::Kind::Alert);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].message, "Tallisk cache folder may be corrupt.");
  EXPECT_EQ(alerts[0].informative,
            "Please contact Orvanel Software for more information (https://www.orvanelsoft.com)");
  EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Beep), 1u);
  // The subfolder's own creation makes the missing parent; the palette works on.
  EXPECT_TRUE(fs::is_directory(h.cacheFolder() / "Text Files"));
  EXPECT_TRUE(h.palette()->isVisible());
}

// A relative XDG_CACHE_HOME does not count as a folder, and without HOME there is no fallback.
// Having no cache at all is a quiet state, unlike a creation that fails, so no alert is expected
// and the palette still opens.
TEST(PaletteWindow, WithoutACachesFolderThereIsNoCacheAndNoAlert) {
  PaletteHost h;
  // The variables are changed before launch, which looks up the folder. Declared after the host,
  // they are put back before it is destroyed.
  palettetest::ScopedEnv cache("XDG_CACHE_HOME", std::string("relative/cache"));
  palettetest::ScopedEnv home("HOME", std::nullopt);
  h.launch();
  EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Alert), 0u);
  // If the relative value were used, this folder would appear under the current directory of the
  // test.
  EXPECT_FALSE(fs::exists("relative"));
  EXPECT_TRUE(h.palette()->isVisible());
}

// Quitting with the palette open writes true for paletteOpen along with the current tab, and takes
// down the timer and the key monitor. The second launch on the same host reads those values and
// comes back visible on tab 1.
TEST(PaletteWindow, DeactivationWithThePaletteOpenReopensItAtTheNextLaunch) {
  PaletteHost h;
  h.launch();
  h.select("Picture");
  // The tab follows the selection on a tick, so without this one the saved tab would not yet be 1.
  h.tick();
  h.quit();
  EXPECT_EQ(h.storedPreference("paletteOpen"), PropertyValue(true));
  EXPECT_EQ(h.storedPreference("currentTab"), PropertyValue(1));
  EXPECT_EQ(platform::RunLoop::main().timerCount(), 0u);
  EXPECT_EQ(platform::cocoa::EventMonitor::count(), 0u) << "the key-down monitor goes with the XTension";

  h.launch();
  ASSERT_NE(h.palette(), nullptr);
  EXPECT_TRUE(h.palette()->isVisible());
  EXPECT_EQ(h.shownTab(), 1);
}

// After a hide and a quit the next launch still creates the window, but leaves it hidden, starts
// no timer and offers "Show" in the menu.
TEST(PaletteWindow, DeactivationWithThePaletteClosedKeepsItClosed) {
  PaletteHost h;
  h.launch();
  ASSERT_TRUE(h.chooseMenuItem());
  h.quit();
  EXPECT_EQ(h.storedPreference("paletteOpen"), PropertyValue(false));
  h.launch();
  ASSERT_NE(h.palette(), nullptr);
  EXPECT_FALSE(h.palette()->isVisible());
  EXPECT_EQ(platform::RunLoop::main().timerCount(), 0u);
  EXPECT_EQ(h.menuItemTitle(), "Show Tallisk Palette");
}

// No tick runs between the close and the quit, so the timer never sees the closed window.
// Deactivation has to look at the window itself; going by the last known state would store true
// and reopen the palette.
TEST(PaletteWindow, CloseBoxJustBeforeDeactivationCountsAsAClose) {
  PaletteHost h;
  h.launch();
  ASSERT_TRUE(h.palette()->performClose());
  h.quit();
  EXPECT_EQ(h.storedPreference("paletteOpen"), PropertyValue(false));
}

// A tab change and 50 ticks leave the stored domain absent. The hide then writes the tab and the
// closed state together.
TEST(PaletteWindow, PreferencesAreWrittenOnlyWhenThePaletteCloses) {
  PaletteHost h;
  h.launch();
  h.select("Picture");
  h.tick(50);
  EXPECT_EQ(h.shownTab(), 1);
  EXPECT_FALSE(h.storedDomain().has_value());
  ASSERT_TRUE(h.chooseMenuItem());
  EXPECT_EQ(h.storedPreference("currentTab"), PropertyValue(1));
  EXPECT_EQ(h.storedPreference("paletteOpen"), PropertyValue(false));
}

// The title area keeps its top edge: 200 + 480 = 680, and 680 - 75 = 605 is the new origin. The
// button's image changes from remove to add to show what the next click does.
TEST(PaletteWindow, MinimiseShrinksToTheTitleAreaAndSavesTheFullPlace) {
  PaletteHost h;
  h.storePreferences(Prefs({{"windowOriginX", 100.0}, {"windowOriginY", 200.0}}));
  h.launch();
  auto* button = h.control<platform::cocoa::Button>("minimizePaletteButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->imageName(), "NSRemoveTemplate");
  ASSERT_TRUE(button->performClick());
  EXPECT_EQ(h.palette()->frame().origin.y, 605);
  EXPECT_EQ(h.palette()->frame().size.height, 75);
  EXPECT_EQ(button->imageName(), "NSAddTemplate");

  // Minimised, ticks do nothing: the selection's tab is not shown.
  h.select("Picture");
  h.tick(3);
  EXPECT_EQ(h.shownTab(), 0);

  ASSERT_TRUE(h.chooseMenuItem());
  // Hidden while minimised, the palette stores the y of its full frame, 200, and not the 605 on
  // screen. Storing 605 would open the full palette 405 points too high next time.
  EXPECT_EQ(h.storedPreference("windowOriginY"), PropertyValue(200.0));
  EXPECT_EQ(h.storedPreference("windowOriginX"), PropertyValue(100.0));
}

// The second click gives back exactly the frame from before the first, and the ticks follow the
// selection again.
TEST(PaletteWindow, MinimiseTwiceRestoresTheFrame) {
  PaletteHost h;
  h.launch();
  const auto before = h.palette()->frame();
  auto* button = h.control<platform::cocoa::Button>("minimizePaletteButton");
  ASSERT_NE(button, nullptr);
  button->performClick();
  button->performClick();
  EXPECT_EQ(h.palette()->frame(), before);
  EXPECT_EQ(button->imageName(), "NSRemoveTemplate");
  h.select("Picture");
  h.tick();
  EXPECT_EQ(h.shownTab(), 1);
}

// Miniaturize and zoom are hidden, but the close box stays because the timer relies on it to
// notice a close. Exactly one key-down monitor may exist; quitting must bring the count back to 0.
TEST(PaletteWindow, TitleBarButtonsAreHiddenAndTheMonitorInstalled) {
  PaletteHost h;
  h.launch();
  EXPECT_TRUE(h.palette()->isButtonHidden(platform::cocoa::WindowButton::Miniaturize));
  EXPECT_TRUE(h.palette()->isButtonHidden(platform::cocoa::WindowButton::Zoom));
  EXPECT_FALSE(h.palette()->isButtonHidden(platform::cocoa::WindowButton::Close));
  EXPECT_EQ(platform::cocoa::EventMonitor::count(), 1u);
}

// Without a monitor, the Escape that the other build swallows comes back from sendEvent even when
// it is addressed to the palette.
TEST(PaletteWindowHost10, HasNoMinimiseButtonMonitorOrHiddenButtons) {
  PaletteOptions options;
  options.version = HostVersion::k10;
  PaletteHost h(options);
  h.launch();
  ASSERT_NE(h.palette(), nullptr);
  EXPECT_EQ(h.control<platform::cocoa::Button>("minimizePaletteButton"), nullptr);
  EXPECT_FALSE(h.palette()->isButtonHidden(platform::cocoa::WindowButton::Miniaturize));
  EXPECT_FALSE(h.palette()->isButtonHidden(platform::cocoa::WindowButton::Zoom));
  EXPECT_EQ(platform::cocoa::EventMonitor::count(), 0u);
  EXPECT_TRUE(fs::is_directory(h.cachesFolder() / "com.orvanelsoft.XTension.Tallisk6" / "Text Files"));

  const auto escape = platform::KeyCodes::keyDown("Escape", 0, h.palette()->windowNumber());
  EXPECT_TRUE(platform::cocoa::Application::shared().sendEvent(*escape).has_value());

  ASSERT_TRUE(h.chooseMenuItem());
  const auto domain = h.storedDomain();
  ASSERT_TRUE(domain.has_value());
  ASSERT_NE(domain->find("Preferences"), nullptr);
  // The number of keys this build writes on a hide. Adding or dropping a stored preference changes
  // it.
  EXPECT_EQ(domain->find("Preferences")->dictionaryValue().size(), 22u);
}

}  // namespace

namespace {

// The layout is the main window but the palette holds the keyboard, and the call must hand the
// keyboard back to the main window. The leading Reset clears windows left by earlier tests, so the
// first call really runs without a main window.
TEST(DocumentWindow, ForceDocumentWindowToFrontGivesTheMainWindowTheKeyboard) {
  platform::Reset();
  ForceDocumentWindowToFront();  // no main window: nothing happens
  auto layout = platform::cocoa::Window::create("Brochure", platform::cocoa::makeRect(0, 0, 600, 800));
  auto palette = platform::cocoa::Window::create("Tallisk", platform::cocoa::makeRect(0, 0, 282, 480));
  layout->makeKeyAndOrderFront();
  layout->makeMainWindow();
  // Keeps the layout the main window while the palette in front takes the keyboard.
  palette->setCanBecomeMain(false);
  palette->makeKeyAndOrderFront();
  ASSERT_TRUE(palette->isKeyWindow());
  ForceDocumentWindowToFront();
  EXPECT_TRUE(layout->isKeyWindow());
  EXPECT_TRUE(layout->isVisible());
  EXPECT_FALSE(palette->isKeyWindow());
  platform::Reset();
}

}  // namespace
