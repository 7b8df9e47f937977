// The Document tab's controller (tab 3): the layout's file facts, pages, view scale, units and guides. Made by the
// palette nib and reached through the window controller's outlet.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "modern/TalliskGlobals.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/Control.h"
#include "platform/cocoa/PathControl.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/Slider.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/View.h"

// The view slider's range, in percent.
inline constexpr int kViewSliderMin = 10;
inline constexpr int kViewSliderMax = 1000;
// The guides pull-downs' own leading items, which stay when the guide rows are rebuilt; the second deletes.
inline constexpr int kGuidesPopUpFixedItems = 3;
inline constexpr int kGuidesPopUpDeleteItem = 1;

class TalliskDocument : public TalliskGlobalsAccess {
 public:
  std::shared_ptr<platform::cocoa::View> makeTabView();

  // Once when the palette's controls are loaded.
  void loadDocumentControls();
  // Every tick while the tab is shown.
  void updateDocumentTab();
  void loadPageGuidesPopUps();
  // Makes the host redraw the layout and refresh its menus and palettes.
  void refreshDocumentPage();

  // The long date style and the short time style of the user's locale; "Unknown" without a date or a text.
  static std::string formattedDateString(std::optional<double> date);
  static std::string stringFromFileSize(int64_t bytes);

  // Text delegate of layoutNameTextField.
  void controlTextDidChange(platform::cocoa::TextField& field);
  void controlTextDidEndEditing(platform::cocoa::TextField& field);

  void deleteAllHorizontalGuides();
  void deleteAllVerticalGuides();
  void viewSliderAction();
  void fiftyPercentAction();
  void oneHundredPercentAction();
  void oneFiftyPercentAction();
  void twoHundredPercentAction();
  void horUnitsPopUpAction();
  void verUnitsPopUpAction();
  void lockedUnitsButtonAction();
  void guidesButtonAction();
  void trimViewButtonAction();
  void invisiblesButtonAction();
  void showInFinderButtonAction();
  void projectPathControlAction();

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
  platform::cocoa::Slider* viewSlider = nullptr;
  platform::cocoa::TextField* currentViewTextField = nullptr;
  platform::cocoa::TextField* horGuidesTextField = nullptr;
  platform::cocoa::TextField* verGuidesTextField = nullptr;
  platform::cocoa::PopUpButton* horGuidesPopUp = nullptr;
  platform::cocoa::PopUpButton* verGuidesPopUp = nullptr;

 private:
  void setScalePercent(int percent);
  void deleteAllGuides(int16_t direction);
  void writeSwitch(platform::cocoa::Button& button, int which);
  void showLockState(bool locked);
};
