/*
 * Drives the palette from waking to release. Waking loads the preferences, reopens the palette if
 * it was stored as open, places it and prepares the cache folder. Opening fills the controls and
 * starts a repeating timer, whose tick notices a close, refreshes the selection status, may switch
 * tabs and then updates the tab shown. Closing stops the timer before the place and the open state
 * are saved. The flags below are globals shared with the tabs, so releasing the controller has to
 * reset them separately.
 */
#include "modern/TalliskWindow.h"

#include "modern/BuildConstants.h"
#include "modern/DocStatus.h"
#include "modern/TalliskDocument.h"
#include "modern/TalliskItem.h"
#include "modern/TalliskNib.h"
#include "modern/TalliskPicture.h"
#include "modern/TalliskPreferences.h"
#include "modern/TalliskText.h"
#include "platform/Event.h"
#include "platform/RunLoop.h"
#include "platform/cocoa/Alert.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/EventMonitor.h"
#include "platform/cocoa/FileManager.h"
#include "platform/cocoa/Image.h"
#include "platform/cocoa/Screen.h"
#include "platform/cocoa/SearchPaths.h"
#include "platform/cocoa/Sound.h"

using namespace platform::cocoa;

std::shared_ptr<platform::Timer> gUpdateTimer;
uint8_t gCheckForPaletteClosed = 0;
uint8_t stopPanelAutoSwitching = 0;
uint8_t gPaletteHasBeenInitialized = 0;
uint8_t gIsPaletteMinimized = 0;
uint8_t gSheetCurrentlyOpen = 0;
uint8_t gMustUpdatePictureTab = 0;
std::string gTempTextFilesWorkingPath;

namespace {

constexpr const char* kTextFilesFolder = "Text Files";
constexpr const char* kCacheAlertMessage = "Tallisk cache folder may be corrupt.";
constexpr const char* kCacheAlertInformative =
    "Please contact Orvanel Software for more information (https://www.orvanelsoft.com)";

std::unique_ptr<TalliskWindow>& Instance() {
  static std::unique_ptr<TalliskWindow> instance;
  return instance;
}

// The key-down monitor: installed once while the XTension is active, removed with the nib.
int gKeyDownMonitor = 0;

// Returning the event lets it continue and returning nullopt swallows it. The controller is looked
// up at each key press, so no pointer is kept that a release could leave dangling.
std::optional<platform::Event> KeyDownMonitor(const platform::Event& event) {
  if (event.type != platform::EventType::KeyDown) return event;
  TalliskWindow* controller = TalliskWindow::existingInstance();
  if (controller == nullptr) return event;
  const Window* palette = controller->talliskPalette.get();
  // A window number of 0 is treated as no window, so such an event never matches the palette and
  // goes on to the shortcut check.
  const bool inPalette = palette != nullptr && event.windowNumber != 0 && event.windowNumber == palette->windowNumber();
  if (inPalette && (event.keyCode == kEscapeKeyCode ||
                    (event.has(platform::ModifierFlag::Command) && event.keyCode == kWKeyCode))) {
    return std::nullopt;
  }
  if (controller->preferencesOutlet == nullptr) return event;
  return controller->preferencesOutlet->checkKeyboardShorcutEvent(event);
}

void InstallKeyDownMonitor() {
  // 0 means no monitor is installed, so a second wake does not add another one that would handle
  // each key twice.
  if (gKeyDownMonitor != 0) return;
  gKeyDownMonitor =
      EventMonitor::addLocalMonitor(platform::eventMaskOf(platform::EventType::KeyDown), &KeyDownMonitor);
}

void RemoveKeyDownMonitor() {
  if (gKeyDownMonitor == 0) return;
  EventMonitor::removeMonitor(gKeyDownMonitor);
  gKeyDownMonitor = 0;
}

// These globals outlive the controller; without the reset, the next instance would start with the
// old one's minimised state and tab hold.
void ResetPaletteState() {
  gCheckForPaletteClosed = 0;
  stopPanelAutoSwitching = 0;
  gPaletteHasBeenInitialized = 0;
  gIsPaletteMinimized = 0;
  gSheetCurrentlyOpen = 0;
  gMustUpdatePictureTab = 0;
  gTempTextFilesWorkingPath.clear();
}

std::optional<Image> TemplateImage(bool minimized) {
  return Image::named(minimized ? ImageName::AddTemplate : ImageName::RemoveTemplate);
}

// Whether some of the frame lies on the screen.
bool OnScreen(const platform::cocoa::Rect& frame) {
  // The comparisons are strict, so a frame that merely touches an edge is off the screen: with a
  // screen from 0 to 1440, a frame starting at x 1440 fails 1440 < 1440.
  const platform::cocoa::Rect screen = platform::cocoa::Screen::mainFrame();
  return frame.minX() < screen.maxX() && frame.maxX() > screen.minX() && frame.minY() < screen.maxY() &&
         frame.maxY() > screen.minY();
}

}  // namespace

