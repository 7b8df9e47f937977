// The Text tab's controller (tab 0): counts, case changes, text tools, insertions and export. Made by the palette
// nib and reached through the window controller's outlet.
#pragma once

#include <memory>

#include "modern/TalliskGlobals.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/Control.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/View.h"
#include "platform/cocoa/Window.h"

class TalliskText : public TalliskGlobalsAccess {
 public:
  // The nib's part: the tab's view with its controls, and the tab's sheets.
  std::shared_ptr<platform::cocoa::View> makeTabView(platform::cocoa::Window* palette);

  // Once when the palette's controls are loaded.
  void loadTextControls();
  // Every tick while the tab is shown.
  void updateTextTab();

  // Count display.
  platform::cocoa::TextField* characterCountTextField = nullptr;
  platform::cocoa::TextField* wordCountTextField = nullptr;
  platform::cocoa::TextField* paragraphCountTextField = nullptr;
  platform::cocoa::TextField* linesCountTextField = nullptr;
  platform::cocoa::TextField* countTitleTextField = nullptr;
  platform::cocoa::TextField* characterCountTitleTextField = nullptr;
  platform::cocoa::TextField* wordCountTitleTextField = nullptr;
  platform::cocoa::TextField* paragraphCountTitleTextField = nullptr;
  platform::cocoa::TextField* linesCountTitleTextField = nullptr;
  platform::cocoa::View* textPanelBackgroundView = nullptr;
  platform::cocoa::TextField* noTextTextField = nullptr;
  // Count options.
  platform::cocoa::Control* countTypeSegmentedControl = nullptr;
  platform::cocoa::Button* includeSpacesButton = nullptr;
  platform::cocoa::Button* includeReturnsButton = nullptr;
  // The layout and project count sheet.
  std::shared_ptr<platform::cocoa::Window> layoutTextCountWindow;
  platform::cocoa::TextField* layoutTextCountTitle = nullptr;
  platform::cocoa::TextField* layoutCharacterCountTextField = nullptr;
  platform::cocoa::TextField* layoutWordCountTextField = nullptr;
  platform::cocoa::TextField* layoutParagraphCountTextField = nullptr;
  platform::cocoa::TextField* layoutLinesCountTextField = nullptr;
  platform::cocoa::Window* mainPaletteWindow = nullptr;
  // Case, tools, insertions, export.
  platform::cocoa::PopUpButton* caseTypePopUp = nullptr;
  platform::cocoa::PopUpButton* toolPopUp = nullptr;
  std::shared_ptr<platform::cocoa::Window> boxInsetsWindow;
  platform::cocoa::TextField* boxInsetsTextField = nullptr;
  platform::cocoa::PopUpButton* insertPopUp = nullptr;
  platform::cocoa::PopUpButton* exportFormatPopUp = nullptr;
  platform::cocoa::PopUpButton* exportTypePopUp = nullptr;
  platform::cocoa::Button* openExportedFileButton = nullptr;
};
