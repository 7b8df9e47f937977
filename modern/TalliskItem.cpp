#include "modern/TalliskItem.h"

#include "modern/NibViews.h"

using namespace platform::cocoa;

namespace {
std::unique_ptr<TalliskItem>& Instance() {
  static std::unique_ptr<TalliskItem> instance;
  return instance;
}
}  // namespace

TalliskItem* TalliskItem::sharedInstance() {
  if (!Instance()) Instance().reset(new TalliskItem());
  return Instance().get();
}

TalliskItem* TalliskItem::existingInstance() { return Instance().get(); }

void TalliskItem::releaseSharedInstance() { Instance().reset(); }

std::shared_ptr<View> TalliskItem::makeTabView() {
  auto tab = std::make_shared<View>();
  noItemTextField = nib::Label(*tab, "noItemTextField", "No item selected");
  noItemTextField->setHidden(true);

  itemPanelBackgroundView = nib::Group(*tab, "itemPanelBackgroundView");
  View& geometry = *itemPanelBackgroundView;
  topLeftButton = nib::PushButton(geometry, "topLeftButton", "");
  topRightButton = nib::PushButton(geometry, "topRightButton", "");
  centerButton = nib::PushButton(geometry, "centerButton", "");
  bottomLeftButton = nib::PushButton(geometry, "bottomLeftButton", "");
  bottomRightButton = nib::PushButton(geometry, "bottomRightButton", "");
  auto row = [&geometry](const char* field, const char* minus, const char* plus, MeasurementEditField** outField,
                         Button** outMinus, Button** outPlus) {
    *outField = nib::Add<MeasurementEditField>(geometry, field);
    *outMinus = nib::PushButton(geometry, minus, "-");
    *outPlus = nib::PushButton(geometry, plus, "+");
  };
  row("xField", "xMinus", "xPlus", &xField, &xMinus, &xPlus);
  row("yField", "yMinus", "yPlus", &yField, &yMinus, &yPlus);
  row("wField", "wMinus", "wPlus", &wField, &wMinus, &wPlus);
  row("hField", "hMinus", "hPlus", &hField, &hMinus, &hPlus);
  nudgeField = nib::Add<MeasurementEditField>(geometry, "nudgeField");
  setNudgeInQuarkButton = nib::CheckBox(geometry, "setNudgeInQuarkButton", "Use in QuarkXPress");

  itemTableControlsBackgroundView = nib::Group(*tab, "itemTableControlsBackgroundView");
  tableRowsField = nib::Add<MeasurementEditField>(*itemTableControlsBackgroundView, "tableRowsField");
  tableColumnsField = nib::Add<MeasurementEditField>(*itemTableControlsBackgroundView, "tableColumnsField");
  itemTableControlsBackgroundView->setHidden(true);

  itemFindControlsBackgroundView = nib::Group(*tab, "itemFindControlsBackgroundView");
  View& find = *itemFindControlsBackgroundView;
  findWhatPopUp = nib::PopUp(find, "findWhatPopUp");
  findTextPopUp = nib::PopUp(find, "findTextPopUp");
  findPicturePopUp = nib::PopUp(find, "findPicturePopUp");
  findIncludeTableCellsButton = nib::CheckBox(find, "findIncludeTableCellsButton", "Include table cells");
  findFirstButton = nib::PushButton(find, "findFirstButton", "Find First");
  findNextButton = nib::PushButton(find, "findNextButton", "Find Next");
  findEndOfDocumentTextField = nib::Label(find, "findEndOfDocumentTextField");
  return tab;
}

void TalliskItem::loadItemControls() {}

void TalliskItem::updateItemTab() {}
