/*
 * Runs the palette's item tab: it shows the selected item's position and size or a table's row and
 * column counts, applies edits to them and drives the item search. updateItemTab takes a snapshot
 * with GetDocStatus, copies the item's record and fills the fields; a finished edit or a plus or
 * minus button goes through controlTextDidEndEditing, which changes a fresh copy, stores it and
 * refreshes the tab. The updateItemPanel flag keeps a refresh from overwriting a field that is
 * being edited. makeTabView must run first, because the other methods use the controls it creates,
 * and loadItemControls next, with the preferences already loaded.
 */
#include "modern/TalliskItem.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "modern/BuildConstants.h"
#include "modern/DocStatus.h"
#include "modern/HostWrappers.h"
#include "modern/ItemNudge.h"
#include "modern/ItemSearch.h"
#include "modern/NibViews.h"
#include "modern/TableHelpers.h"
#include "modern/TalliskWindow.h"
#include "platform/CurrentEvent.h"
#include "platform/cocoa/Bundle.h"
#include "platform/cocoa/Image.h"
#include "platform/cocoa/Sound.h"
#include "sdk/calls/application.h"
#include "sdk/calls/items.h"
#include "sdk/calls/system.h"
#include "sdk/glue/xtglue.h"

using namespace platform::cocoa;

// The geometry last written to the fields, kept in step with them by updateProxyFields.
ItemCurState G_CURSTATE;
// 0 from the start of a field edit until its end; while it is 0 and a field is still editing,
// updateItemTab changes nothing.
uint8_t updateItemPanel = 1;
// When 1, preBoxMoveCallback replaces the host's arrow-key distance with the palette's step. It is
// not a stored preference, so it starts at 0 in each run.
uint8_t gChangeQuarkNudgeAmount = 0;

namespace {

// Holding the pointer here lets existingInstance look without creating, while sharedInstance
// creates on demand.
std::unique_ptr<TalliskItem>& Instance() {
  static std::unique_ptr<TalliskItem> instance;
  return instance;
}

// Field settings: flags, no pixel rounding and the error code shared by every field of the tab.
constexpr uint32_t kFieldFlags = 0x4003;
constexpr int16_t kFieldErrorCode = 26;
constexpr int16_t kHorizontalUnit = 115;
constexpr int16_t kVerticalUnit = 116;
constexpr int16_t kCountUnit = 100;
// Fixed has 16 fraction bits, so 0x3F000000 / 0x10000 = 0x3F00 = 16128. The minimum is the two's
// complement of the same number, written unsigned and cast because the literal does not fit a
// signed 32-bit value.
constexpr Fixed kLengthMin = static_cast<Fixed>(0xC1000000u);  // -16128 pt
constexpr Fixed kLengthMax = 0x3F000000;                        // 16128 pt
constexpr Fixed kCountMin = 0x10000;                            // 1
constexpr Fixed kCountMax = 0x3E70000;                          // 999
// Option on a plus or minus button, or with an arrow key.
constexpr uint64_t kOptionFlag = 0x80000;
// The rounds of resize and store after a line's first resize, so that the host's shape settles on the size asked.
constexpr int kLineResizeRounds = 5;

// The no-item text's cell background style.
constexpr int kNoItemBackgroundStyle = 2;

// Anchors the bundle lookup in this XTension's own file.
const int kBundleAnchor = 0;

// An image of the XTension's bundle; without the file (the bundle was not staged with it) the image by name.
Image BundleImage(const char* name) {
  if (auto bundle = Bundle::containingAddress(&kBundleAnchor)) {
    if (auto image = bundle->imageForResource(name)) return *image;
  }
  return Image(name);
}

bool OptionHeld() { return platform::CurrentEvent::get().has(kOptionFlag); }

// The search popups' rows. Rows the search treats as "never" stay, so that the stored rows keep their meaning.
constexpr const char* kFindWhatRows[] = {"Text Boxes", "Picture Boxes"};
constexpr const char* kFindTextRows[] = {"Text Overflow", "Suppressed Output", "Empty Text", "-", "On Pasteboard"};
constexpr const char* kFindPictureRows[] = {"Suppressed Output", "Empty Picture Box", "-", "Suppressed Picture Output",
                                            "Modified Picture", "Missing Picture", "-", "RGB Picture",
                                            "CMYK Picture", "-", "On Pasteboard"};

// Adds one row for each table entry, a separator for "-", so that a popup row and its table index
// stay the same number. That number is what the preferences hold.
void FillPopUp(PopUpButton& popUp, std::span<const char* const> rows) {
  for (const char* row : rows) {
    if (std::string_view(row) == "-") {
      popUp.addSeparator();
    } else {
      popUp.addItem(row);
    }
  }
}

}  // namespace

