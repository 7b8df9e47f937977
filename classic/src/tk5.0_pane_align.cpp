/*
 * Lines up the selected items by measuring each one's outer extent, finding how far its edge or
 * centre lies from a reference, and storing a copy of its record shifted by that distance.
 * Wap_Align turns a button hit into a mode for MyAlignItems, which gets the reference once from
 * MyGetReferenceBox and then walks the selection. Groups go through MyMoveGroup twice, first as a
 * trial and then for real. The work starts from G_DOCSTATUS.box, which must hold the current
 * selection.
 */
#include "classic/src/tk5.0_pane_align.h"

#include <algorithm>

#include "classic/MyLibrariesQ8/Q8_LayoutWrappers.h"
#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_fields.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_tabs.h"
#include "common/ProxyGeometry.h"
#include "platform/carbon/Sound.h"
#include "sdk/box_record.h"
#include "sdk/byte_record.h"
#include "sdk/calls/box_facts.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/item_geometry.h"
#include "sdk/calls/items.h"
#include "sdk/calls/legacy_item_calls.h"
#include "sdk/calls/memory.h"
#include "sdk/glue/LegacyItemWrappers.h"
#include "sdk/glue/xtglue.h"
#include "sdk/host_version.h"

namespace {

constexpr int32_t kHorizontalPage = 7, kVerticalPage = 8;
constexpr int16_t kAlertString = 31, kPageCheckString = 123;
constexpr int16_t kViewMenu = 8, kShowGuides = 808;
constexpr int16_t kCautionAlert = 2;
constexpr boxid kPageReference = -1;
// 2.0 in 16.16 fixed point, so FixDiv by it halves a length.
constexpr Fixed kTwo = 0x20000;

// The outermost horizontal and vertical values of an item's four corners, in spread coordinates.
struct Extent {
  Fixed minH = 0, maxH = 0, minV = 0, maxV = 0;
  Fixed halfWidth() const { return FixDiv(FixSub(maxH, minH), kTwo); }
  Fixed halfHeight() const { return FixDiv(FixSub(maxV, minV), kTwo); }
};

bool HasShapeHandle(uint8_t shape) {
  // Masking the lowest bit lets one comparison accept two neighbouring shape codes.
  return shape == boxshape::kBezierLine || shape == boxshape::kFreehandLine || (shape & ~1) == boxshape::kBezierBox;
}

// Lines and Bézier items are measured by their shape's bounds; every other item by its record's bounds mapped
// through its geometry, so that a rotated box counts by its rotated corners.
bool ItemExtent(boxid item, BOX& record, Extent* out) {
  fixedpoint corners[4];
  if (HasShapeHandle(BoxView(record, kBoxLayout).shape())) {
    XTShape shape = XTCall<xtshape::GetItemShape>(item, int32_t{0}, int32_t{1}, int32_t{0}, int32_t{0});
    if (shape == nullptr) return false;
    fixedrect r;
    const bool ok = XTCall<xtshape::GetShapeBounds>(shape, &r) == 0;
    // The shape is released before the result is tested, so a failed bounds call does not leak it.
    XTCall<xtshape::DisposeShape>(&shape);
    if (!ok) return false;
    corners[0] = {r.top, r.left};
    corners[1] = {r.top, r.right};
    corners[2] = {r.bottom, r.left};
    corners[3] = {r.bottom, r.right};
  } else {
    fixedrect r = BoxView(record, kBoxLayout).bounds();
    MyAdd1Point(&r);
    const fixedpoint plain[4] = {{r.top, r.left}, {r.top, r.right}, {r.bottom, r.left}, {r.bottom, r.right}};
    const xtgeometryrec* geometry = XTCall<xtgeometry::GetItemGeometry>(item);
    for (int i = 0; i < 4; ++i) {
      // The unmapped corner is stored first, so an item without geometry keeps its plain bounds.
      corners[i] = plain[i];
      if (geometry != nullptr) XTCall<xtgeometry::MapPoint>(&plain[i], geometry, &corners[i]);
    }
  }
  Extent e{corners[0].h, corners[0].h, corners[0].v, corners[0].v};
  // Rotation can put any corner outermost, so all four are compared. Horizontal values 10, 40, 0
  // and 30 give an extent of 0 to 40.
  for (const fixedpoint& c : corners) {
    e.minH = std::min(e.minH, c.h);
    e.maxH = std::max(e.maxH, c.h);
    e.minV = std::min(e.minV, c.v);
    e.maxV = std::max(e.maxV, c.v);
  }
  *out = e;
  return true;
}

bool CopiedExtent(boxid item, Extent* out) {
  BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, item, int32_t{0});
  if (record == nullptr) return false;
  const bool ok = ItemExtent(item, *record, out);
  XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
  return ok;
}

