/*
 * Shows and changes an item's position and size, measured from one of five reference points, and
 * moves it by a set step. Wap_Itemplus declares the controls, builds the field table on init and
 * sends hits on to SetNewProxyPoint, the field code or ApplyItemPlusChange. The chosen point lives
 * in G_CURSTATE.proxyPoint and is read again for each computation, so it must be set before the
 * pane refreshes. Apart from the pane, preboxmove_callback gives arrow-key moves in the document
 * the same step as the move buttons.
 */
#include "classic/src/tk5.0_pane_itemplus.h"

#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/editions/tk3.2_shell.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_fields.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_preferences.h"
#include "classic/src/tk5.0_tabs.h"
#include "common/ProxyGeometry.h"
#include "platform/carbon/Events.h"
#include "sdk/callback_codes.h"
#include "sdk/calls/application.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/items.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/system.h"
#include "sdk/glue/xtglue.h"

boxid ProxyCurrentBox() { return boxid{G_DOCSTATUS.box}; }
int16_t ProxyCurrentDocument() { return G_DOCSTATUS.docID; }
void ProxySpreadRuler(uint8_t* on) {
  const XTResult r = XTCall<xtprefs::GetDocSpreadRuler>(XTCall<xtdoc::GetDocValue>(G_DOCSTATUS.docID), on);
  XTCall<xtutility::PassDocResult>(static_cast<int16_t>(r));
}

namespace {

constexpr int16_t kUnitHorizontal = 115, kUnitVertical = 116, kUnitPoints = 102;
constexpr int32_t kFieldX = 11, kFieldY = 13, kFieldW = 15, kFieldH = 17, kFieldStep = 18;
constexpr int32_t kMoveUp = 19, kMoveDown = 20, kMoveLeft = 21, kMoveRight = 22;
constexpr int32_t kArrowUp = 25, kArrowDown = 26;
// The five plain pictures 26954 to 26958 are followed by the chosen ones from 26959, so point 3
// uses 26957 when plain and 26962 when chosen.
constexpr int32_t kPointPicture = 26954, kChosenPointPicture = 26959;
// The older hosts draw the reference points as icons, the chosen one with one icon of its own.
using build::kOlderHost;
constexpr int32_t kPointIcon = 26621, kChosenPointIcon = 26627;
constexpr uint16_t kOptionKey = 58;
constexpr Fixed kTen = 0xA0000;
constexpr int kExtraResizeRounds = 5;
constexpr int16_t kUndoGeometry = 8;

// What the pane last showed.
Fixed gShownX = 0, gShownY = 0, gShownW = 0, gShownH = 0;

bool KeyDown(uint16_t key) {
  platform::carbon::KeyMap keys;
  platform::carbon::GetKeys(keys);
  const auto* bytes = reinterpret_cast<const uint8_t*>(keys);
  // The key map holds one bit per key: key 58 is bit 2 of byte 7. The shift binds before the mask,
  // and a code must stay below 128 to lie inside the map.
  return (bytes[key / 8] >> (key % 8) & 1) != 0;
}

// Only the branches for hosts other than 9 call this, hence the attribute that keeps a host 9
// build free of an unused-function warning.
[[maybe_unused]] int32_t CurrentDocValue() { return XTCall<xtdoc::GetDocValue>(G_DOCSTATUS.docID); }

// Host 9 keeps the step in the preferences; the host-8 build shows and sets the document's own distance.
Fixed StoredStep() {
#if TALLISK_HOST_VERSION == 9
  return G_PREFS.nudgeStep;
#else
  Fixed distance = fixed::kOne;
  // A failed call falls back to one point, whatever it may have written to distance.
  if (XTCall<xtdoc::GetNudgeDistance>(CurrentDocValue(), &distance) != 0) distance = fixed::kOne;
  return distance;
#endif
}

void SetStoredStep(Fixed step) {
#if TALLISK_HOST_VERSION == 9
  G_PREFS.nudgeStep = step;
#else
  XTCall<xtdoc::SetNudgeDistance>(CurrentDocValue(), step);
#endif
}

// The option key divides the step by ten for fine moves, so 5 points become 0.5. The pane's move
// buttons and preboxmove_callback both use this.
Fixed NudgeStep() {
  const Fixed step = StoredStep();
  return KeyDown(kOptionKey) ? FixDiv(step, kTen) : step;
}

void Declare() {
  for (int32_t item : {1, 2, 3, 4, 5, 6, 7, 8, 9, 25, 26}) {
    XTCall<xtxdctlssi::DeclareSSI>(item, int32_t{324}, int32_t{0}, int32_t{0});
  }
  XTCall<xtxdctlssi::DeclareSSI>(int32_t{23}, int32_t{68}, int32_t{0}, int32_t{0});
  for (int32_t item : {10, 12, 14, 16, 24, 27}) XTCall<xtxdctltxt::DeclareStaticText>(item, int32_t{1});
  const struct {
    int32_t item;
    int16_t unit;
    Fixed min;
  } fields[] = {{kFieldX, kUnitHorizontal, kFieldNoMinimum},
                {kFieldY, kUnitVertical, kFieldNoMinimum},
                {kFieldW, kUnitHorizontal, kFieldNoMinimum},
                {kFieldH, kUnitVertical, kFieldNoMinimum},
                {kFieldStep, kUnitPoints, 0}};
  for (const auto& f : fields) {
    XTCall<xtxdctledt::DeclareEditField>(f.item, int32_t{16403}, int32_t{0}, int32_t{f.unit}, f.min, kFieldNoMaximum,
                                         int32_t{26});
  }
  const struct {
    int32_t item;
    const char* tip;
  } buttons[] = {{kMoveUp, "Move Item Up"},
                 {kMoveDown, "Move Item Down"},
                 {kMoveLeft, "Move Item Left"},
                 {kMoveRight, "Move Item Right"}};
  for (const auto& b : buttons) {
    XTCall<xtxdctlpcb::DeclarePCB>(b.item, int32_t{0}, int32_t{10}, int32_t{0});
    if constexpr (!kOlderHost) SetControlToolTip(b.item, b.tip);
  }
}

// A stored value outside 0 to 4 counts as the top left point, which keeps the cast to ProxyPoint
// within the five points.
ProxyPoint ChosenPoint() {
  const int16_t p = G_CURSTATE.proxyPoint;
  return p >= 0 && p <= 4 ? static_cast<ProxyPoint>(p) : ProxyPoint::kTopLeft;
}

// X, Y (ruler coordinates of the chosen point), W and H of the record.
bool ProxyValues(BOX& record, Fixed* x, Fixed* y, Fixed* w, Fixed* h) {
  // Width and height are written before the point is worked out, so on false the results may be
  // half filled and must not be used.
  fixedrect bounds;
  if (!GetItemSpreadBounds(record, &bounds)) return false;
  *w = FixSub(bounds.right, bounds.left);
  *h = FixSub(bounds.bottom, bounds.top);
  fixedpoint p;
  if (!GetSpreadCoordsOfProxyPoint(record, ChosenPoint(), &p)) return false;
  ConvertPointToPageCoords(&p);
  *x = p.h;
  *y = p.v;
  return true;
}

void SetAll(std::initializer_list<int32_t> items, void (*op)(int32_t)) {
  for (int32_t item : items) op(item);
}

}  // namespace

