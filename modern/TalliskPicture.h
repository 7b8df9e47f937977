// The Picture tab's controller (tab 1): the facts of the selected picture, relinking and updating, and the
// applications to open it with. Made by the palette nib and reached through the window controller's outlet.
#pragma once

#include <memory>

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
};