// The edge that a reference candidate offers in the mode.
Fixed ReferenceValue(int16_t mode, const Extent& e) {
  // The centre modes 1 and 4 offer the left or top edge here; the half width or height is added
  // later in MyAlignItems.
  switch (mode) {
    case 2:
      return e.maxH;
    case 3:
    case 4:
      return e.minV;
    case 5:
      return e.maxV;
    default:
      return e.minH;
  }
}

// The edge of an item that is brought onto the reference.
Fixed OwnEdge(int16_t mode, const Extent& e) {
  // Unlike ReferenceValue, modes 1 and 4 give the true centre: an item from 10 to 30 gives 10 + 10
  // = 20.
  switch (mode) {
    case 1:
      return FixAdd(e.minH, e.halfWidth());
    case 2:
      return e.maxH;
    case 3:
      return e.minV;
    case 4:
      return FixAdd(e.minV, e.halfHeight());
    case 5:
      return e.maxV;
    default:
      return e.minH;
  }
}

bool Replaces(int16_t mode, Fixed candidate, Fixed best) {
  // Right and bottom look for the largest value, the other modes for the smallest. The comparison
  // is strict, so on a tie the earlier item stays the reference.
  return mode == 2 || mode == 5 ? candidate > best : candidate < best;
}

boxid MemberAt(XTHandle members, int32_t count, int32_t i) {
  if (members == nullptr || i < 0 || i >= count) return 0;
  // The handle's real size is checked as well as the count: index 2 needs at least 12 bytes. A
  // failed check answers 0, which callers treat as no item.
  if (XTCall<xtmemory::GetHandleSize>(members) < (i + 1) * 4) return 0;
  return byterec::Load<int32_t>(XTCall<xtmemory::HandleData>(members), static_cast<std::size_t>(i) * 4);
}

// The record offset by (dh, dv): its shape data for lines and Bézier items, its bounds otherwise.
void OffsetRecord(BOX& record, Fixed dh, Fixed dv) {
  BoxView view(record, kBoxLayout);
  if (HasShapeHandle(view.shape())) {
    XTHandle shape = XTCall<xtmemory::HandleFromId>(view.shapeHandle());
    if (shape != nullptr) XTCall<xtshape::OffsetShape>(shape, dh, dv);
    // Items with shape data return here with their bounds field untouched, since their position is
    // changed through the shape.
    return;
  }
  fixedrect bounds = view.bounds();
  XTCall<xtfixedrect::OffsetFixedRect>(&bounds, dh, dv);
  view.setBounds(bounds);
}

void Declare() {
  const struct {
    int32_t item;
    const char* tip;
  } buttons[] = {{1, "Align Left Edges"},   {2, "Align Horizontal Centers"}, {3, "Align Right Edges"},
                 {4, "Align Top Edges"},    {5, "Align Vertical Centers"},   {6, "Align Bottom Edges"}};
  // Items 1 to 6 stand in the order of modes 0 to 5; Wap_Align relies on this when it subtracts 1
  // from the item number.
  for (const auto& b : buttons) {
    XTCall<xtxdctlpcb::DeclarePCB>(b.item, int32_t{0}, int32_t{10}, int32_t{0});
    // The older hosts give the pane no help tags.
    if constexpr (!(build::kOlderHost)) SetControlToolTip(b.item, b.tip);
  }
  for (int32_t item : {kHorizontalPage, kVerticalPage}) {
    XTCall<xtxdctlbtn::DeclareCheckBox>(item, int32_t{2});
    XTCall<xtxdcore::SetItemAttribute>(item, int32_t{3});
  }
  XTCall<xtxdctlssi::DeclareSSI>(int32_t{9}, int32_t{68}, int32_t{0}, int32_t{0});
  for (int32_t item : {10, 11}) XTCall<xtxdctltxt::DeclareStaticText>(item, int32_t{5});
}

void TitleCheckBoxes() {
  Str255 title;
  GETSTRING(title, kPageCheckString, 255);
  xd_btn_settext(kHorizontalPage, title);
  xd_btn_settext(kVerticalPage, title);
}

}  // namespace