TalliskItem* TalliskItem::sharedInstance() {
  if (!Instance()) Instance().reset(new TalliskItem());
  return Instance().get();
}

TalliskItem* TalliskItem::existingInstance() { return Instance().get(); }

// Resets the file-level state along with the instance, so that a tab made later does not start
// with the old search position, a blocked refresh or the arrow-key override.
void TalliskItem::releaseSharedInstance() {
  Instance().reset();
  G_CURSTATE = ItemCurState{};
  G_FINDSTATUS = FindStatusRecord{};
  updateItemPanel = 1;
  gChangeQuarkNudgeAmount = 0;
}

// The outlets are plain pointers into the returned view tree and the actions capture this, so the
// view and the instance must be given up together: no control may fire after
// releaseSharedInstance.
std::shared_ptr<View> TalliskItem::makeTabView() {
  auto tab = std::make_shared<View>();
  noItemTextField = nib::Label(*tab, "noItemTextField", "No item selected");
  noItemTextField->setHidden(true);

  itemPanelBackgroundView = nib::Group(*tab, "itemPanelBackgroundView");
  View& geometry = *itemPanelBackgroundView;
  auto referenceButton = [this, &geometry](const char* outlet) {
    Button* button = nib::Add<Button>(geometry, outlet, "", ButtonType::Toggle);
    button->setImage(BundleImage(kReferenceDotEmptyImage));
    // Captures only this, because the action outlives this function and its locals, geometry among
    // them.
    button->setAction([this](Control& sender) { referenceButtonAction(static_cast<Button&>(sender)); });
    return button;
  };
  topLeftButton = referenceButton("topLeftButton");
  topRightButton = referenceButton("topRightButton");
  centerButton = referenceButton("centerButton");
  bottomLeftButton = referenceButton("bottomLeftButton");
  bottomRightButton = referenceButton("bottomRightButton");

  // One begin and end pair serves every field; controlTextDidEndEditing tells the fields apart by
  // address.
  TextFieldDelegate delegate;
  delegate.didBeginEditing = [this](TextField& field) { controlTextDidBeginEditing(field); };
  delegate.didEndEditing = [this](TextField& field) { controlTextDidEndEditing(field); };
  auto field = [&delegate](View& parent, const char* outlet) {
    auto* f = nib::Add<MeasurementEditField>(parent, outlet);
    f->setDelegate(delegate);
    return f;
  };
  // Takes the addresses of the outlet members to fill them in. The member function pointers are
  // captured by value, since the parameters are gone when a button is pressed.
  auto row = [&](const char* outlet, const char* minus, const char* plus, MeasurementEditField** outField,
                 Button** outMinus, Button** outPlus, void (TalliskItem::*minusAction)(),
                 void (TalliskItem::*plusAction)()) {
    *outField = field(geometry, outlet);
    *outMinus = nib::PushButton(geometry, minus, "-");
    (*outMinus)->setAction([this, minusAction](Control&) { (this->*minusAction)(); });
    *outPlus = nib::PushButton(geometry, plus, "+");
    (*outPlus)->setAction([this, plusAction](Control&) { (this->*plusAction)(); });
  };
  row("xField", "xMinus", "xPlus", &xField, &xMinus, &xPlus, &TalliskItem::xMinusAction, &TalliskItem::xPlusAction);
  row("yField", "yMinus", "yPlus", &yField, &yMinus, &yPlus, &TalliskItem::yMinusAction, &TalliskItem::yPlusAction);
  row("wField", "wMinus", "wPlus", &wField, &wMinus, &wPlus, &TalliskItem::wMinusAction, &TalliskItem::wPlusAction);
  row("hField", "hMinus", "hPlus", &hField, &hMinus, &hPlus, &TalliskItem::hMinusAction, &TalliskItem::hPlusAction);
  nudgeField = field(geometry, "nudgeField");
  nudgePopUp = nib::PopUp(geometry, "nudgePopUp");
  // Each row of the nudge table is added in order, none skipped, because nudgePopUpAction hands
  // the selected row number back to ChoiceOfPopUpRow.
  for (int i = 0; i < nudge::kPopUpRowCount; ++i) {
    if (std::string_view(nudge::PopUpRowTitle(i)) == "-") {
      nudgePopUp->addSeparator();
    } else {
      nudgePopUp->addItem(nudge::PopUpRowTitle(i));
    }
  }
  nudgePopUp->setAction([this](Control& sender) { nudgePopUpAction(static_cast<PopUpButton&>(sender)); });
  setNudgeInQuarkButton = nib::CheckBox(geometry, "setNudgeInQuarkButton", "Use for arrow keys");
  setNudgeInQuarkButton->setAction([this](Control&) { setNudgeInQuarkButtonAction(); });

  // The host-10 build has no table controls, which is why showControls and anyFieldEditing test
  // for null.
  if constexpr (!build::kHost10) {
    itemTableControlsBackgroundView = nib::Group(*tab, "itemTableControlsBackgroundView");
    tableRowsField = field(*itemTableControlsBackgroundView, "tableRowsField");
    tableColumnsField = field(*itemTableControlsBackgroundView, "tableColumnsField");
    itemTableControlsBackgroundView->setHidden(true);
  }

  itemFindControlsBackgroundView = nib::Group(*tab, "itemFindControlsBackgroundView");
  View& find = *itemFindControlsBackgroundView;
  findWhatPopUp = nib::PopUp(find, "findWhatPopUp");
  FillPopUp(*findWhatPopUp, kFindWhatRows);
  findWhatPopUp->setAction([this](Control&) { findWhatPopUpAction(); });
  findTextPopUp = nib::PopUp(find, "findTextPopUp");
  FillPopUp(*findTextPopUp, kFindTextRows);
  findTextPopUp->setAction([this](Control&) { findTextPopUpAction(); });
  findPicturePopUp = nib::PopUp(find, "findPicturePopUp");
  FillPopUp(*findPicturePopUp, kFindPictureRows);
  findPicturePopUp->setAction([this](Control&) { findPicturePopUpAction(); });
  findIncludeTableCellsButton = nib::CheckBox(find, "findIncludeTableCellsButton", "Include table cells");
  findIncludeTableCellsButton->setAction([this](Control&) { findIncludeTableCellsButtonAction(); });
  findFirstButton = nib::PushButton(find, "findFirstButton", "Find First");
  findFirstButton->setAction([this](Control&) { findFirstButtonAction(); });
  findNextButton = nib::PushButton(find, "findNextButton", "Find Next");
  findNextButton->setAction([this](Control&) { findNextButtonAction(); });
  findEndOfDocumentTextField = nib::Label(find, "findEndOfDocumentTextField", "End of document");
  findEndOfDocumentTextField->setHidden(true);
  return tab;
}

