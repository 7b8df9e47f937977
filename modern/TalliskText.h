// The Text tab's controller (tab 0): counts, case changes, text tools, insertions and export. Made by the palette
// nib and reached through the window controller's outlet.
#pragma once

#include <memory>

#include "modern/TalliskGlobals.h"
#include "modern/TextCounts.h"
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
  // Every tick while the tab is shown: the counts of the current scope, or the no-text note.
  void updateTextTab();

  // The counts of the scope "textCountType" of the selected box.
  TextCountRecord getTextCount();

  // The counts of the current layout or project: characters and words; lines and paragraphs come from no script
  // here, so the sheet shows "-" for them.
  TextCountRecord getLayoutTextCount();
  TextCountRecord getProjectTextCount();
  void layoutTextCountButtonAction();
  void projectTextCountButtonAction();
  void closelayoutCountWindowButtonAction();
  void layoutCountSheetDidEnd(int returnCode);

  // Count options: store the control's value, then refresh.
  void includeSpacesButtonAction(platform::cocoa::Button& sender);
  void includeReturnsButtonAction(platform::cocoa::Button& sender);
  void countTypeSegmentedControlAction(platform::cocoa::PopUpButton& sender);

  // Changes the case of the selection by "textCaseType"; the popup stores its row first.
  void changeCaseButtonAction();
  void caseTypePopUpAction(platform::cocoa::PopUpButton& sender);

  // Tools and insertions: the popups run the command of their selected row.
  void toolPopUpAction();
  void setToolAction();
  void fitBoxToText(bool doHeight, bool doWidth);
  bool isBoxOverflowing(boxid box);
  void resizeTextToFitBox();
  void addGuideAtBaseline();
  // The insets sheet: shown by the tools row; Change ends it and sets the insets of every text box of the layout,
  // Cancel ends it with nothing changed.
  void changeAllBoxInsets();
  void boxInsetsChangeButtonAction();
  void cancelBoxInsetsButtonAction();
  void sheetDidEnd(int returnCode);
  void removeDoubleSpaces();
  void removeDoubleReturns();
  void removeDoubleTabs();
  void insertPopUpAction();
  void setInsertAction();

  // Export options.
  void exportTypePopUpAction(platform::cocoa::PopUpButton& sender);
  void exportFormatPopUpAction(platform::cocoa::PopUpButton& sender);
  void openExportedFileButtonAction(platform::cocoa::Button& sender);
  // Exports the selection or the story by the export options.
  void exportTextButtonAction();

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
  // Count options; the scope control's segments are the rows selection, box, story.
  platform::cocoa::PopUpButton* countTypeSegmentedControl = nullptr;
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
  bool boxInsetsCancelButtonHit = false;
  int16_t boxInsetsDocID = 0;  // the layout current when the sheet opened: a switch while it is up changes nothing else
  platform::cocoa::PopUpButton* insertPopUp = nullptr;
  platform::cocoa::PopUpButton* exportFormatPopUp = nullptr;
  platform::cocoa::PopUpButton* exportTypePopUp = nullptr;
  platform::cocoa::Button* openExportedFileButton = nullptr;
};