// Gives 0, 0 when the point cannot be found. The result stays in spread coordinates, unlike the X
// and Y that ProxyValues converts for the page.
fixedpoint GetSpreadCoordsOfCurrentProxyPoint(BOX& record) {
  fixedpoint p{};
  if (!GetSpreadCoordsOfProxyPoint(record, ChosenPoint(), &p)) p = fixedpoint{};
  return p;
}

void UpdateProxyFields(BOX& record) {
  Fixed x = 0, y = 0, w = 0, h = 0;
  if (!ProxyValues(record, &x, &y, &w, &h)) return;
  SetOneFixedField(kFieldX, x, kUnitHorizontal);
  SetOneFixedField(kFieldY, y, kUnitVertical);
  SetOneFixedField(kFieldW, w, kUnitHorizontal);
  SetOneFixedField(kFieldH, h, kUnitVertical);
  gShownX = x;
  gShownY = y;
  gShownW = w;
  gShownH = h;
}

void UpdateItemPlusTab() {
  const int16_t code = G_DOCSTATUS.context;
  // Relies on the order of the context codes: everything up to kNoBox and the run from kTableText
  // to kCellsMixed counts as having no geometry to show.
  const bool none = code <= context::kNoBox || (code >= context::kTableText && code <= context::kCellsMixed) ||
                    code == context::kTableFlag3;
  const bool several = code == context::kSeveralItems || code == context::kTableAsItem;
  if (none) {
    SetAll({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 19, 20, 21, 22, 24, 27}, &Disable1Control);
    SetAll({kFieldX, kFieldY, kFieldW, kFieldH, kFieldStep}, &Hide1Control);
    return;
  }
  if (several) {
    // Several items show no common position or size, but they can still be moved, so the step
    // field and the four move buttons stay enabled.
    SetAll({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 27}, &Disable1Control);
    SetAll({kFieldX, kFieldY, kFieldW, kFieldH}, &Hide1Control);
    SetAll({kFieldStep, 19, 20, 21, 22, 24}, &Enable1Control);
  } else {
    SetAll({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 27}, &Enable1Control);
  }
  BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, boxid{G_DOCSTATUS.box}, int32_t{0});
  SetOneFixedField(kFieldStep, StoredStep(), kUnitPoints);
  if (record == nullptr) return;
  if (!several) UpdateProxyFields(*record);
  XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
}