// For example, "com.example.palette" gives "com.example"; an identifier without a dot is used
// whole.
std::string TalliskCacheFolderName() {
  const std::string id = build::kBundleIdentifier;
  const auto dot = id.rfind('.');
  return dot == std::string::npos ? id : id.substr(0, dot);
}

TalliskWindow* TalliskWindow::sharedWindowInstance() {
  if (!Instance()) Instance().reset(new TalliskWindow());
  return Instance().get();
}

TalliskWindow* TalliskWindow::existingInstance() { return Instance().get(); }

// The timer is stopped while the instance still exists, because removeUpdateTimer is its method,
// and the flags are reset last.
void TalliskWindow::releaseSharedInstance() {
  if (TalliskWindow* self = existingInstance()) self->removeUpdateTimer();
  RemoveKeyDownMonitor();
  Instance().reset();
  ResetPaletteState();
}

// This is the stored preference, not the window's visibility: after a click on the close box it
// stays true until a tick or the deactivation notices.
bool TalliskWindow::paletteOpen() const { return globalBool(prefkey::kPaletteOpen); }

// A hidden window counts as closed by its box only while the timer's flag is set. Closing through
// closeTalliskPalette clears that flag first, so it is not mistaken for one.
bool TalliskWindow::closedByCloseBox() const {
  return gCheckForPaletteClosed != 0 && talliskPalette != nullptr && !talliskPalette->isVisible();
}

void TalliskWindow::awakeFromNib() {
  // The globals must be loaded before paletteOpen and the saved origin are read below.
  globalsOutlet->loadPreferencesGlobals();
  globalsOutlet->loadOpenWithAppListGlobals();

  if (paletteOpen()) openTalliskPalette();

  const double x = globalReal(prefkey::kWindowOriginX);
  const double y = globalReal(prefkey::kWindowOriginY);
  platform::cocoa::Rect frame = talliskPalette->frame();
  frame.origin = platform::cocoa::Point{x, y};
  // An origin that would put the palette off the screen counts as none: it could not be reached to be moved back.
  if (x <= 0 || y <= 0 || !OnScreen(frame)) {
    talliskPalette->center();
  } else {
    talliskPalette->setFrame(frame, true);
  }

  createTempThumbnailFolder();

  if constexpr (!build::kHost10) {
    talliskPalette->setButtonHidden(WindowButton::Miniaturize, true);
    talliskPalette->setButtonHidden(WindowButton::Zoom, true);
    InstallKeyDownMonitor();
  }
}

void TalliskWindow::openTalliskPalette() {
  // Set before loadControls, because the update that loadControls runs in the kHost10 build
  // returns at once while the palette is stored as closed.
  setGlobal(true, prefkey::kPaletteOpen);
  loadControls();
  talliskPalette->makeKeyAndOrderFront();
}

void TalliskWindow::loadControls() {
  int tab = static_cast<int>(globalInteger(prefkey::kCurrentTab));
  // The palette never reopens on the Preferences tab; Document is shown instead.
  if (tab == static_cast<int>(PaletteTab::kPreferences)) tab = static_cast<int>(PaletteTab::kDocument);
  tabControl->selectItem(tab);

  textOutlet->loadTextControls();
  itemOutlet->loadItemControls();
  documentOutlet->loadDocumentControls();
  if constexpr (!build::kHost10) {
    preferencesOutlet->loadPreferencesControls();
    minimizePaletteButton->setImage(TemplateImage(gIsPaletteMinimized != 0));
  }
  pictureOutlet->loadPostProcessingAppsPopUp();
  if constexpr (build::kHost10) updateTalliskPalette();
  startUpdateTimer();
}