void TalliskItem::loadItemControls() {
  // Without a valid stored reference point no button is marked, and the x and y fields are not
  // filled later.
  if (auto point = currentProxyPoint()) {
    Button* chosen = buttonOfProxyPoint(*point);
    chosen->setOn(true);
    chosen->setImage(BundleImage(kReferenceDotImage));
  }

  // These limits also bound the plus and minus buttons, since stepField clamps to the field's
  // minimum and maximum.
  if constexpr (build::kHost10) {
    const Fixed unboundedMin = fixed::kSumMin;
    const Fixed unboundedMax = fixed::kMax;
    xField->setFlags(kFieldFlags, 0, kHorizontalUnit, false, unboundedMin, unboundedMax, kFieldErrorCode);
    wField->setFlags(kFieldFlags, 0, kHorizontalUnit, false, unboundedMin, unboundedMax, kFieldErrorCode);
    yField->setFlags(kFieldFlags, 0, kVerticalUnit, false, unboundedMin, unboundedMax, kFieldErrorCode);
    hField->setFlags(kFieldFlags, 0, kVerticalUnit, false, unboundedMin, unboundedMax, kFieldErrorCode);
  } else {
    xField->setFlags(kFieldFlags, 0, kHorizontalUnit, false, kLengthMin, kLengthMax, kFieldErrorCode);
    wField->setFlags(kFieldFlags, 0, kHorizontalUnit, false, kLengthMin, kLengthMax, kFieldErrorCode);
    yField->setFlags(kFieldFlags, 0, kVerticalUnit, false, kLengthMin, kLengthMax, kFieldErrorCode);
    hField->setFlags(kFieldFlags, 0, kVerticalUnit, false, kLengthMin, kLengthMax, kFieldErrorCode);
    // The largest step kept is the field's maximum, so that 10000 pt is refused rather than saved as 1 pt.
    nudgeField->setFlags(kFieldFlags, 0, kHorizontalUnit, false, 0, nudge::kLargestStep, kFieldErrorCode);
    // Counts are kept as Fixed like the lengths: 3 rows is 0x30000. updateItemTab converts with
    // IntToFixed, and the end of an edit converts back with FixRound.
    tableRowsField->setFlags(kFieldFlags, 1, kCountUnit, false, kCountMin, kCountMax, kFieldErrorCode);
    tableColumnsField->setFlags(kFieldFlags, 1, kCountUnit, false, kCountMin, kCountMax, kFieldErrorCode);
  }

  findWhatPopUp->selectItem(static_cast<int>(globalInteger(prefkey::kItemFindWhatType)));
  findTextPopUp->selectItem(static_cast<int>(globalInteger(prefkey::kItemFindTextType)));
  findPicturePopUp->selectItem(static_cast<int>(globalInteger(prefkey::kItemFindPictureType)));
  findIncludeTableCellsButton->setOn(globalBool(prefkey::kItemFindIncludeTableCells));
  // Called directly to show whichever of the two criteria popups fits the row just selected. It
  // does not restart the search, so the next line does.
  findWhatPopUpAction();
  initializeWithNewSearch();
}