// Points 0 to 4 sit on items 2 to 6. The old point gets its plain image back before the new one is
// marked: going from 0 to 3, item 2 becomes plain and item 5 chosen. The refresh comes after
// proxyPoint is set, so that X and Y are computed for the new point.
void SetNewProxyPoint(int16_t point) {
  if (point < 0 || point > 4) return;
  const int16_t old = G_CURSTATE.proxyPoint;
  if constexpr (kOlderHost) {
    if (old >= 0 && old <= 4) SetOneSSIItemIconMetalist(old + 2, kPointIcon + old);
    SetOneSSIItemIconMetalist(point + 2, kChosenPointIcon);
  } else {
    if (old >= 0 && old <= 4) SetOneSSIItemPictureMetalist(old + 2, kPointPicture + old);
    SetOneSSIItemPictureMetalist(point + 2, kChosenPointPicture + point);
  }
  G_CURSTATE.proxyPoint = point;
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
  GetDocStatus();
  UpdatePalette();
}

// Leaves before the undo record opens if the box cannot be copied; every later path reaches the
// matching EndUndoRecord. Position and size changes edit the copy and store it at the end, while
// the step field and the move buttons skip that store.
void ApplyItemPlusChange(int32_t item, const Str255&, Fixed value) {
  const boxid box{G_DOCSTATUS.box};
  XTCall<xtbox::PrepareBox>(box);
  BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
  if (record == nullptr) return;
  // The values the fields stand for come from the record as it is now: the box may have changed while the field
  // held the focus and the pane was not refreshed.
  Fixed x = 0, y = 0, w = 0, h = 0;
  const bool known = ProxyValues(*record, &x, &y, &w, &h);
  bool store = true;
  // Each change of the pane is one step the user can undo.
  XTCall<xtundo::BeginUndoRecord>(kUndoGeometry, int32_t{0});
  switch (item) {
    case kFieldX:
      if (known) SetNewProxyXYCoordinate(*record, x, y, value, y);
      break;
    case kFieldY:
      if (known) SetNewProxyXYCoordinate(*record, x, y, x, value);
      break;
    case kFieldW:
    case kFieldH: {
      if (!known) break;
      const Fixed width = item == kFieldW ? value : w;
      const Fixed height = item == kFieldH ? value : h;
      // Resizing can shift the reference point, so its place is taken before and after and the
      // difference undone: with p0.h at 100 and p1.h at 110, X is moved by -10.
      const fixedpoint p0 = GetSpreadCoordsOfCurrentProxyPoint(*record);
      SetNewProxyWHDimension(*record, width, height);
      const uint8_t shape = BoxView(*record, kBoxLayout).shape();
      // Bezier and freehand lines go through five more rounds of resizing and storing, provided
      // the first store returns 0.
      if (XTCall<xtxtbox::StoreBox>(record, box, int32_t{0}, int16_t{0}) == 0 &&
          (shape == boxshape::kBezierLine || shape == boxshape::kFreehandLine)) {
        for (int i = 0; i < kExtraResizeRounds; ++i) {
          SetNewProxyWHDimension(*record, width, height);
          XTCall<xtxtbox::StoreBox>(record, box, int32_t{0}, int16_t{0});
        }
      }
      const fixedpoint p1 = GetSpreadCoordsOfCurrentProxyPoint(*record);
      SetNewProxyXYCoordinate(*record, x, y, FixAdd(x, FixSub(p0.h, p1.h)), FixAdd(y, FixSub(p0.v, p1.v)));
      break;
    }
    case kFieldStep:
      SetStoredStep(value);
      store = false;
      break;
    case kMoveUp:
    case kMoveDown:
    case kMoveLeft:
    case kMoveRight: {
      const Fixed step = NudgeStep();
      // Left and up are negative, as coordinates grow to the right and downward.
      const Fixed dh = item == kMoveLeft ? FixNeg(step) : item == kMoveRight ? step : 0;
      const Fixed dv = item == kMoveUp ? FixNeg(step) : item == kMoveDown ? step : 0;
      const XTResult r = XTCall<xtxtbox::MoveBox>(box, dh, dv, int32_t{1});
      XTCall<xtutility::PassDocResult>(static_cast<int16_t>(r));
      if (G_DOCSTATUS.context == context::kSeveralItems) XTCall<xtgroup::RecalcGroupBounds>(box, int32_t{1});
      // MoveBox works on the box itself; storing the copy made earlier would put back the old
      // position.
      store = false;
      break;
    }
    default:
      break;
  }
  if (store) {
    const XTResult r = XTCall<xtxtbox::StoreBox>(record, box, int32_t{0}, int16_t{1});
    XTCall<xterror::ReportResult>(static_cast<int16_t>(r));
  }
  XTCall<xtundo::EndUndoRecord>();
  XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
  UpdateItemPlusTab();
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
  GetDocStatus();
  UpdatePalette();
}

