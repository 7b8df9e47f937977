// The Item tab's controller (tab 2): the selected item's reference point, width and height in the document's units,
// nudging by a chosen step (also for the host's arrow keys), table rows and columns, and the item search controls.
// One shared instance, made by the palette nib.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "modern/ItemSearch.h"
#include "common/ProxyGeometry.h"
#include "modern/TalliskGlobals.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/View.h"
#include "sdk/box_record.h"
#include "sdk/callback_codes.h"
#include "sdk/fixed.h"
#include "sdk/glue/MeasurementEditField.h"

// The reference point and the size last shown.
struct ItemCurState {
  Fixed X = 0;
  Fixed Y = 0;
  Fixed W = 0;
  Fixed H = 0;
};
extern ItemCurState G_CURSTATE;

// 0 while one of the tab's fields is being edited, so that the tick leaves the fields alone.
extern uint8_t updateItemPanel;
// The nudge step replaces the host's arrow-key step; never saved.
extern uint8_t gChangeQuarkNudgeAmount;

// The bundle images of the reference-point buttons.
inline constexpr const char* kReferenceDotImage = "ReferenceDot";
inline constexpr const char* kReferenceDotEmptyImage = "ReferenceDotEmpty";

class TalliskItem : public TalliskGlobalsAccess {
 public:
  // The shared instance, made at first use; a second one is never made.
  static TalliskItem* sharedInstance();
  // The shared instance if there is one (the arrow-key hook runs also when the nib never loaded).
  static TalliskItem* existingInstance();
  // Forgets the instance (the nib's release at deactivation) and the tab's state with it.
  static void releaseSharedInstance();

  std::shared_ptr<platform::cocoa::View> makeTabView();

  // Once when the palette's controls are loaded.
  void loadItemControls();
  // Every tick while the tab is shown, and after edits.
  void updateItemTab();
  // Shows the item's reference point and size; leaves the fields as they are when the item has no bounds.
  void updateProxyFields(BOX& record);

  // The stored step; 1 pt when it does not read or is 10000 pt or more, or negative.
  Fixed nudgeAmountAsFixed() const;
  void saveNudgeAmount(Fixed value);

  // The chosen reference point of the item in spread coordinates; false when the item has no bounds.
  bool getSpreadCoordsOfCurrentProxyPoint(BOX& record, fixedpoint* out) const;

  void referenceButtonAction(platform::cocoa::Button& sender);
  void resetAllReferenceButtons();
  void xPlusAction();
  void xMinusAction();
  void yPlusAction();
  void yMinusAction();
  void wPlusAction();
  void wMinusAction();
  void hPlusAction();
  void hMinusAction();
  void nudgePopUpAction(platform::cocoa::PopUpButton& sender);
  void setNudgeInQuarkButtonAction();

  // Text-field delegate.
  void controlTextDidBeginEditing(platform::cocoa::TextField& field);
  void controlTextDidEndEditing(platform::cocoa::TextField& field);

  // The arrow-key move hook, before the host moves the selected items.
  void preBoxMoveCallback(xtboxmoverec* rec);

  // The item search (modern/ItemSearch.h): a new search from the first page, find first and next, and the
  // controls that choose what is searched for.
  void initializeWithNewSearch();
  void findFirstButtonAction();
  void findNextButtonAction();
  void findWhatPopUpAction();
  void findTextPopUpAction();
  void findPicturePopUpAction();
  void findIncludeTableCellsButtonAction();

  platform::cocoa::TextField* noItemTextField = nullptr;
  platform::cocoa::View* itemPanelBackgroundView = nullptr;
  platform::cocoa::View* itemFindControlsBackgroundView = nullptr;
  platform::cocoa::View* itemTableControlsBackgroundView = nullptr;  // none in the host-10 build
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
  platform::cocoa::PopUpButton* nudgePopUp = nullptr;
  platform::cocoa::PopUpButton* findTextPopUp = nullptr;
  platform::cocoa::Button* findFirstButton = nullptr;
  platform::cocoa::Button* findNextButton = nullptr;
  platform::cocoa::TextField* findEndOfDocumentTextField = nullptr;
  platform::cocoa::PopUpButton* findPicturePopUp = nullptr;
  platform::cocoa::PopUpButton* findWhatPopUp = nullptr;
  platform::cocoa::Button* findIncludeTableCellsButton = nullptr;
  MeasurementEditField* tableRowsField = nullptr;     // none in the host-10 build
  MeasurementEditField* tableColumnsField = nullptr;  // none in the host-10 build

 private:
  TalliskItem() = default;

  // X and Y of the chosen reference point as the rulers show it, W and H of the bounds.
  struct ProxyValues {
    Fixed x = 0;
    Fixed y = 0;
    Fixed w = 0;
    Fixed h = 0;
    bool hasPoint = false;  // the stored reference point is one of the five
  };
  // False when the item has no bounds.
  bool proxyValuesOf(BOX& record, ProxyValues* out) const;
  // The stored reference point; nothing for an index outside 0-4.
  std::optional<ProxyPoint> currentProxyPoint() const;
  platform::cocoa::Button* buttonOfProxyPoint(ProxyPoint point) const;
  // The field's value plus `sign` × the step, kept within the field's limits, then the end of an edit of it.
  void stepField(MeasurementEditField* field, int sign);
  // Applies an edit of X, Y, W or H to the record; false when the item has no bounds, so nothing may be stored.
  bool applyGeometryEdit(BOX& record, const platform::cocoa::TextField& field);
  bool anyFieldEditing() const;
  // What the search controls' preferences ask for.
  ItemSearchSettings searchSettings() const;
  void showControls(bool geometry, bool table, bool noItem);
};
