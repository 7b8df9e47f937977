#include "classic/src/tk5.0_pane_noselection.h"

#include "classic/MyLibrariesQ8/Q8_DocWrappers.h"
#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_tabs.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/glue/xtglue.h"

XDListID g_itemid_noselectionhorunitslist = -1;
XDListID g_itemid_noselectionverunitslist = -1;

namespace {

constexpr int32_t kHorUnit = 1, kHorUnitAnchor = 2, kVerUnit = 3, kVerUnitAnchor = 4, kUnitsLock = 5;
constexpr int32_t kSlider = 7, kRepaint = 25;
constexpr int32_t kUnitsMenu = 26464;
constexpr int32_t kMinViewPercent = 10;

// The host measure code of each units row; codes 2 and 8 have none.
constexpr uint8_t kRowCodes[] = {0, 5, 3, 4, 1, 7, 6, 10, 11, 9};

int32_t RowOfCode(uint8_t code) {
  for (int32_t row = 0; row < static_cast<int32_t>(sizeof kRowCodes); ++row) {
    if (kRowCodes[row] == code) return row;
  }
  return listrow::kNone;
}

uint8_t CodeOfRow(int32_t row) {
  if (row >= 0 && row < static_cast<int32_t>(sizeof kRowCodes)) return kRowCodes[row];
  return static_cast<uint8_t>(row);
}

void SetStates(std::initializer_list<int32_t> items, int16_t state) {
  for (int32_t item : items) XTCall<xtxdcore::SetItemState>(item, state);
}

void Declare() {
  XTCall<xtxdctltxt::DeclareStaticText>(kHorUnit, int32_t{0x809});
  XTCall<xtxdctltxt::DeclareStaticText>(kVerUnit, int32_t{0x809});
  for (int32_t anchor : {kHorUnitAnchor, kVerUnitAnchor}) {
    XTCall<xtxdctlpcb::DeclarePCB>(anchor, int32_t{0}, int32_t{138}, int32_t{0});
  }
  XTCall<xtxdctlpcb::DeclarePCB>(kUnitsLock, int32_t{0}, int32_t{10}, int32_t{0});
  XTCall<xtxdctlsdr::DeclareSlider>(kSlider, kMinViewPercent, FixRound(GetMaxView()) * 100, int32_t{2});
  XTCall<xtxdctltxt::DeclareStaticText>(kRepaint, int32_t{1});
  XTCall<xtxdcore::SetItemState>(kRepaint, itemstate::kHidden);
  SetControlToolTip(kHorUnit, "Horizontal Units");
  SetControlToolTip(kVerUnit, "Vertical Units");
  SetControlToolTip(kUnitsLock, "Lock/Unlock Horizontal & Vertical Units");
  g_itemid_noselectionhorunitslist = g_itemid_noselectionverunitslist = -1;
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_noselectionhorunitslist, uint32_t{0xC0000000u}, int32_t{0});
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_noselectionverunitslist, uint32_t{0xC0000000u}, int32_t{0});
}

void Initialise() {
  SetControlStyleWithOSCalls();
  G_CURSTATE.viewWindow = XTCall<xtxddev::GetDialogWindow>();
  LoadMenuFromNib(g_itemid_noselectionhorunitslist, kUnitsMenu, G_ResSpecRef);
  LoadMenuFromNib(g_itemid_noselectionverunitslist, kUnitsMenu, G_ResSpecRef);
  // The lock starts on.
  SetStates({kVerUnit, kVerUnitAnchor}, itemstate::kDisabled);
  XTCall<xtxdctlpcb::SetPCBValue>(kUnitsLock, int16_t{1});
}

void ShowUnit(XDListID list, uint8_t code, int32_t item) {
  const int32_t row = RowOfCode(code);
  XTCall<xtxdctllst::CheckRow>(list, row);
  Str255 text;
  pstr::Clear(text);
  if (row != listrow::kNone) xd_lst_getrowtext(list, row, text);
  SetOneMetalistTextField(item, text, metastyle::kFieldValue);
}

DocRef CurrentDocRef() {
  const int16_t id = XTCall<xtdoc::GetCurDocID>();
  DocRef ref = nullptr;
  XTCall<xtdoc::GetDocRef>(XTCall<xtdoc::GetDocValue>(id), &ref);
  return ref;
}

Fixed GetCurrentViewScale() {
  Fixed scale = fixed::kOne;
  if (DocRef ref = CurrentDocRef()) XTCall<xtdocdisplay::GetDocScale>(ref, &scale);
  return scale;
}

}  // namespace

Fixed GetMaxView() { return 0x80000; }

void SetCurrentViewScale(Fixed scale) {
  if (DocRef ref = CurrentDocRef()) XTCall<xtdocdisplay::SetDocScale>(ref, scale, int16_t{4}, nullptr);
}

