#include "modern/TalliskText.h"

#include "modern/NibViews.h"
#include "platform/cocoa/Geometry.h"

using namespace platform::cocoa;

std::shared_ptr<View> TalliskText::makeTabView(Window* palette) {
  auto tab = std::make_shared<View>();
  mainPaletteWindow = palette;

  textPanelBackgroundView = nib::Group(*tab, "textPanelBackgroundView");
  View& panel = *textPanelBackgroundView;
  countTitleTextField = nib::Label(panel, "countTitleTextField", "Count");
  countTypeSegmentedControl = nib::Add<Control>(panel, "countTypeSegmentedControl");
  characterCountTitleTextField = nib::Label(panel, "characterCountTitleTextField", "Characters");
  characterCountTextField = nib::Label(panel, "characterCountTextField");
  wordCountTitleTextField = nib::Label(panel, "wordCountTitleTextField", "Words");
  wordCountTextField = nib::Label(panel, "wordCountTextField");
  paragraphCountTitleTextField = nib::Label(panel, "paragraphCountTitleTextField", "Paragraphs");
  paragraphCountTextField = nib::Label(panel, "paragraphCountTextField");
  linesCountTitleTextField = nib::Label(panel, "linesCountTitleTextField", "Lines");
  linesCountTextField = nib::Label(panel, "linesCountTextField");
  includeSpacesButton = nib::CheckBox(panel, "includeSpacesButton", "Include spaces");
  includeReturnsButton = nib::CheckBox(panel, "includeReturnsButton", "Include returns");
  caseTypePopUp = nib::PopUp(panel, "caseTypePopUp");
  toolPopUp = nib::PopUp(panel, "toolPopUp");
  insertPopUp = nib::PopUp(panel, "insertPopUp");
  exportTypePopUp = nib::PopUp(panel, "exportTypePopUp");
  exportFormatPopUp = nib::PopUp(panel, "exportFormatPopUp");
  openExportedFileButton = nib::CheckBox(panel, "openExportedFileButton", "Open exported file");

  noTextTextField = nib::Label(*tab, "noTextTextField", "No text selected");
  noTextTextField->setHidden(true);

  layoutTextCountWindow = Window::create("Text Count", makeRect(0, 0, 260, 160), WindowStyle::Titled);
  View& sheet = *layoutTextCountWindow->contentView();
  layoutTextCountTitle = nib::Label(sheet, "layoutTextCountTitle");
  layoutCharacterCountTextField = nib::Label(sheet, "layoutCharacterCountTextField");
  layoutWordCountTextField = nib::Label(sheet, "layoutWordCountTextField");
  layoutParagraphCountTextField = nib::Label(sheet, "layoutParagraphCountTextField");
  layoutLinesCountTextField = nib::Label(sheet, "layoutLinesCountTextField");

  boxInsetsWindow = Window::create("Box Insets", makeRect(0, 0, 240, 110), WindowStyle::Titled);
  boxInsetsTextField = nib::Field(*boxInsetsWindow->contentView(), "boxInsetsTextField");
  return tab;
}

void TalliskText::loadTextControls() {}

void TalliskText::updateTextTab() {}