// Covers the geometry, table and no-item views only; updateItemTab sets the find group itself.
void TalliskItem::showControls(bool geometry, bool table, bool noItem) {
  itemPanelBackgroundView->setHidden(!geometry);
  if (itemTableControlsBackgroundView != nullptr) itemTableControlsBackgroundView->setHidden(!table);
  noItemTextField->setHidden(!noItem);
}

// The casts bring the differing field types to one pointer type for the list.
bool TalliskItem::anyFieldEditing() const {
  for (const TextField* f : {static_cast<const TextField*>(xField), static_cast<const TextField*>(yField),
                             static_cast<const TextField*>(wField), static_cast<const TextField*>(hField),
                             static_cast<const TextField*>(nudgeField), static_cast<const TextField*>(tableRowsField),
                             static_cast<const TextField*>(tableColumnsField)}) {
    if (f != nullptr && f->isEditing()) return true;
  }
  return false;
}

// Ends in one of three displays: table counts, item geometry or the no-item text. It reads the
// present selection each time and keeps nothing of an earlier record.
void TalliskItem::updateItemTab() {
  if (updateItemPanel == 0) {
    // An edit dropped without its end (no field is editing any more) must not stop the tab for good.
    if (anyFieldEditing()) return;
    updateItemPanel = 1;
  }
  // Must come before the reads of G_DOCSTATUS below, which it refreshes.
  GetDocStatus();
  noItemTextField->setBackgroundStyle(kNoItemBackgroundStyle);
  const DocStatusCode status = G_DOCSTATUS.status;

#if TALLISK_HOST_VERSION != 10
  if (StatusIsTable(status)) {
    itemFindControlsBackgroundView->setHidden(false);
    showControls(false, true, false);
    tableRowsField->setFixedValue(IntToFixed(GetTableRows()));
    tableColumnsField->setFixedValue(IntToFixed(GetTableColumns()));
    return;
  }
#endif

  // The host-10 build has no table display, so a selected table cell is shown there by the
  // geometry of its box.
  bool geometry = StatusHasItemGeometry(status);
  if constexpr (build::kHost10) {
    geometry = geometry || status == DocStatusCode::kTableCellText || status == DocStatusCode::kTableCellPicture ||
               status == DocStatusCode::kTableCellOther;
  }
  if (geometry) {
    // The copy belongs to this block and is released before the return. A null copy falls through
    // to the no-item display.
    if (BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, G_DOCSTATUS.curBox, int32_t{0})) {
      itemFindControlsBackgroundView->setHidden(false);
      showControls(true, false, false);
      // A stored step that can be read but is not a kept one is saved again, which turns it into
      // the default. This runs before the nudge field is filled, so the field shows the corrected
      // step.
      if constexpr (!build::kHost10) {
        const std::optional<Fixed> stored = nudge::ReadStepText(globalString(prefkey::kItemNudgeAmount));
        if (stored && !nudge::IsKeptStep(*stored)) saveNudgeAmount(*stored);
      }
      nudgeField->setFixedValue(nudgeAmountAsFixed());
      updateProxyFields(*record);
      disposextbox(record, 1);
      return;
    }
    // The item went away since the snapshot: shown as no item.
  }

  showControls(false, false, true);
  if (status == DocStatusCode::kNoDocument) itemFindControlsBackgroundView->setHidden(true);
}

