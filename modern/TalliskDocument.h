// The Document tab's controller (tab 3): the layout's file facts, pages, view scale, units and guides. Made by the
// palette nib and reached through the window controller's outlet.
#pragma once

#include <memory>

#include "modern/TalliskGlobals.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/Control.h"
#include "platform/cocoa/PathControl.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/View.h"

class TalliskDocument : public TalliskGlobalsAccess {
 public:
  std::shared_ptr<platform::cocoa::View> makeTabView();

  // Once when the palette's controls are loaded.
  void loadDocumentControls();
  // Every tick while the tab is shown.
  void updateDocumentTab();

  platform::cocoa::TextField* noDocumentTextField = nullptr;
  platform::cocoa::View* documentPanelBackgroundView = nullptr;
  platform::cocoa::TextField* projectNameTextField = nullptr;
  platform::cocoa::PathControl* projectPathControl = nullptr;
  platform::cocoa::TextField* unsavedProjectMessage = nullptr;
  platform::cocoa::Button* showInFinderButton = nullptr;
  platform::cocoa::TextField* layoutNameTextField = nullptr;
  platform::cocoa::TextField* projectVersionTextField = nullptr;
  platform::cocoa::TextField* createdVersionTextField = nullptr;
  platform::cocoa::TextField* creationDateTextField = nullptr;
  platform::cocoa::TextField* modifiedDateTextField = nullptr;
  platform::cocoa::TextField* sizeTextField = nullptr;
  platform::cocoa::TextField* pagesTextField = nullptr;
  platform::cocoa::TextField* spreadsTextField = nullptr;
  platform::cocoa::TextField* pageWidthTextField = nullptr;
  platform::cocoa::TextField* pageHeightTextField = nullptr;
  platform::cocoa::PopUpButton* horUnitsPopUp = nullptr;
  platform::cocoa::PopUpButton* verUnitsPopUp = nullptr;
  platform::cocoa::Button* lockedUnitsButton = nullptr;
  platform::cocoa::Button* guidesButton = nullptr;
  platform::cocoa::Button* trimViewButton = nullptr;
  platform::cocoa::Button* invisiblesButton = nullptr;
  platform::cocoa::Control* viewSlider = nullptr;
  platform::cocoa::TextField* currentViewTextField = nullptr;
  platform::cocoa::TextField* horGuidesTextField = nullptr;
  platform::cocoa::TextField* verGuidesTextField = nullptr;
  platform::cocoa::PopUpButton* horGuidesPopUp = nullptr;
  platform::cocoa::PopUpButton* verGuidesPopUp = nullptr;
};