void TalliskWindow::startUpdateTimer() {
  // Dropping the old timer first keeps two from ticking at once. It also clears
  // gCheckForPaletteClosed, so the flag has to be set after this call.
  removeUpdateTimer();
  gCheckForPaletteClosed = 1;
  gUpdateTimer = platform::Timer::create(kPaletteUpdateInterval, true, [](platform::Timer&) {
    if (TalliskWindow* self = TalliskWindow::existingInstance()) self->updateTalliskPalette();
  });
  // Also while the host runs a modal panel or tracks the mouse.
  platform::RunLoop& loop = platform::RunLoop::current();
  loop.addTimer(gUpdateTimer, platform::RunLoopMode::Default);
  loop.addTimer(gUpdateTimer, platform::RunLoopMode::ModalPanel);
  loop.addTimer(gUpdateTimer, platform::RunLoopMode::EventTracking);
}

void TalliskWindow::removeUpdateTimer() {
  if (gUpdateTimer) gUpdateTimer->invalidate();
  gUpdateTimer.reset();
  gCheckForPaletteClosed = 0;
}

void TalliskWindow::updateTalliskPalette() {
  if (!paletteOpen()) return;
  // Tested before the minimised state, so that closing a minimised palette is noticed too.
  if (closedByCloseBox()) {
    gCheckForPaletteClosed = 0;
    savePaletteGlobalsAfterClosingPalette();
    return;
  }
  if (gIsPaletteMinimized != 0) return;
  if constexpr (!build::kHost10) gPaletteHasBeenInitialized = 1;
  setDocumentSelectionField();
  setPanelAccordingToContext();
  // Read only now, since setPanelAccordingToContext may have changed the tab.
  switch (globalInteger(prefkey::kCurrentTab)) {
    case static_cast<int64_t>(PaletteTab::kText):
      textOutlet->updateTextTab();
      break;
    case static_cast<int64_t>(PaletteTab::kPicture):
      pictureOutlet->updatePictureTab();
      // Returns without raising gMustUpdatePictureTab; outside the kHost10 build, ticks on the
      // other tabs raise it.
      return;
    case static_cast<int64_t>(PaletteTab::kItem):
      itemOutlet->updateItemTab();
      break;
    case static_cast<int64_t>(PaletteTab::kDocument):
      documentOutlet->updateDocumentTab();
      break;
    case static_cast<int64_t>(PaletteTab::kPreferences):
      if constexpr (build::kHost10) return;
      break;
    default:
      return;
  }
  if constexpr (!build::kHost10) gMustUpdatePictureTab = 1;
}

void TalliskWindow::setDocumentSelectionField() { GetDocStatus(); }

void TalliskWindow::setPanelAccordingToContext() {
  if (!globalBool(prefkey::kContextSensitivePalette) || gSheetCurrentlyOpen != 0) return;
  // Leaving the palette for another window while Preferences is shown ends the hold, as no
  // selection has Preferences as its target.
  if (!talliskPalette->isKeyWindow() && stopPanelAutoSwitching != 0 &&
      globalInteger(prefkey::kCurrentTab) == static_cast<int64_t>(PaletteTab::kPreferences)) {
    stopPanelAutoSwitching = 0;
  }
  GetDocStatus();
  const DocStatusCode status = G_DOCSTATUS.status;
  // Statuses beyond kTableCellPicture leave the tab as it is.
  if (StatusValue(status) > StatusValue(DocStatusCode::kTableCellPicture)) return;
  PaletteTab target;
  if (StatusShowsTextTab(status)) {
    target = PaletteTab::kText;
  } else if (StatusShowsPictureTab(status)) {
    target = PaletteTab::kPicture;
  } else if (status == DocStatusCode::kNoDocument || status == DocStatusCode::kNoItem) {
    target = PaletteTab::kDocument;
  } else {
    return;
  }
  // While the hold is on, the tab stays until the selection calls for the one already shown. With
  // text selected and Picture (1) chosen by hand, the target 0 differs from 1 and nothing moves;
  // selecting a picture makes the target 1, which lifts the hold, and the next text selection
  // switches to 0 again.
  if (stopPanelAutoSwitching == 0) {
    tabControl->selectItem(static_cast<int>(target));
  } else if (tabControl->indexOfSelectedItem() == static_cast<int>(target)) {
    stopPanelAutoSwitching = 0;
  }
}

void TalliskWindow::tabViewDidSelectTabViewItem(TabView& tabView, TabViewItem& item) {
  setGlobal(static_cast<int64_t>(tabView.indexOfItem(item)), prefkey::kCurrentTab);
  stopPanelAutoSwitching = globalBool(prefkey::kContextSensitivePalette) ? 1 : 0;
  // Outside the kHost10 build, a selection made before the first full tick, as in loadControls, is
  // only stored.
  if (build::kHost10 || gPaletteHasBeenInitialized != 0) updateTalliskPalette();
}

