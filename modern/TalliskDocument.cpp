#include "modern/TalliskDocument.h"

#include "modern/NibViews.h"

using namespace platform::cocoa;

std::shared_ptr<View> TalliskDocument::makeTabView() {
  auto tab = std::make_shared<View>();
  noDocumentTextField = nib::Label(*tab, "noDocumentTextField", "No layout open");
  noDocumentTextField->setHidden(true);

  documentPanelBackgroundView = nib::Group(*tab, "documentPanelBackgroundView");
  View& panel = *documentPanelBackgroundView;
  projectNameTextField = nib::Label(panel, "projectNameTextField");
  projectPathControl = nib::Add<PathControl>(panel, "projectPathControl");
  unsavedProjectMessage = nib::Label(panel, "unsavedProjectMessage", "The project has not been saved.");
  unsavedProjectMessage->setHidden(true);
  showInFinderButton = nib::PushButton(panel, "showInFinderButton", "Show in Finder");
  layoutNameTextField = nib::Field(panel, "layoutNameTextField");
  projectVersionTextField = nib::Label(panel, "projectVersionTextField");
  createdVersionTextField = nib::Label(panel, "createdVersionTextField");
  creationDateTextField = nib::Label(panel, "creationDateTextField");
  modifiedDateTextField = nib::Label(panel, "modifiedDateTextField");
  sizeTextField = nib::Label(panel, "sizeTextField");
  pagesTextField = nib::Label(panel, "pagesTextField");
  spreadsTextField = nib::Label(panel, "spreadsTextField");
  pageWidthTextField = nib::Label(panel, "pageWidthTextField");
  pageHeightTextField = nib::Label(panel, "pageHeightTextField");
  horUnitsPopUp = nib::PopUp(panel, "horUnitsPopUp");
  verUnitsPopUp = nib::PopUp(panel, "verUnitsPopUp");
  lockedUnitsButton = nib::CheckBox(panel, "lockedUnitsButton", "Lock units");
  guidesButton = nib::PushButton(panel, "guidesButton", "Guides");
  trimViewButton = nib::PushButton(panel, "trimViewButton", "Trim View");
  invisiblesButton = nib::PushButton(panel, "invisiblesButton", "Invisibles");
  viewSlider = nib::Add<Control>(panel, "viewSlider");
  currentViewTextField = nib::Label(panel, "currentViewTextField");
  horGuidesTextField = nib::Label(panel, "horGuidesTextField");
  verGuidesTextField = nib::Label(panel, "verGuidesTextField");
  // The first three items of each guides pull-down belong to the nib and stay.
  horGuidesPopUp = nib::PopUp(panel, "horGuidesPopUp", {"Horizontal Guides", "Add Guides...", "Remove All"});
  verGuidesPopUp = nib::PopUp(panel, "verGuidesPopUp", {"Vertical Guides", "Add Guides...", "Remove All"});
  return tab;
}

void TalliskDocument::loadDocumentControls() {}

void TalliskDocument::updateDocumentTab() {}
