#include "modern/TalliskPicture.h"

#include "modern/NibViews.h"

using namespace platform::cocoa;

std::shared_ptr<View> TalliskPicture::makeTabView() {
  auto tab = std::make_shared<View>();
  picturePanelBackgroundView = nib::Group(*tab, "picturePanelBackgroundView");
  View& panel = *picturePanelBackgroundView;
  thumbnailView = nib::Add<ImageView>(panel, "thumbnailView");
  // Each fact has a label beside it; only the facts are outlets.
  auto fact = [&panel](const char* label, const char* outlet) {
    nib::Label(panel, {}, label);
    return nib::Label(panel, outlet);
  };
  nameTextField = fact("Name", "nameTextField");
  statusTextField = fact("Status", "statusTextField");
  sizeTextField = fact("File size", "sizeTextField");
  modifiedTextField = fact("Modified", "modifiedTextField");
  formatTextField = fact("Format", "formatTextField");
  modelTextField = fact("Colour space", "modelTextField");
  resolutionTextField = fact("Resolution", "resolutionTextField");
  effectiveResolutionTextField = fact("Effective", "effectiveResolutionTextField");
  folderTextField = fact("Folder", "folderTextField");
  profileTextField = fact("Profile", "profileTextField");
  dimensionsTextField = fact("Dimensions", "dimensionsTextField");
  pathPopUp = nib::PopUp(panel, "pathPopUp", {"Path"});
  revealInFolder = nib::PushButton(panel, "revealInFolder", "Reveal");
  statusPopUp = nib::PopUp(panel, "statusPopUp", {"Status"});
  postProcessingAppsPopUp = nib::PopUp(panel, "postProcessingAppsPopUp", {"Open With"});
  openFileButton = nib::PushButton(panel, "openFileButton", "Open");
  creatorIcon = nib::Add<ImageView>(panel, "creatorIcon");
  creatorTextField = nib::Label(panel, "creatorTextField");

  noPictureTextField = nib::Label(*tab, "noPictureTextField", "No picture selected");
  noPictureTextField->setHidden(true);
  findFirstPictureButton = nib::PushButton(*tab, "findFirstPictureButton", "Find First Picture");
  findFirstPictureButton->setHidden(true);
  return tab;
}

void TalliskPicture::loadPostProcessingAppsPopUp() {}

void TalliskPicture::updatePictureTab() {}