void MyGetReferenceBox(int16_t mode, boxid* reference, Fixed* edge, Fixed halves[2]) {
  const boxid current = G_DOCSTATUS.box;
  *reference = current;
  *edge = 0;
  halves[0] = halves[1] = 0;
  int32_t count = 0;
  XTHandle items = boxesingroup(current, &count);
  // With a single item the edge stays 0 and the item is its own reference, so MyAlignItems skips
  // it unless the page takes over below.
  if (XTCall<xtinfo::IsSeveralSelected>(current) != 0) {
    bool first = true;
    for (int32_t i = 0; i < count; ++i) {
      const boxid item = MemberAt(items, count, i);
      Extent e;
      if (item == 0 || !CopiedExtent(item, &e)) continue;
      const Fixed value = ReferenceValue(mode, e);
      // The first measurable item is taken unconditionally, because the initial edge of 0 is no
      // real candidate and could beat true positions.
      if (first || Replaces(mode, value, *edge)) {
        *reference = item;
        *edge = value;
        first = false;
      }
    }
  }
  XTCall<xtmemory::DisposeHandle>(items);
  Extent e;
  if (CopiedExtent(*reference, &e)) {
    halves[0] = e.halfHeight();
    halves[1] = e.halfWidth();
  }
  // Each page check box governs its own direction: the horizontal one affects modes 0 to 2, the
  // vertical one modes 3 to 5. A checked box overrides the item found above.
  const bool horizontal = mode >= 0 && mode <= 2;
  if (horizontal && MyIsBtnChecked(kHorizontalPage)) {
    pagenumdata page{};
    XTCall<xtxtbox::GetBoxPage>(current, int32_t{0}, &page);
    const Fixed w = xtget_slopwidth();
    const Fixed p = xtget_docpagewidth();
    // The page's place counts page widths after the slop. With w = 50, p = 600 and place 1, the
    // left edge is 50 + 600 + 1 = 651 and the right edge 1251. For mode 1 the half width of 300
    // puts the centre at 951.
    const Fixed pageLeft = FixAdd(FixAdd(w, FixMul(IntToFixed(page.place), p)), fixed::kOne);
    *edge = mode == 2 ? FixAdd(pageLeft, p) : pageLeft;
    if (mode == 1) halves[1] = FixDiv(p, kTwo);
    *reference = kPageReference;
  }
  if (!horizontal && MyIsBtnChecked(kVerticalPage)) {
    const Fixed l = xtget_sloplength();
    const Fixed q = xtget_docpagelength();
    // No page place enters here, so the vertical reference is the same for every page of the
    // spread: l = 50 and q = 800 give a top of 51, a bottom of 851 and a centre of 451.
    const Fixed pageTop = FixAdd(l, fixed::kOne);
    *edge = mode == 5 ? FixAdd(pageTop, q) : pageTop;
    if (mode == 4) halves[0] = FixDiv(q, kTwo);
    *reference = kPageReference;
  }
}

// A trial moves each member and puts it back, and stops at the first refused store, so that a group moves whole or
// not at all; it answers that refusal. The real move answers its first refusal, for the caller's alert.
XTResult MyMoveGroup(boxid group, Fixed dh, Fixed dv, uint8_t trial) {
  int32_t count = 0;
  XTHandle members = boxesingroup(group, &count);
  XTResult result = 0;
  for (int32_t i = 0; i < count; ++i) {
    const boxid member = MemberAt(members, count, i);
    if (member == 0) continue;
    XTResult r = 0;
    // A nested group is moved through its own members, with the same trial flag; its own record is
    // not stored here.
    if (XTCall<xtxtbox::GetMemberKind>(member) == 2) {
      r = MyMoveGroup(member, dh, dv, trial);
    } else {
      BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, member, int32_t{0});
      if (record == nullptr) continue;
      // This second copy must be taken before the move is stored, because it is what puts the
      // member back after a trial.
      BOX* unmoved = trial != 0 ? XTCall<xtxtbox::CopyBox>(int32_t{0}, member, int32_t{0}) : nullptr;
      OffsetRecord(*record, dh, dv);
      r = XTCall<xtxtbox::StoreBox>(record, member, int32_t{0}, int16_t{0});
      XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
      if (unmoved != nullptr) {
        if (r == 0) XTCall<xtxtbox::StoreBox>(unmoved, member, int32_t{0}, int16_t{0});
        XTCall<xtxtbox::DisposeBox>(unmoved, int16_t{1});
      }
    }
    // The first refusal is kept. A trial stops there, while a real move goes on to the remaining
    // members.
    if (r != 0 && result == 0) result = r;
    if (r != 0 && trial != 0) break;
  }
  XTCall<xtmemory::DisposeHandle>(members);
  return result;
}