// Saves the state but does not close the window, so it also serves when the close box has already
// hidden it.
void TalliskWindow::savePaletteGlobalsAfterClosingPalette() {
  removeUpdateTimer();
  setGlobal(false, prefkey::kPaletteOpen);
  const platform::cocoa::Rect frame = talliskPalette->frame();
  setGlobal(frame.origin.x, prefkey::kWindowOriginX);
  // The saved place is that of the full window.
  setGlobal(frame.origin.y - (gIsPaletteMinimized != 0 ? kMinimizedHeightDelta : 0.0), prefkey::kWindowOriginY);
  globalsOutlet->saveAllGlobalsToDisk();
}

void TalliskWindow::closeTalliskPalette() {
  savePaletteGlobalsAfterClosingPalette();
  talliskPalette->close();
}

void TalliskWindow::closeTalliskPaletteIfOpen() {
  // A close by the close box that no tick has seen yet is a close, not a palette to reopen.
  if (paletteOpen() && closedByCloseBox()) {
    savePaletteGlobalsAfterClosingPalette();
    return;
  }
  // Stopped even when the palette is stored as closed, so no tick can follow.
  removeUpdateTimer();
  if (!paletteOpen()) return;
  // This stores the palette as closed and saves; the two lines after it store it as open and save
  // again, which is what awakeFromNib reads at the next start.
  closeTalliskPalette();
  setGlobal(true, prefkey::kPaletteOpen);
  globalsOutlet->saveAllGlobalsToDisk();
}

// The origin is the bottom left corner, so it moves by as much as the height changes and the top
// edge stays put: y 200 with height 500 becomes y 605 with height 95, and the top is 700 both
// times.
void TalliskWindow::minimizePaletteButtonAction() {
  platform::cocoa::Rect frame = talliskPalette->frame();
  if (gIsPaletteMinimized == 0) {
    frame.origin.y += kMinimizedHeightDelta;
    frame.size.height -= kMinimizedHeightDelta;
  } else {
    frame.origin.y -= kMinimizedHeightDelta;
    frame.size.height += kMinimizedHeightDelta;
  }
  // Flipped before the image is chosen, so the button shows the new state.
  gIsPaletteMinimized = gIsPaletteMinimized == 0 ? 1 : 0;
  if (minimizePaletteButton != nullptr) minimizePaletteButton->setImage(TemplateImage(gIsPaletteMinimized != 0));
  talliskPalette->setFrame(frame, true);
}

void TalliskWindow::createTempThumbnailFolder() {
  // Cleared first, so the path stays empty when there is no caches folder.
  gTempTextFilesWorkingPath.clear();
  const std::vector<std::string> caches = SearchPaths::userCachesDirectories();
  if (caches.empty()) return;
  // A failure does not stop the later steps; whatever fails, one alert is shown at the end, and
  // the path is set even then.
  bool failed = false;
  const std::string folder = caches.front() + "/" + TalliskCacheFolderName();
  bool isDirectory = false;
  if (!FileManager::fileExists(folder, &isDirectory) && !FileManager::createDirectory(folder, true)) failed = true;
  // The subfolder is emptied at every wake; a link in its place is removed as a link, never followed.
  const std::string textFiles = folder + "/" + kTextFilesFolder;
  if (FileManager::fileExists(textFiles, &isDirectory) && isDirectory && !FileManager::removeItem(textFiles)) {
    failed = true;
  }
  if (!FileManager::createDirectory(textFiles, true)) failed = true;
  gTempTextFilesWorkingPath = textFiles;
  if (!failed) return;
  Sound::beep();
  Alert alert;
  alert.setMessageText(kCacheAlertMessage);
  alert.setInformativeText(kCacheAlertInformative);
  alert.addButton("OK");
  alert.runModal();
}

void CloseTalliskPaletteIfOpen() {
  // The palette is closed before the nib is released, since saving its place needs the window; the
  // release runs even without a controller.
  if (TalliskWindow* controller = TalliskWindow::existingInstance()) controller->closeTalliskPaletteIfOpen();
  ReleaseTalliskNib();
}

void ForceDocumentWindowToFront() {
  if (auto window = Application::shared().mainWindow()) window->makeKeyAndOrderFront();
}
