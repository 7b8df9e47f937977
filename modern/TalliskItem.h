// The Item tab's controller (tab 2): the selected item's reference point, width and height, nudging, table rows and
// columns, and the item search. One shared instance, made by the palette nib.
#pragma once

#include <memory>

#include "modern/TalliskGlobals.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/View.h"
#include "sdk/glue/MeasurementEditField.h"

class TalliskItem : public TalliskGlobalsAccess {
 public:
  // The shared instance, made at first use; a second one is never made.
  static TalliskItem* sharedInstance();
  // The shared instance if there is one (the arrow-key hook runs also when the nib never loaded).
  static TalliskItem* existingInstance();
  // Forgets the instance (the nib's release at deactivation).
  static void releaseSharedInstance();

  std::shared_ptr<platform::cocoa::View> makeTabView();

  // Once when the palette's controls are loaded.
  void loadItemControls();
  // Every tick while the tab is shown.
  void updateItemTab();

  platform::cocoa::TextField* noItemTextField = nullptr;
  platform::cocoa::View* itemPanelBackgroundView = nullptr;
  platform::cocoa::View* itemFindControlsBackgroundView = nullptr;
  platform::cocoa::View* itemTableControlsBackgroundView = nullptr;
  platform::cocoa::Button* topLeftButton = nullptr;
  platform::cocoa::Button* topRightButton = nullptr;
  platform::cocoa::Button* centerButton = nullptr;
  platform::cocoa::Button* bottomLeftButton = nullptr;
  platform::cocoa::Button* bottomRightButton = nullptr;
  MeasurementEditField* xField = nullptr;
  MeasurementEditField* yField = nullptr;
  MeasurementEditField* wField = nullptr;
  MeasurementEditField* hField = nullptr;
  platform::cocoa::Button* xPlus = nullptr;
  platform::cocoa::Button* xMinus = nullptr;
  platform::cocoa::Button* wPlus = nullptr;
  platform::cocoa::Button* wMinus = nullptr;
  platform::cocoa::Button* yPlus = nullptr;
  platform::cocoa::Button* yMinus = nullptr;
  platform::cocoa::Button* hPlus = nullptr;
  platform::cocoa::Button* hMinus = nullptr;
  platform::cocoa::Button* setNudgeInQuarkButton = nullptr;
  MeasurementEditField* nudgeField = nullptr;
  platform::cocoa::PopUpButton* findTextPopUp = nullptr;
  platform::cocoa::Button* findFirstButton = nullptr;
  platform::cocoa::Button* findNextButton = nullptr;
  platform::cocoa::TextField* findEndOfDocumentTextField = nullptr;
  platform::cocoa::PopUpButton* findPicturePopUp = nullptr;
  platform::cocoa::PopUpButton* findWhatPopUp = nullptr;
  platform::cocoa::Button* findIncludeTableCellsButton = nullptr;
  MeasurementEditField* tableRowsField = nullptr;
  MeasurementEditField* tableColumnsField = nullptr;

 private:
  TalliskItem() = default;
};