// setGlobal does not check ranges, so the index is tested before the cast. A missing key reads as
// 0 and gives the first point; -1 or 5 gives none.
std::optional<ProxyPoint> TalliskItem::currentProxyPoint() const {
  const int64_t index = globalInteger(prefkey::kItemProxyPoint);
  if (index < 0 || index > 4) return std::nullopt;
  return static_cast<ProxyPoint>(index);
}

// The one place that pairs points with buttons; referenceButtonAction searches it backwards. The
// last return serves a value outside the enumeration.
Button* TalliskItem::buttonOfProxyPoint(ProxyPoint point) const {
  switch (point) {
    case ProxyPoint::kTopLeft:
      return topLeftButton;
    case ProxyPoint::kBottomLeft:
      return bottomLeftButton;
    case ProxyPoint::kTopRight:
      return topRightButton;
    case ProxyPoint::kBottomRight:
      return bottomRightButton;
    case ProxyPoint::kCentre:
      return centerButton;
  }
  return topLeftButton;
}

bool TalliskItem::getSpreadCoordsOfCurrentProxyPoint(BOX& record, fixedpoint* out) const {
  const std::optional<ProxyPoint> point = currentProxyPoint();
  return point.has_value() && GetSpreadCoordsOfProxyPoint(record, *point, out);
}

// Writes the result only on success. Width and height are differences of the spread bounds, so a
// left of 36 and a right of 136 give 100, while the reference point is converted to page
// coordinates.
bool TalliskItem::proxyValuesOf(BOX& record, ProxyValues* out) const {
  fixedrect bounds;
  if (!GetItemSpreadBounds(record, &bounds)) return false;
  ProxyValues v;
  v.w = FixSub(bounds.right, bounds.left);
  v.h = FixSub(bounds.bottom, bounds.top);
  fixedpoint p;
  // A missing reference point is not a failure: the size is still reported and hasPoint tells
  // callers not to use x and y.
  if (getSpreadCoordsOfCurrentProxyPoint(record, &p)) {
    ConvertPointToPageCoords(&p);
    v.x = p.h;
    v.y = p.v;
    v.hasPoint = true;
  }
  *out = v;
  return true;
}

void TalliskItem::updateProxyFields(BOX& record) {
  ProxyValues v;
  if (!proxyValuesOf(record, &v)) return;
  // Without a point the x and y fields and their G_CURSTATE values keep what they had.
  if (v.hasPoint) {
    xField->setFixedValue(v.x);
    yField->setFixedValue(v.y);
    G_CURSTATE.X = v.x;
    G_CURSTATE.Y = v.y;
  }
  wField->setFixedValue(v.w);
  hField->setFixedValue(v.h);
  G_CURSTATE.W = v.w;
  G_CURSTATE.H = v.h;
}

Fixed TalliskItem::nudgeAmountAsFixed() const { return nudge::StepOfText(globalString(prefkey::kItemNudgeAmount)); }

