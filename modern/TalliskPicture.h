// The Picture tab's controller (tab 1): the facts of the selected picture, relinking and updating, and the
// applications to open it with. Made by the palette nib and reached through the window controller's outlet.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "modern/PictureInfo.h"
#include "modern/TalliskGlobals.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/ImageView.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/View.h"

class TalliskPicture : public TalliskGlobalsAccess {
 public:
  std::shared_ptr<platform::cocoa::View> makeTabView();

  // Once when the palette's controls are loaded: the open-with applications' pull-down.
  void loadPostProcessingAppsPopUp();
  // Every tick while the tab is shown.
  void updatePictureTab();

  void initializePictureRecord(picinfo& record) const;
  void parseEPS(const std::string& posixPath, picinfo* record) const;
  std::string formattedDimensionsString(int64_t width, int64_t height) const;
  std::string stringFromFileSize(int64_t bytes) const;

  void displayThumbnail(const picinfo& record, platform::cocoa::ImageView* view);
  void displayExportedImage(const std::optional<std::string>& path, platform::cocoa::ImageView* view);
  void buildPicturePath(const std::string& hfsPath, bool disableAll);

  void pathPopUpAction(platform::cocoa::Control& sender);
  void revealInFolderAction(platform::cocoa::Control& sender);
  void statusPopUpAction(platform::cocoa::Control& sender);
  void nextPictureButtonAction(platform::cocoa::Control& sender);
  void previousPictureButtonAction(platform::cocoa::Control& sender);
  void findFirstPictureButtonAction(platform::cocoa::Control& sender);

  void replacePicture();
  void relinkPictureWithNewPath(const std::string& path, bool showingErrors);
  std::optional<std::string> chooseFile();
  void updateAllModifiedPictures();

  // The applications to open the picture with.
  const platform::cocoa::PropertyValue* getOpenWithAppListGlobal(const std::string& key, int index) const;
  void setOpenWithAppListGlobal(const platform::cocoa::PropertyValue& value, const std::string& key, int index) const;
  std::optional<std::string> chooseApplication();
  void selectApplication();
  void setCustomPostApplication(const std::string& path);
  void addPostApplicationToList(const std::string& path);
  void validateOpenWithApplicationList();
  static bool checkFolderExistance(const std::string& path);
  static bool isTrashedFileAtPath(const std::string& path);
  void postProcessingAppsPopUpAction(platform::cocoa::Control& sender);
  void openFileButtonAction(platform::cocoa::Control& sender);
  void drawOpenWithIconAndName();
  std::optional<std::string> defaultApplicationPathForPicture() const;
  // The list limit of the "recentAppsCount" index (5, 10, 20, 50 or 100).
  int openWithListLimit() const;

  platform::cocoa::View* picturePanelBackgroundView = nullptr;
  platform::cocoa::ImageView* thumbnailView = nullptr;
  platform::cocoa::TextField* nameTextField = nullptr;
  platform::cocoa::TextField* statusTextField = nullptr;
  platform::cocoa::TextField* sizeTextField = nullptr;
  platform::cocoa::TextField* modifiedTextField = nullptr;
  platform::cocoa::TextField* formatTextField = nullptr;
  platform::cocoa::TextField* modelTextField = nullptr;
  platform::cocoa::TextField* resolutionTextField = nullptr;
  platform::cocoa::TextField* effectiveResolutionTextField = nullptr;
  platform::cocoa::TextField* folderTextField = nullptr;
  platform::cocoa::TextField* profileTextField = nullptr;
  platform::cocoa::TextField* dimensionsTextField = nullptr;
  platform::cocoa::PopUpButton* pathPopUp = nullptr;
  platform::cocoa::Button* revealInFolder = nullptr;
  platform::cocoa::PopUpButton* statusPopUp = nullptr;
  platform::cocoa::TextField* noPictureTextField = nullptr;
  platform::cocoa::Button* findFirstPictureButton = nullptr;
  platform::cocoa::PopUpButton* postProcessingAppsPopUp = nullptr;
  platform::cocoa::Button* openFileButton = nullptr;
  platform::cocoa::ImageView* creatorIcon = nullptr;
  platform::cocoa::TextField* creatorTextField = nullptr;

 private:
  void showNoPicture(const std::string& text);
  // Selects the box found by a navigation and shows it; false (a beep) for none.
  bool showFoundPicture(boxid box);
  static bool qualifiesForNavigation(boxid box);
  static boxid FirstQualifyingPicture(int32_t doc, int16_t first, int16_t last);
};

// The picture shown last, for the actions; see updatePictureTab.
extern std::optional<std::string> gPictureFullPath;
extern int64_t gPictureStatus;
extern boxid gPreviousPictureBoxID;
// The dimensions text: pixel counts at xDpi × yDpi (a TIFF as the image reader gives it), or points when a
// resolution is 0; "-" when unknown or beyond any page.
std::string DimensionsText(const picinfo& record, uint8_t hUnit, uint8_t vUnit, double xDpi = 0, double yDpi = 0);