int32_t Wap_Itemplus(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kDeclare:
      Declare();
      p->result = 1;
      return 0;
    case wapmsg::kInit:
      SetControlStyleWithOSCalls();
      // Only the four geometry fields enter the table, each with a step of one; kFieldStep is left
      // out.
      InitPaneFieldTable(pane::kItemplus,
                         {{kFieldX, fixed::kOne}, {kFieldY, fixed::kOne}, {kFieldW, fixed::kOne},
                          {kFieldH, fixed::kOne}},
                         kArrowUp, kArrowDown);
      if constexpr (build::kHost6) ContractTextEditFields(pane::kItemplus);
      p->result = 1;
      return 0;
    case wapmsg::kItemHit:
      // Items 2 to 6 are points 0 to 4; a click on the point already chosen only drops the field
      // focus.
      if (p->item >= 2 && p->item <= 6) {
        RemoveAnyFieldFocus();
        if (p->item - 2 != G_CURSTATE.proxyPoint) SetNewProxyPoint(static_cast<int16_t>(p->item - 2));
      } else if (p->item == kFieldX || p->item == kFieldY || p->item == kFieldW || p->item == kFieldH ||
                 p->item == kFieldStep) {
        HandleRawKeyInTextField(p);
      } else if (p->item >= kMoveUp && p->item <= kMoveRight) {
        RemoveAnyFieldFocus();
        Str255 empty;
        pstr::Clear(empty);
        ApplyItemPlusChange(p->item, empty, 0);
        UpdateItemPlusTab();
        XTCall<xtxdcore::RedrawDialog>();
        p->result = 1;
      } else if (p->item == kArrowUp || p->item == kArrowDown) {
        HandleClickOnArrow(p->item == kArrowUp ? 1 : 0);
      }
      G_CURSTATE.suppressCount = 2;
      return 0;
    default:
      if (HandleFieldMessage(p)) return 0;
      if (!HandlePaneMessage(p, pane::kItemplus)) p->result = 0;
      return 0;
  }
}

// Adjusts a move through its record. It acts only with host state 0 and one of the keys 123 to
// 126, the arrow keys, held; each moving axis keeps its direction but takes the step's length.
// With a step of 5 points, a dh of -1 point becomes -5 and a dv of 0 stays 0.
int32_t preboxmove_callback(void* record, void*) {
  auto* rec = static_cast<xtboxmoverec*>(record);
  if (rec == nullptr) return 0;
  rec->moveFlags = 0;
  rec->moveByte = 0;
  if (XTCall<xtsystem::GetHostState>() != 0) return 0;
  if (!KeyDown(123) && !KeyDown(124) && !KeyDown(125) && !KeyDown(126)) return 0;
  const Fixed step = NudgeStep();
  if (rec->dh != 0) rec->dh = rec->dh > 0 ? step : FixNeg(step);
  if (rec->dv != 0) rec->dv = rec->dv > 0 ? step : FixNeg(step);
  return 0;
}