void HandleViewSliderAction() {
  XTCall<xtxdcore::HoldDrawing>();
  int32_t value = 0;
  XTCall<xtxdctlsdr::GetSliderValue>(kSlider, &value);
  SetCurrentViewScale(FixDiv(value << 16, 100 << 16));
  XTCall<xtwap::UpdateWindowsClassic>();
  // Showing and hiding the spare item makes the host repaint the pane under the slider.
  XTCall<xtxdcore::SetItemState>(kRepaint, itemstate::kHidden);
  XTCall<xtxdcore::SetItemState>(kRepaint, itemstate::kEnabled);
  XTCall<xtxdcore::SetItemState>(kRepaint, itemstate::kHidden);
  XTCall<xtxdcore::SetItemState>(kSlider, itemstate::kHidden);
  XTCall<xtxdcore::SetItemState>(kSlider, itemstate::kEnabled);
  RedrawDialog(G_CURSTATE.viewWindow);
  XTCall<xtxddev::DrawItem>(kSlider);
}

void HandleUnitsPopUpSelection(XDListID list, int32_t row) {
  uint8_t horizontal = 0, vertical = 0;
  xtget_dochvmeasure(&horizontal, &vertical);
  const uint8_t code = CodeOfRow(row);
  if (list == g_itemid_noselectionhorunitslist) {
    horizontal = code;
    if (G_CURSTATE.unitsLocked != 0) vertical = code;
  } else {
    vertical = code;
  }
  xtset_dochvmeasure(horizontal, vertical);
  ForceUpdate();
}

void ApplyNoselectionChange(int32_t item, const Str255&, Fixed) {
  if (item == kUnitsLock) {
    // Locking does not copy one unit onto the other: the next horizontal choice sets both.
    const bool lock = G_CURSTATE.unitsLocked == 0;
    SetStates({kVerUnit, kVerUnitAnchor}, lock ? itemstate::kDisabled : itemstate::kEnabled);
    XTCall<xtxdctlpcb::SetPCBValue>(kUnitsLock, static_cast<int16_t>(lock ? 1 : 0));
    G_CURSTATE.unitsLocked = lock ? 1 : 0;
  }
  ForceUpdate();
}

int32_t Wap_Noselection(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kDeclare:
      Declare();
      p->result = 1;
      return 0;
    case wapmsg::kInit:
      Initialise();
      p->result = 1;
      return 0;
    case wapmsg::kItemHit:
      if (p->eventKind == wapevent::kMouseDown) {
        switch (p->item) {
          case kHorUnitAnchor:
            RemoveAnyFieldFocus();
            DisplayDynamicPopUp(g_itemid_noselectionhorunitslist, kHorUnitAnchor);
            break;
          case kVerUnitAnchor:
            RemoveAnyFieldFocus();
            DisplayDynamicPopUp(g_itemid_noselectionverunitslist, kVerUnitAnchor);
            break;
          case kSlider:
            RemoveAnyFieldFocus();
            HandleViewSliderAction();
            break;
          case kUnitsLock: {
            RemoveAnyFieldFocus();
            Str255 none;
            pstr::Clear(none);
            ApplyNoselectionChange(kUnitsLock, none, 0);
            break;
          }
          default:
            break;
        }
      } else if (p->eventKind == wapevent::kListRowChosen) {
        if (p->item == g_itemid_noselectionhorunitslist || p->item == g_itemid_noselectionverunitslist) {
          HandleUnitsPopUpSelection(p->item, p->row);
        }
      }
      G_CURSTATE.suppressCount = 2;
      return 0;
    default:
      if (!HandlePaneMessage(p, pane::kView)) p->result = 0;
      return 0;
  }
}

void UpdateNoselectionTab() {
  if (G_DOCSTATUS.context == context::kNoDocument) {
    SetStates({kHorUnit, kVerUnit}, itemstate::kHidden);
    SetStates({kHorUnitAnchor, kVerUnitAnchor, kUnitsLock, kSlider}, itemstate::kDisabled);
    return;
  }
  SetStates({kHorUnit, kHorUnitAnchor, kVerUnit, kVerUnitAnchor, kUnitsLock, kSlider}, itemstate::kEnabled);
  uint8_t horizontal = 0, vertical = 0;
  xtget_dochvmeasure(&horizontal, &vertical);
  ShowUnit(g_itemid_noselectionhorunitslist, horizontal, kHorUnit);
  ShowUnit(g_itemid_noselectionverunitslist, vertical, kVerUnit);
  if (G_CURSTATE.unitsLocked != 0) SetStates({kVerUnit, kVerUnitAnchor}, itemstate::kDisabled);
  XTCall<xtxdctlsdr::SetSliderValue>(kSlider, FixRound(FixMul(GetCurrentViewScale(), 100 << 16)));
}
