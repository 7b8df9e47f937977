// The palette window controller: opens and closes the palette, restores and saves its place, keeps it in step with
// the host's selection through a repeating 0.2 s timer, switches tabs by the kind of selection, shrinks the palette
// to its title area, prepares the cache folder and installs the application's key-down monitor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "modern/TalliskGlobals.h"
#include "platform/Timer.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/TabView.h"
#include "platform/cocoa/Window.h"

class TalliskDocument;
class TalliskItem;
class TalliskPicture;
class TalliskPreferences;
class TalliskText;

// The tabs of the palette in their order, as "currentTab" stores them.
enum class PaletteTab : int { kText = 0, kPicture = 1, kItem = 2, kDocument = 3, kPreferences = 4 };
inline constexpr int kPaletteTabCount = 5;

inline constexpr double kPaletteUpdateInterval = 0.2;
// How far the palette shrinks when it is minimised to its title area.
inline constexpr double kMinimizedHeightDelta = 405;

// Virtual key codes the palette swallows: Escape, and W with Command.
inline constexpr uint16_t kEscapeKeyCode = 53;
inline constexpr uint16_t kWKeyCode = 13;

class TalliskWindow : public TalliskGlobalsAccess {
 public:
  // The shared instance, made at first use; a second one is never made.
  static TalliskWindow* sharedWindowInstance();
  // The shared instance if there is one.
  static TalliskWindow* existingInstance();
  // Forgets the instance (the nib's release at deactivation).
  static void releaseSharedInstance();

  // The nib wakes: preferences, reopening, the window's place, the cache folder, the title-bar buttons and the
  // key-down monitor.
  void awakeFromNib();

  void loadControls();
  void openTalliskPalette();
  void closeTalliskPalette();
  void closeTalliskPaletteIfOpen();
  void savePaletteGlobalsAfterClosingPalette();

  // tabView:didSelectTabViewItem:
  void tabViewDidSelectTabViewItem(platform::cocoa::TabView& tabView, platform::cocoa::TabViewItem& item);

  // Recomputes the selection status.
  void setDocumentSelectionField();
  void startUpdateTimer();
  void removeUpdateTimer();
  // The tick.
  void updateTalliskPalette();
  void setPanelAccordingToContext();

  void createTempThumbnailFolder();
  void minimizePaletteButtonAction();

  // Outlets.
  platform::cocoa::TabView* tabControl = nullptr;
  std::shared_ptr<platform::cocoa::Window> talliskPalette;
  platform::cocoa::Button* minimizePaletteButton = nullptr;
  TalliskGlobals* globalsOutlet = nullptr;
  TalliskPreferences* preferencesOutlet = nullptr;
  TalliskPicture* pictureOutlet = nullptr;
  TalliskText* textOutlet = nullptr;
  TalliskItem* itemOutlet = nullptr;
  TalliskDocument* documentOutlet = nullptr;

 private:
  TalliskWindow() = default;
  bool paletteOpen() const;
  bool closedByCloseBox() const;
};

// The palette's state, read by the tabs.
extern std::shared_ptr<platform::Timer> gUpdateTimer;
extern uint8_t gCheckForPaletteClosed;      // the tick looks for a close by the close box; set while the timer runs
extern uint8_t stopPanelAutoSwitching;      // automatic tab switching held back after a tab was chosen
extern uint8_t gPaletteHasBeenInitialized;  // a first tick has run
extern uint8_t gIsPaletteMinimized;         // never saved
extern uint8_t gSheetCurrentlyOpen;         // the About sheet is shown
extern uint8_t gMustUpdatePictureTab;       // read by the picture tab
extern std::string gTempTextFilesWorkingPath;  // the cache's "Text Files" folder, "" without a caches folder

// Deactivation: stops the palette's timer and, when the palette is open, closes it and saves it as open, so that it
// opens again at the next start; then takes the key-down monitor away and releases the nib, whose objects must not
// outlive the XTension's code.
void CloseTalliskPaletteIfOpen();

// Gives the keyboard back to the document: the application's main window, when there is one, becomes key and comes
// to the front.
void ForceDocumentWindowToFront();

// The cache folder's name: the bundle identifier without its last component.
std::string TalliskCacheFolderName();