// Outside the host-10 build a step that is not a kept one is replaced by the default instead of
// being refused. A value that has no text form leaves the stored step as it was.
void TalliskItem::saveNudgeAmount(Fixed value) {
  if constexpr (!build::kHost10) {
    if (!nudge::IsKeptStep(value)) value = nudge::kDefaultStep;
  }
  if (const std::optional<std::string> text = nudge::TextOfStep(value)) {
    setGlobal(platform::cocoa::PropertyValue(*text), prefkey::kItemNudgeAmount);
  }
}

// Clears all five so that the caller can mark one; the toggles do not exclude each other by
// themselves.
void TalliskItem::resetAllReferenceButtons() {
  for (Button* b : {topLeftButton, bottomLeftButton, topRightButton, bottomRightButton, centerButton}) {
    b->setOn(false);
    b->setImage(BundleImage(kReferenceDotEmptyImage));
  }
}

void TalliskItem::referenceButtonAction(Button& sender) {
  int64_t index = -1;
  for (int i = 0; i <= 4; ++i) {
    if (buttonOfProxyPoint(static_cast<ProxyPoint>(i)) == &sender) index = i;
  }
  // The sender matched none of the five buttons, so the stored point stays.
  if (index < 0) return;
  // Stored before the refresh, because updateItemTab measures x and y at the stored point. The
  // item does not move; only the numbers shown for it change.
  setGlobal(platform::cocoa::PropertyValue(index), prefkey::kItemProxyPoint);
  resetAllReferenceButtons();
  // Needed even for the button just clicked: the reset turned it off, and clicking a toggle that
  // was already on turns it off as well.
  sender.setOn(true);
  sender.setImage(BundleImage(kReferenceDotImage));
  updateItemTab();
}

// Steps the value shown in the field and then takes the same path as a typed edit, so the item
// changes at once.
void TalliskItem::stepField(MeasurementEditField* field, int sign) {
  const Fixed step = nudge::EffectiveStep(nudgeAmountAsFixed(), OptionHeld());
  // Added in 64 bits, because near the limits a 32-bit sum could overflow before the clamp. From
  // 16127.5 pt a step of 1 pt gives 16128.5, which is clamped to 16128 where that is the maximum.
  const int64_t sum = int64_t{field->fixedValue()} + sign * int64_t{step};
  field->setFixedValue(static_cast<Fixed>(std::clamp<int64_t>(sum, field->minValue(), field->maxValue())));
  controlTextDidEndEditing(*field);
}

void TalliskItem::xPlusAction() { stepField(xField, +1); }
void TalliskItem::xMinusAction() { stepField(xField, -1); }
void TalliskItem::yPlusAction() { stepField(yField, +1); }
void TalliskItem::yMinusAction() { stepField(yField, -1); }
void TalliskItem::wPlusAction() { stepField(wField, +1); }
void TalliskItem::wMinusAction() { stepField(wField, -1); }
void TalliskItem::hPlusAction() { stepField(hField, +1); }
void TalliskItem::hMinusAction() { stepField(hField, -1); }

// A row with a step goes through saveNudgeAmount and its check; a row with only text is stored as
// it stands. A row without a choice changes no setting, but the document window still comes to the
// front.
void TalliskItem::nudgePopUpAction(PopUpButton& sender) {
  if (const auto choice = nudge::ChoiceOfPopUpRow(sender.indexOfSelectedItem())) {
    if (choice->step) {
      saveNudgeAmount(*choice->step);
    } else {
      setGlobal(platform::cocoa::PropertyValue(choice->text), prefkey::kItemNudgeAmount);
    }
  }
  ForceDocumentWindowToFront();
}

void TalliskItem::setNudgeInQuarkButtonAction() {
  // Flips the flag instead of reading the check box, so the two agree only as long as every change
  // of the box arrives here.
  gChangeQuarkNudgeAmount = gChangeQuarkNudgeAmount != 0 ? 0 : 1;
  ForceDocumentWindowToFront();
}

// Each way out of controlTextDidEndEditing sets the flag back to 1.
void TalliskItem::controlTextDidBeginEditing(TextField&) { updateItemPanel = 0; }