void MyAlignItems(int16_t mode) {
  if (mode < 0 || mode > 5) return;
  const boxid current = G_DOCSTATUS.box;
  boxid reference = 0;
  Fixed edge = 0;
  Fixed halves[2] = {0, 0};
  // The reference is fixed before anything moves, so later items are measured against an unchanged
  // target.
  MyGetReferenceBox(mode, &reference, &edge, halves);
  int32_t count = 0;
  XTHandle items = boxesingroup(current, &count);
  XTResult error = 0;
  if (items != nullptr && count > 0) {
    const bool several = XTCall<xtinfo::IsSeveralSelected>(current) != 0;
    for (int32_t i = 0; i < count; ++i) {
      boxid item = current;
      if (several) {
        item = MemberAt(items, count, i);
      } else {
        // Ends the loop after this pass, since a single selection is handled as one item. Without
        // a page reference there is nothing to align it to, so it only beeps.
        count = 1;
        if (reference != kPageReference) platform::carbon::SysBeep(5);
      }
      if (item == 0 || item == reference) continue;
      BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, item, int32_t{0});
      if (record == nullptr) continue;
      Extent e;
      if (!ItemExtent(item, *record, &e)) {
        XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
        continue;
      }
      // Example for mode 1: a reference from 100 to 200 gives edge 100 and half 50. An item from
      // 10 to 30 has its centre at 20, so d = 100 - 20 + 50 = 130 and it lands at 140 to 160,
      // centred on 150.
      Fixed d = FixSub(edge, OwnEdge(mode, e));
      if (mode == 1) d = FixAdd(d, halves[1]);
      if (mode == 4) d = FixAdd(d, halves[0]);
      const Fixed dh = mode <= 2 ? d : 0;
      const Fixed dv = mode <= 2 ? 0 : d;
      OffsetRecord(*record, dh, dv);
      bool store = true;
      if (!HasShapeHandle(BoxView(*record, kBoxLayout).shape()) && XTCall<xtinfo::IsGroupOrSelection>(item) != 0) {
        // The trial comes first so that a refusal is known before any member is moved for good.
        // The group's own record is stored below, after its members have moved.
        const XTResult trial = MyMoveGroup(item, dh, dv, 1);
        if (trial == 0) {
          const XTResult moved = MyMoveGroup(item, dh, dv, 0);
          if (moved != 0) error = moved;
          recalcgpbox(item, 1);
        } else {
          error = trial;
          // A refused trial also keeps the group's shifted record from being stored, so the group
          // and its members stay together.
          store = false;
        }
      }
      if (store) {
        const XTResult r = XTCall<xtxtbox::StoreBox>(record, item, int32_t{0}, int16_t{0});
        if (r != 0) error = r;
      }
      XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
    }
  }
  XTCall<xtmemory::DisposeHandle>(items);
  // One alert is shown after the loop, however many items were refused, and the other items are
  // still aligned.
  if (error != 0) {
    Str255 message, explanation;
    GETSTRING(message, kAlertString, 255);
    pstr::Clear(explanation);
    DisplayOKAlert(message, explanation, kCautionAlert);
  }
  recalcgpbox(current, 1);
  // The same command goes out twice, so a view setting that it switches on and off ends as it
  // began.
  PerformMenuAction(kViewMenu, kShowGuides);
  PerformMenuAction(kViewMenu, kShowGuides);
}

void UpdateAlignTab() {
  const bool live = G_DOCSTATUS.context == context::kSeveralItems;
  // Item 9 is left out because it is the divider, not a control to enable.
  for (int32_t item : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11}) {
    if (live) {
      Enable1Control(item);
    } else {
      Disable1Control(item);
    }
  }
}

int32_t Wap_Align(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kDeclare:
      Declare();
      p->result = 1;
      return 0;
    case wapmsg::kInit:
      SetControlStyleWithOSCalls();
      TitleCheckBoxes();
      p->result = 1;
      return 0;
    case wapmsg::kItemHit:
      if (p->item >= 1 && p->item <= 6) {
        MyAlignItems(static_cast<int16_t>(p->item - 1));
        G_CURSTATE.suppressCount = 2;
      }
      return 0;
    default:
      // Field handling gets the message first and the shared pane handling second; the result is
      // set to 0 only when both decline it.
      if (HandleFieldMessage(p)) return 0;
      if (!HandlePaneMessage(p, pane::kAlign)) p->result = 0;
      return 0;
  }
}