// Answers whether the caller should store the record. A field that is none of the four leaves the
// record unchanged and still answers true.
bool TalliskItem::applyGeometryEdit(BOX& record, const TextField& field) {
  const bool isX = &field == xField;
  const bool isY = &field == yField;
  const bool isW = &field == wField;
  const bool isH = &field == hField;
  if (!isX && !isY && !isW && !isH) return true;
  // Measured on the item as it is now, not as the last tick showed it: the selection or the item may have changed
  // while the field was being edited.
  ProxyValues now;
  if (!proxyValuesOf(record, &now)) return false;
  const Fixed typed = static_cast<const MeasurementEditField&>(field).fixedValue();
  if (isX || isY) {
    if (!now.hasPoint) return false;
    // The axis that was not edited gets its present value. Typing 72 for x on an item at (50, 100)
    // asks for a move from (50, 100) to (72, 100).
    SetNewProxyXYCoordinate(record, now.x, now.y, isX ? typed : now.x, isY ? typed : now.y);
    return true;
  }
  const Fixed width = isW ? typed : now.w;
  const Fixed height = isH ? typed : now.h;
  fixedpoint before;
  // Taken before the resize, because the resize can shift the reference point and the old place is
  // needed to undo that.
  if (!getSpreadCoordsOfCurrentProxyPoint(record, &before)) return false;
  if (!SetNewProxyWHDimension(record, width, height)) return false;
  const boxid box = G_DOCSTATUS.curBox;
  const uint8_t shape = BoxView(record, kBoxLayout).shape();
  const bool line = shape == boxshape::kBezierLine || shape == boxshape::kFreehandLine;
  const XTResult first = XTCall<xtxtbox::StoreBox>(&record, box, int32_t{0}, int16_t{0});
  // Only the two line shapes need the extra rounds, and only when the first store succeeded. The
  // loop ends early if a resize fails.
  if (line && first == 0) {
    for (int round = 0; round < kLineResizeRounds; ++round) {
      if (!SetNewProxyWHDimension(record, width, height)) break;
      XTCall<xtxtbox::StoreBox>(&record, box, int32_t{0}, int16_t{0});
    }
  }
  // Only the difference of the two spread points is used, so it can be added to a page coordinate.
  // With before.h 100, after.h 110 and now.x 60 the target is 60 + (100 - 110) = 50. If the second
  // measurement fails, the difference is zero and the item is not moved back.
  fixedpoint after;
  if (!getSpreadCoordsOfCurrentProxyPoint(record, &after)) after = before;
  // Moves the item back so that the reference point keeps its place.
  SetNewProxyXYCoordinate(record, now.x, now.y, FixAdd(now.x, FixSub(before.h, after.h)),
                          FixAdd(now.y, FixSub(before.v, after.v)));
  return true;
}

// The nudge step is a palette setting and is handled first, without looking at the document. All
// other fields need a selected box.
void TalliskItem::controlTextDidEndEditing(TextField& field) {
  const bool nudgeEdit = &field == nudgeField;
  // Outside the host-10 build an emptied nudge field is not saved and takes the path below, so the
  // stored step survives.
  if (nudgeEdit && (build::kHost10 || !field.stringValue().empty())) {
    saveNudgeAmount(nudgeField->fixedValue());
    updateItemPanel = 1;
    ForceDocumentWindowToFront();
    return;
  }

  GetDocStatus();
  // Nothing is selected to take the value, so it is dropped; the flag still has to go back up.
  if (G_DOCSTATUS.curBox <= 0) {
    updateItemPanel = 1;
    return;
  }

#if TALLISK_HOST_VERSION != 10
  if (StatusIsTable(G_DOCSTATUS.status)) {
    if (&field == tableRowsField) {
      // Rounds to the nearest whole count, so 3.6 is taken as 4.
      const int32_t n = FixRound(tableRowsField->fixedValue());
      const int16_t rows = GetTableRows();
      // The wanted total is passed, not the difference: with 3 rows and 5 typed, InsertRows gets
      // 5. The old count was read once beforehand, so at most one of the two calls runs, and an
      // equal count does nothing.
      if (n > rows) InsertRows(static_cast<int16_t>(n));
      if (n < rows) DeleteRows(static_cast<int16_t>(n));
    } else if (&field == tableColumnsField) {
      const int32_t n = FixRound(tableColumnsField->fixedValue());
      const int16_t columns = GetTableColumns();
      if (n > columns) InsertColumns(static_cast<int16_t>(n));
      if (n < columns) DeleteColumns(static_cast<int16_t>(n));
    }
    updateItemPanel = 1;
    return;
  }
#endif

  BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, G_DOCSTATUS.curBox, int32_t{0});
  // The box could not be copied, so the edit is dropped and the tab shows the present selection.
  if (record == nullptr) {
    updateItemPanel = 1;
    updateItemTab();
    return;
  }
  // When the edit could not be applied nothing is stored, and the refresh below puts the item's
  // real values back into the fields.
  if (applyGeometryEdit(*record, field)) {
    const XTResult stored = XTCall<xtxtbox::StoreBox>(record, G_DOCSTATUS.curBox, int32_t{0}, int16_t{1});
    XTCall<xterror::ReportResult>(static_cast<int16_t>(stored));
  }
  disposextbox(record, 1);
  // Must precede the refresh: with the flag at 0 and the field still marked as editing,
  // updateItemTab would return without doing anything.
  updateItemPanel = 1;
  updateItemTab();
}

// Each early return leaves the record untouched, so the host's own move stands. Only an arrow key
// press is changed; a drag with the mouse keeps its distance.
void TalliskItem::preBoxMoveCallback(xtboxmoverec* rec) {
  if (gChangeQuarkNudgeAmount == 0) return;
  if (XTCall<xtsystem::GetHostState>() != 0) return;
  const platform::Event& event = platform::CurrentEvent::get();
  if (!nudge::IsArrowKeyDown(event)) return;
  // Uses the same step rule as the plus and minus buttons, Option included.
  nudge::ReplaceMoveDeltas(*rec, nudge::EffectiveStep(nudgeAmountAsFixed(), event.has(kOptionFlag)));
}

// Read afresh for each search step, so a changed setting counts from the next find.
ItemSearchSettings TalliskItem::searchSettings() const {
  ItemSearchSettings settings;
  settings.what = globalInteger(prefkey::kItemFindWhatType);
  settings.textRow = globalInteger(prefkey::kItemFindTextType);
  settings.pictureRow = globalInteger(prefkey::kItemFindPictureType);
  settings.includeTableCells = globalBool(prefkey::kItemFindIncludeTableCells);
  return settings;
}

void TalliskItem::initializeWithNewSearch() {
  findEndOfDocumentTextField->setHidden(true);
  StartNewItemSearch();
}

// Starting over first makes the next find begin from a new search rather than from the last hit.
void TalliskItem::findFirstButtonAction() {
  initializeWithNewSearch();
  findNextButtonAction();
}

void TalliskItem::findNextButtonAction() {
  // The restart is handed over as a callback, so that a search begun anew inside FindNextItem also
  // hides the end-of-document label.
  if (FindNextItem(searchSettings(), [this] { initializeWithNewSearch(); })) return;
  Sound::beep();
  // The label stays visible until initializeWithNewSearch hides it.
  findEndOfDocumentTextField->setHidden(false);
}

void TalliskItem::findWhatPopUpAction() {
  // Row 0 is "Text Boxes"; the other row shows the picture criteria. Just one of the two criteria
  // popups is visible at a time.
  const bool text = findWhatPopUp->indexOfSelectedItem() == 0;
  findTextPopUp->setHidden(!text);
  findPicturePopUp->setHidden(text);
  setGlobal(platform::cocoa::PropertyValue(int64_t{text ? kFindTextBoxes : kFindPictures}),
            prefkey::kItemFindWhatType);
}

void TalliskItem::findTextPopUpAction() {
  // The row is stored before the restart, so the new search already has the new criterion.
  setGlobal(platform::cocoa::PropertyValue(int64_t{findTextPopUp->indexOfSelectedItem()}), prefkey::kItemFindTextType);
  initializeWithNewSearch();
}

void TalliskItem::findPicturePopUpAction() {
  setGlobal(platform::cocoa::PropertyValue(int64_t{findPicturePopUp->indexOfSelectedItem()}),
            prefkey::kItemFindPictureType);
  initializeWithNewSearch();
}

// Including cells changes which items can match, so the search starts over here too.
void TalliskItem::findIncludeTableCellsButtonAction() {
  setGlobal(platform::cocoa::PropertyValue(findIncludeTableCellsButton->isOn()), prefkey::kItemFindIncludeTableCells);
  initializeWithNewSearch();
}
