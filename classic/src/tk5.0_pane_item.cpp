/*
 * Shows one item's geometry, colours, shape, runaround, frame and content kind in a palette pane,
 * and writes changes back into it. Wap_Item takes the host's messages: the declare message
 * supplies the popup ids that the init message then needs for filling the lists. For display,
 * UpdateItemTab sets the control states from the context code in G_DOCSTATUS and then loads the
 * values from a copied box record. For changes, button and popup choices end in ApplyItemChange,
 * which edits a fresh copy, stores it and refreshes. Hilited table cells take a route of their
 * own, cell by cell.
 */
#include "classic/src/tk5.0_pane_item.h"

#include <initializer_list>

#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/editions/tk3.2_shell.h"
#include "classic/editions/tk4.01_shell.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_color.h"
#include "classic/src/tk5.0_fields.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_pane_rules.h"
#include "classic/src/tk5.0_tabs.h"
#include "sdk/box_record.h"
#include "sdk/byte_record.h"
#include "sdk/calls/application.h"
#include "sdk/calls/box_facts.h"
#include "sdk/calls/colours.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/host_commands.h"
#include "sdk/calls/item_walk.h"
#include "sdk/calls/item_walk_back.h"
#include "sdk/calls/items.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/metalists.h"
#include "sdk/calls/other_xtensions.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/strings.h"
#include "sdk/calls/text_formatting.h"
#include "sdk/glue/LegacyDocWrappers.h"
#include "sdk/glue/xtglue.h"

// The ids are -1 until the declare message, when each is passed by address to be filled. Because
// they are known only at run time, HandleItemHit compares them with if tests instead of switch
// cases.
XDListID g_itemid_itemcolorlist = -1;
XDListID g_itemid_itemshapelist = -1;
XDListID g_itemid_itemrunaroundlist = -1;
XDListID g_itemid_itemframestylelist = -1;
XDListID g_itemid_itemframecolorlist = -1;

namespace {

using namespace itemitem;

constexpr int16_t kUnitPercent = 101, kUnitPoints = 102, kUnitDegrees = 105, kUnitFrame = 108;
constexpr int32_t kIconItem = 324, kDividerItem = 68, kButtonProc = 10, kAnchorProc = 138;
constexpr int32_t kShapeIcons = 26400, kSuppressedIcon = 26616, kPrintsIcon = 26615;
constexpr uint16_t kNoBackgroundBit = 0x0001, kSuppressBit = 0x0010;
constexpr uint8_t kFrameNoColourBit = 0x01;
using build::kContentMenu, build::kContentTextCommand, build::kContentPictureCommand, build::kContentNoneCommand;
using build::kOlderHost;
// Host 6 numbers the Item menu's shape commands from 1401, and re-wraps with 0.
constexpr int32_t kShapeCommandBase = (49 << 16) + (build::kHost6 ? 1401 : 1501);
constexpr int32_t kRewrapKind = build::kHost6 ? 0 : 2;

const BoxLayout& L() { return kBoxLayout; }

void SetStates(std::initializer_list<int32_t> items, int16_t state) {
  for (int32_t item : items) XTCall<xtxdcore::SetItemState>(item, state);
}

// For these codes the box colour and shade controls stand for the item's frame colour and shade,
// in ShowValues as well as in ApplyItemChange.
bool LineLike(int16_t code) {
  return code == context::kTextPathContent || code == context::kTextPathItem || code == context::kLine;
}

// Compares a range, so it holds only while the codes from kCellsAllText to kCellsMixed stay
// consecutive with nothing unrelated between them.
bool HilitedCellsCode(int16_t code) { return code >= context::kCellsAllText && code <= context::kCellsMixed; }

// The shape popup's row of a shape kind; -1 outside 1-12.
int32_t ShapeRow(uint8_t shape) {
  // Several kinds share a row: 3 and 4 give row 8, 10 and 11 give row 5, 5 and 12 give row 0. The
  // row also picks the icon, so kind 7 gives row 3 and icon 26403.
  static constexpr int8_t kRows[13] = {-1, 6, 7, 8, 8, 0, 1, 3, 2, 4, 5, 5, 0};
  return shape <= 12 ? kRows[shape] : -1;
}

void Declare() {
  // Each row gives the control, its flags, its unit and its range. Shades run from 0 to
  // fixed::kOne, which is 100 percent; skew runs from -75 to 75 degrees and the corner radius up
  // to 144 points.
  const struct {
    int32_t item, flags;
    int16_t unit;
    Fixed min, max;
  } fields[] = {{kSkew, 7, kUnitDegrees, IntToFixed(-75), IntToFixed(75)},
                {kCorner, 0, kUnitPoints, 0, IntToFixed(144)},
                {kBoxShade, 11, kUnitPercent, 0, fixed::kOne},
                {kFrameWidth, 0, kUnitFrame, 0, IntToFixed(864)},
                {kFrameShade, 11, kUnitPercent, 0, fixed::kOne}};
  for (const auto& f : fields) {
    XTCall<xtxdctledt::DeclareEditField>(f.item, int32_t{16403}, f.flags, int32_t{f.unit}, f.min, f.max,
                                         int32_t{26});
  }
  XTCall<xtxdctltxt::DeclareStaticText>(kBoxColour, int32_t{0x809});
  XTCall<xtxdctltxt::DeclareStaticText>(kRunaround, int32_t{9});
  XTCall<xtxdctltxt::DeclareStaticText>(kFrameStyle, int32_t{9});
  XTCall<xtxdctltxt::DeclareStaticText>(kFrameColour, int32_t{0x809});
  for (int32_t anchor : {kBoxColourAnchor, kShapeAnchor, kRunaroundAnchor, kFrameStyleAnchor, kFrameColourAnchor}) {
    XTCall<xtxdctlpcb::DeclarePCB>(anchor, int32_t{0}, kAnchorProc, int32_t{0});
  }
  // Cleared first so that an id from an earlier dialog cannot be taken for a new one.
  g_itemid_itemcolorlist = g_itemid_itemshapelist = g_itemid_itemrunaroundlist = -1;
  g_itemid_itemframestylelist = g_itemid_itemframecolorlist = -1;
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_itemcolorlist, listflags::kPopup, int32_t{0});
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_itemshapelist, listflags::kFlag4, int32_t{0});
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_itemrunaroundlist, listflags::kFlag4, int32_t{0});
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_itemframestylelist, listflags::kPopup, int32_t{0});
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_itemframecolorlist, listflags::kPopup, int32_t{0});
  for (int32_t icon : {kShapeIcon, 20, 21, 26, 28, kArrowUp, kArrowDown}) {
    XTCall<xtxdctlssi::DeclareSSI>(icon, kIconItem, int32_t{0}, int32_t{0});
  }
  for (int32_t divider : {16, 17, 18, 19, 25}) {
    XTCall<xtxdctlssi::DeclareSSI>(divider, kDividerItem, int32_t{0}, int32_t{0});
  }
  for (int32_t button : {kContentText, kContentPicture, kContentNone, kSuppress}) {
    XTCall<xtxdctlpcb::DeclarePCB>(button, int32_t{0}, kButtonProc, int32_t{0});
  }
  const struct {
    int32_t item;
    const char* tip;
  } tips[] = {{kBoxColour, "Item Color"},         {kFrameColour, "Frame Color"},    {kShapeIcon, "Shape"},
              {20, "Skew"},                       {21, "Corner Radius"},            {kContentText, "Content: Text"},
              {kContentPicture, "Content: Picture"}, {kContentNone, "Content: None"}, {26, "Runaround"},
              {28, "Frame Style"},                {kSuppress, "Print/Suppress Item Printout"}};
  if constexpr (!kOlderHost) {
    for (const auto& t : tips) SetControlToolTip(t.item, t.tip);
  }
}

// Describes the pane's edit fields to the shared field code. The array positions pair up, so
// items[i], steps[i] and rects[i] must belong to the same field, and count must match both lists.
// A hundredth of fixed::kOne steps a shade by one percent.
void InitFieldTable() {
  FieldTable& t = G_CURSTATE.fieldTables[pane::kItem];
  const int32_t items[] = {kSkew, kCorner, kBoxShade, kFrameWidth, kFrameShade};
  const Fixed steps[] = {fixed::kOne, fixed::kOne, fixed::kOne / 100, fixed::kOne, fixed::kOne / 100};
  t.count = 5;
  for (int i = 0; i < 5; ++i) {
    t.items[i] = items[i];
    t.steps[i] = steps[i];
    XTCall<xtxdcore::GetItemRect>(items[i], &t.rects[i]);
  }
  t.upArrow = kArrowUp;
  t.downArrow = kArrowDown;
  SetOneSSIItemPictureMetalist(kArrowUp, 26970);
  SetOneSSIItemPictureMetalist(kArrowDown, 26971);
  Hide1Control(kArrowUp);
  Hide1Control(kArrowDown);
  if constexpr (build::kHost6) ContractTextEditFields(pane::kItem);
}

// Sets all three buttons together so that an earlier choice does not stay set beside the new one.
// The values are 1 for the chosen kind, 0 for the others, and 2 in all three when hilited cells
// differ.
void ShowContentButtons(int16_t text, int16_t picture, int16_t none) {
  XTCall<xtxdctlpcb::SetPCBValue>(kContentText, text);
  XTCall<xtxdctlpcb::SetPCBValue>(kContentPicture, picture);
  XTCall<xtxdctlpcb::SetPCBValue>(kContentNone, none);
}

void ShowContent(int16_t code) {
  switch (code) {
    case context::kTextPathContent:
    case context::kTextBoxContent:
    case context::kTextPathItem:
    case context::kTextBoxItem:
    case context::kTableText:
    case context::kCellsAllText:
      ShowContentButtons(1, 0, 0);
      return;
    case context::kPictureContent:
    case context::kPictureItem:
    case context::kTablePicture:
    case context::kCellsAllPicture:
      ShowContentButtons(0, 1, 0);
      return;
    case context::kLine:
    case context::kOtherBox:
    case context::kTableOther:
      ShowContentButtons(0, 0, 1);
      return;
    case context::kCellsMixed:
      // The context code alone does not tell cells that all have no content from cells whose kinds
      // differ, so this is asked separately.
      if (AreHilitedCellAllNoneContent() != 0) {
        ShowContentButtons(0, 0, 1);
      } else {
        ShowContentButtons(2, 2, 2);
      }
      return;
    default:
      return;
  }
}

// The host's runaround words: the host-9 vocabulary's index, and the number of the older hosts' string 500.
struct RunaroundWord {
  int16_t host9, older;
};
constexpr RunaroundWord kWordNone{7, 64}, kWordItem{10, 436}, kWordRunaround{11, 450}, kWordSameAsClip{12, 451},
    kWordManual{13, 449};
constexpr int16_t kOlderHostWords = 500;

void GetRunaroundWord(Str255& out, RunaroundWord word) {
  if constexpr (kOlderHost) {
    GetQuarkString(out, word.older, kOlderHostWords);
  } else {
    GetQuarkString(out, word.host9);
  }
}

// The type byte is the index into kShown, so the order of the nine rows is fixed by the values in
// the record. Types 0 and 1 have popup rows 2 and 3; the rest have -1 and only show their name. A
// type above 8 leaves the former display in place.
void ShowRunaround(uint8_t type) {
  static const struct {
    const RunaroundWord* word;  // the host's word, or null for the literal
    const char* text;
    int32_t style, row;
  } kShown[9] = {{&kWordNone, nullptr, metastyle::kFieldSpecial, 2},      {&kWordItem, nullptr, metastyle::kFieldValue, 3},
                 {nullptr, "Picture Bounds", metastyle::kFieldValue, -1}, {nullptr, "Embedded Path", metastyle::kFieldValue, -1},
                 {nullptr, "Alpha Channel", metastyle::kFieldValue, -1},  {nullptr, "Non-White Areas", metastyle::kFieldValue, -1},
                 {&kWordManual, nullptr, metastyle::kFieldValue, -1},     {&kWordSameAsClip, nullptr, metastyle::kFieldValue, -1},
                 {nullptr, "Auto Image", metastyle::kFieldValue, -1}};
  if (type > 8) return;
  Str255 text;
  pstr::Clear(text);
  if (kShown[type].word != nullptr) {
    GetRunaroundWord(text, *kShown[type].word);
  } else {
    pstr::Assign(text, kShown[type].text);
  }
  SetOneMetalistTextField(kRunaround, text, kShown[type].style);
  // The old check is cleared first, so a type without a popup row ends with none checked.
  XTCall<xtxdctllst::CheckRow>(g_itemid_itemrunaroundlist, listrow::kNone);
  if (kShown[type].row >= 0) XTCall<xtxdctllst::CheckRow>(g_itemid_itemrunaroundlist, kShown[type].row);
}

XTAssetSet ProjectAssets() {
  int32_t project = 0;
  XTCall<xtproject::GetCurProjectID>(&project);
  return XTCall<xtxas::GetProjectAssetSet>(project);
}

// Shows the dash's name and remembers its index in frameDash, which HandleItemHit passes on when
// it fills the popup. Only kind 0 is looked up as a dash; other kinds show an empty name and store
// -1.
void ShowFrameStyle(uint8_t kind, int16_t index) {
  Str255 name;
  pstr::Clear(name);
  if (kind != 0) {
    G_CURSTATE.frameDash = -1;
    SetOneMetalistTextField(kFrameStyle, name, metastyle::kFieldValue);
    return;
  }
  QXStringRef s = nullptr;
  XTCall<xtxas::GetDashName>(ProjectAssets(), assetkind::kDashes, int32_t{index}, &s);
  if (s != nullptr) {
    GetLocalStringFromQXStringRef(s, name);
    XTCall<qxstring::Release>(s);
  }
  SetOneMetalistTextField(kFrameStyle, name, metastyle::kFieldValue);
  G_CURSTATE.frameDash = index;
}

void ShowSuppress(uint16_t flags) {
  const uint8_t suppressed = (flags & kSuppressBit) != 0 ? 1 : 0;
  // The icon is set only when the state changes, so itemSuppressShown must match what is on
  // screen. ApplyItemChange also toggles from this value.
  if (suppressed == G_DOCSTATUS.itemSuppressShown) return;
  G_DOCSTATUS.itemSuppressShown = suppressed;
  SetOnePCBItemIconMetalist(kSuppress, suppressed != 0 ? kSuppressedIcon : kPrintsIcon);
}

// Calls `visit` with each hilited cell of the table in G_DOCSTATUS; the list is trusted as far as its block holds ids.
template <class Visit>
void ForEachHilitedCell(Visit visit) {
  XTHandle cells = XTCall<xtmemory::NewHandle>(int32_t{0});
  if (cells == nullptr) return;
  int16_t count = 0;
  if (XTCall<tablext32::GetHilitedCells>(G_DOCSTATUS.tableBox, &count, cells) == 0) {
    const int32_t held = XTCall<xtmemory::GetHandleSize>(cells) / static_cast<int32_t>(sizeof(int32_t));
    // The count is limited to what the block really holds: a count of 5 with 12 bytes gives 3
    // visits, and a negative count gives none.
    const int32_t n = count < 0 ? 0 : (count < held ? count : held);
    for (int32_t i = 0; i < n; ++i) {
      // The data address is fetched anew for each cell, because visit calls the host and a
      // handle's block may move between calls.
      const uint8_t* ids = XTCall<xtmemory::HandleData>(cells);
      if (ids == nullptr) break;
      visit(byterec::Load<int32_t>(ids, static_cast<std::size_t>(i) * sizeof(int32_t)));
    }
  }
  XTCall<xtmemory::DisposeHandle>(cells);
}

// Fills the controls from one copy of the box record, which must be disposed at the end. Without a
// record the old values stay.
void ShowValues(int16_t code) {
  const boxid box{G_DOCSTATUS.box};
  BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
  if (record == nullptr) return;
  BoxView v(*record, L());
  SetOneFixedField(kSkew, v.fixedAt(L().itemSkew), kUnitDegrees);
  // The record keeps twice the radius that the pane shows: 12 points in the record appear as 6,
  // and ApplyItemChange doubles the value on the way back.
  SetOneFixedField(kCorner, v.fixedAt(L().cornerValue) / 2, kUnitPoints);
  int16_t colour = 0;
  Fixed shade = 0;
  // Three sources feed the same two controls: the hilited cells together, the frame of a line or
  // text path, or the item's background. For the last two a flag bit decides that None is shown,
  // whatever colour value the record holds.
  if (HilitedCellsCode(code)) {
    GetSelectedCellsColorAndShade(&colour, &shade);
  } else if (LineLike(code)) {
    colour = (v.byteAt(L().frameFlags) & kFrameNoColourBit) != 0 ? colourid::kNone : v.int16At(L().frameColour);
    shade = v.fixedAt(L().frameShade);
  } else {
    colour = (v.itemFlags() & kNoBackgroundBit) != 0 ? colourid::kNone : v.int16At(L().backgroundColour);
    shade = v.fixedAt(L().backgroundShade);
  }
  G_CURSTATE.boxColor = colour;
  SetOneColorField(kBoxColour, colour);
  SetOneFixedField(kBoxShade, shade, kUnitPercent);
  const int32_t row = ShapeRow(v.shape());
  if (row >= 0) {
    XTCall<xtxdctllst::CheckRow>(g_itemid_itemshapelist, row);
    SetOneSSIItemIconMetalist(kShapeIcon, kShapeIcons + row);
  }
  ShowContent(code);
  ShowRunaround(v.byteAt(L().runaround));
  ShowSuppress(v.itemFlags());
  ShowFrameStyle(v.byteAt(L().frameKind), v.int16At(L().frameDash));
  G_CURSTATE.frameColor = v.int16At(L().frameColour);
  SetOneColorField(kFrameColour, G_CURSTATE.frameColor);
  SetOneFixedField(kFrameShade, v.fixedAt(L().frameShade), kUnitPercent);
  SetOneFixedField(kFrameWidth, v.fixedAt(L().frameWidth), kUnitFrame);
  XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
}

// Whether the colour the pane shows for the selection is "None", read from the record as ShowValues reads it.
bool ShowsNoColour(int16_t code) {
  // Takes its own copy, since UpdateItemTab settles the control states before ShowValues runs. A
  // failed copy counts as having a colour, so the shade field stays enabled.
  BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, boxid{G_DOCSTATUS.box}, int32_t{0});
  if (record == nullptr) return false;
  BoxView v(*record, L());
  const bool none = LineLike(code) ? (v.byteAt(L().frameFlags) & kFrameNoColourBit) != 0
                                   : (v.itemFlags() & kNoBackgroundBit) != 0;
  XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
  return none;
}

uint8_t ShapeOfSelection() {
  BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, boxid{G_DOCSTATUS.box}, int32_t{0});
  if (record == nullptr) return 0;
  const uint8_t shape = BoxView(*record, L()).shape();
  XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
  return shape;
}

// Gives controls 1 to 15, 20 to 24 and 26 to 28 a state, each in just one of the steps, so none
// keeps the state of a former selection. Lines lose the separate frame controls, as their colour
// and shade controls already act on the frame.
void EnableForItem(int16_t code) {
  SetStates({3, 4, 6, 7, 8, 9, 22, 24, 26, 27}, itemstate::kEnabled);
  if (LineLike(code)) {
    SetStates({10, 12, 13, 15}, itemstate::kHidden);
    SetStates({11, 14, 23, 28}, itemstate::kDisabled);
  } else {
    SetStates({10, 11, 12, 13, 14, 15, 23, 28}, itemstate::kEnabled);
  }
  // With None there is no shade to set, so the field is hidden.
  XTCall<xtxdcore::SetItemState>(kBoxShade, ShowsNoColour(code) ? itemstate::kHidden : itemstate::kEnabled);
  switch (ShapeOfSelection()) {
    case boxshape::kBezierLine:  // a curve has no corners to round, as the freehand line
    case boxshape::kFreehandLine:
    case boxshape::kOval:
    case boxshape::kBezierBox:
    case boxshape::kFreehandBox:
      SetStates({kSkew, 20}, itemstate::kEnabled);
      XTCall<xtxdcore::SetItemState>(21, itemstate::kDisabled);
      XTCall<xtxdcore::SetItemState>(kCorner, itemstate::kHidden);
      break;
    case boxshape::kOrthogonalLine:
    case boxshape::kStraightLine:
      SetStates({kSkew, kCorner}, itemstate::kHidden);
      SetStates({20, 21}, itemstate::kDisabled);
      break;
    default:
      SetStates({kSkew, kCorner, 20, 21}, itemstate::kEnabled);
      break;
  }
}

// Covers the same controls as EnableForItem. Fields and texts that show a value are hidden, while
// the popup anchors and content buttons stay in place, disabled.
void ShowNothing() {
  SetStates({1, 2, 3, 5, 6, 8, 10, 12, 13, 15}, itemstate::kHidden);
  SetStates({4, 7, 9, 11, 14, 20, 21, 22, 23, 24, 26, 27, 28}, itemstate::kDisabled);
}

void StoreAndReport(BOX* record, boxid box) {
  const XTResult r = XTCall<xtxtbox::StoreBox>(record, box, int32_t{0}, int16_t{1});
  XTCall<xterror::ReportResult>(static_cast<int16_t>(r));
}

// The items in front of the box in its spread wrap anew around it.
void RewrapItemsAbove(boxid box) {
  pagenumdata page{};
  XTCall<xtxtbox::GetBoxPage>(box, int32_t{0}, &page);
  const int16_t spread = page.spread;
  // A box that is already the last of its spread has nothing in front of it to wrap. Otherwise the
  // walk goes forward until the next id is 0 or less.
  if (XTCall<xtbox::LastBoxOfSpread>(static_cast<XTSpreadHandle>(nullptr), spread) == box) return;
  for (boxid item = XTCall<xtbox::NextBoxInSpread>(box, int32_t{1}); item > 0;
       item = XTCall<xtbox::NextBoxInSpread>(item, int32_t{1})) {
    XTCall<xtbox::RewrapItem>(item, kRewrapKind, int32_t{1});
  }
}

// Each cell has a record of its own, copied, edited, stored and disposed in turn. None is kept
// here as the colour value itself, without the flag bit an item uses, and
// GetSelectedCellsColorAndShade reads it back the same way.
void ApplyToCells(int32_t item, Fixed value) {
  ForEachHilitedCell([&](int32_t cell) {
    BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, boxid{cell}, int32_t{0});
    if (record == nullptr) return;
    BoxView v(*record, L());
    if (item == kBoxShade) v.setFixedAt(L().backgroundShade, value);
    if (item == kBoxColour) v.setInt16At(L().backgroundColour, static_cast<int16_t>(value));
    XTCall<xtxtbox::StoreBox>(record, boxid{cell}, int32_t{0}, int16_t{1});
    XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
  });
}

// Changes one flag and keeps the rest: clearing 0x0010 in 0x0011 leaves 0x0001.
void SetBit(BoxView& v, bool on, uint16_t bit) {
  const uint16_t f = v.itemFlags();
  v.setItemFlags(on ? static_cast<uint16_t>(f | bit) : static_cast<uint16_t>(f & ~bit));
}

void SetFrameNoColour(BoxView& v, bool on) {
  const uint8_t f = v.byteAt(L().frameFlags);
  v.setByteAt(L().frameFlags, on ? static_cast<uint8_t>(f | kFrameNoColourBit)
                                 : static_cast<uint8_t>(f & ~kFrameNoColourBit));
}

// Every path of ApplyItemChange past its mixed-value check ends here, even when no record could be
// copied. The status call comes before the palette update, because the pane refills from
// G_DOCSTATUS.
void Refresh() {
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
  GetDocStatus();
  UpdatePalette();
}

void HandleItemHit(xdwapparamrec* p) {
  const int32_t item = p->item;
  // Popup choices arrive under the list's id, not the anchor's. For the shape list the row number
  // itself is the value, a plain integer carried in the Fixed argument.
  if (p->eventKind == wapevent::kListRowChosen) {
    if (item == g_itemid_itemcolorlist || item == g_itemid_itemframecolorlist) {
      HandleColorPopUpSelection(item, p->row);
    } else if (item == g_itemid_itemshapelist) {
      Str255 empty;
      pstr::Clear(empty);
      ApplyItemChange(kShapeIcon, empty, p->row);
    } else if (item == g_itemid_itemrunaroundlist) {
      HandleRunaroundPopUpAction(p->row);
    } else if (item == g_itemid_itemframestylelist) {
      HandleDashStylePopUpSelection(item, p->row);
    }
    return;
  }
  switch (item) {
    case kSkew:
    case kCorner:
    case kBoxShade:
    case kFrameWidth:
    case kFrameShade:
      HandleRawKeyInTextField(p);
      return;
    case kBoxColourAnchor:
    case kShapeAnchor:
    case kRunaroundAnchor:
    case kFrameStyleAnchor:
    case kFrameColourAnchor: {
      if (p->eventKind != wapevent::kMouseDown) return;
      RemoveAnyFieldFocus();
      // The shape list is the default, taken for kShapeAnchor. The colour and dash lists are
      // loaded again at each opening with the current value; the shape and runaround lists keep
      // the rows they got on the init message.
      XDListID list = g_itemid_itemshapelist;
      if (item == kBoxColourAnchor) {
        list = g_itemid_itemcolorlist;
        LoadColorListToPopUp(list, 1, G_CURSTATE.boxColor);
      } else if (item == kFrameColourAnchor) {
        list = g_itemid_itemframecolorlist;
        LoadColorListToPopUp(list, 0, G_CURSTATE.frameColor);
      } else if (item == kRunaroundAnchor) {
        list = g_itemid_itemrunaroundlist;
      } else if (item == kFrameStyleAnchor) {
        list = g_itemid_itemframestylelist;
        LoadDashStyleListToPopUp(list, G_CURSTATE.frameDash);
      }
      DisplayDynamicPopUp(list, item);
      return;
    }
    case kContentText:
    case kContentPicture:
    case kContentNone:
    case kSuppress: {
      RemoveAnyFieldFocus();
      Str255 empty;
      pstr::Clear(empty);
      ApplyItemChange(item, empty, 0);
      return;
    }
    case kArrowUp:
    case kArrowDown:
      HandleClickOnArrow(item == kArrowUp ? 1 : 0);
      return;
    default:
      return;
  }
}

}  // namespace

// Row r shows icon 26400 + r, and other code counts on that order: ShapeRow gives the row to
// check, and ApplyItemChange adds the chosen row to kShapeCommandBase.
void LoadShapePopUpList(XDListID list) {
  MyEmptyPopUp(list);
  Str255 space;
  pstr::Assign(space, " ");
  for (int32_t r = 0; r < 9; ++r) {
    XDMetaList rowList = nullptr;
    // The display list is created before the row, so a failure here leaves a shorter list but no
    // row without content.
    if (XTCall<xtxmetalist::NewMetaList>(&rowList) != 0 || rowList == nullptr) return;
    int32_t row = -1;
    XTCall<xtxdctllst::AddRow>(list, listrow::kAtEnd, &row);
    XTCall<xtxmetalist::AddIconElement>(rowList, kMetaListGroup, int32_t{0}, kShapeIcons + r);
    xml_inserttext(rowList, kMetaListGroup, int32_t{2}, metastyle::kValueRow, 0, space);
    XTCall<xtxdctllst::SetRowDisplayList>(list, row, rowList);
  }
}

// The rows are 0 for the dialog command, 1 for the separator, 2 for None and 3 for Item.
// ShowRunaround and HandleRunaroundPopUpAction use these numbers, so a change of order here must
// be made there too.
void LoadRunaroundPopUpList(XDListID list) {
  MyEmptyPopUp(list);
  Str255 text;
  pstr::Clear(text);
  GetRunaroundWord(text, kWordRunaround);
  pstr::Append(text, "...");
  AddRowWithStringToList(list, text, metastyle::kCommandRow);
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  pstr::Clear(text);
  GetRunaroundWord(text, kWordNone);
  AddRowWithStringToList(list, text, metastyle::kNoneRow);
  pstr::Clear(text);
  GetRunaroundWord(text, kWordItem);
  AddRowWithStringToList(list, text, metastyle::kValueRow);
}

// The first readable cell sets both results and each later one is compared with them: colours 3,
// 3, 5 end as kMixed. Colour and shade become mixed independently. Without a readable cell the
// results stay untouched, so the caller must set them beforehand, as ShowValues does with 0.
void GetSelectedCellsColorAndShade(int16_t* colour, Fixed* shade) {
  bool first = true;
  ForEachHilitedCell([&](int32_t cell) {
    BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, boxid{cell}, int32_t{0});
    if (record == nullptr) return;
    BoxView v(*record, L());
    const int16_t c = v.int16At(L().backgroundColour);
    const Fixed s = v.fixedAt(L().backgroundShade);
    if (first) {
      *colour = c;
      *shade = s;
      first = false;
    } else {
      if (c != *colour) *colour = colourid::kMixed;
      if (s != *shade) *shade = kMixedFieldValue;
    }
    XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
  });
}

// Settles which controls are usable, then loads their values. The first group of contexts stops
// after ShowNothing, so no box record is read for them.
void UpdateItemTab() {
  const int16_t code = G_DOCSTATUS.context;
  switch (code) {
    case context::kNoDocument:
    case context::kNoBox:
    case context::kSeveralItems:
    case context::kTableAsItem:
    case context::kTableFlag3:
      ShowNothing();
      return;
    case context::kWebForm: {
      // Web forms start from the empty state, and only kinds 5, 6 and 9 get controls back: the
      // background colour and shade, and for 9 the frame controls as well. Other kinds return
      // without loading values.
      ShowNothing();
      const int16_t kind = G_DOCSTATUS.webFormKind;
      if (kind == 5 || kind == 6) SetStates({3, 4, 5}, itemstate::kEnabled);
      if (kind == 9) SetStates({3, 4, 5, 10, 11, 12, 13, 14, 15, 28}, itemstate::kEnabled);
      if (kind != 5 && kind != 6 && kind != 9) return;
      break;
    }
    case context::kTableText:
    case context::kTablePicture:
    case context::kTableOther:
    case context::kCellsAllText:
    case context::kCellsAllPicture:
    case context::kCellsMixed:
      SetStates({1, 2, 6, 8, 10, 12, 13, 15}, itemstate::kHidden);
      SetStates({7, 9, 11, 14, 20, 21, 26, 27, 28}, itemstate::kDisabled);
      SetStates({3, 4, 5, 22, 23, 24}, itemstate::kEnabled);
      break;
    default:
      EnableForItem(code);
      break;
  }
  // Comes after the switch because it takes back what EnableForItem may have enabled: outside
  // print documents skew, corner radius and the printout button are not offered.
  if (!IsPrintDoc()) {
    SetStates({kSkew, kCorner}, itemstate::kHidden);
    SetStates({20, 21, kSuppress}, itemstate::kDisabled);
  }
  ShowValues(code);
}

// Edits a fresh copy of the record, stores it, and only then runs a shape command or rewraps other
// items. Depending on item, value holds a Fixed number, a colour id, a popup row, a runaround type
// or a dash index.
void ApplyItemChange(int32_t item, const Str255&, Fixed value) {
  const int16_t code = G_DOCSTATUS.context;
  // A field that shows mixed and was left as it was changes nothing.
  const bool field = item == kSkew || item == kCorner || item == kBoxShade || item == kFrameWidth || item == kFrameShade;
  if (field && value == kMixedFieldValue) return;
  if (HilitedCellsCode(code)) {
    if (item == kContentText) PerformMenuAction(kContentMenu, kContentTextCommand);
    if (item == kContentPicture) PerformMenuAction(kContentMenu, kContentPictureCommand);
    if (item == kContentNone) PerformMenuAction(kContentMenu, kContentNoneCommand);
    if (item != kContentText && item != kContentPicture && item != kContentNone) ApplyToCells(item, value);
    Refresh();
    return;
  }
  const boxid box{G_DOCSTATUS.box};
  XTCall<xtbox::PrepareBox>(box);
  BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
  if (record == nullptr) {
    Refresh();
    return;
  }
  BoxView v(*record, L());
  bool store = true;
  int32_t shapeCommand = -1;
  switch (item) {
    case kSkew:
      v.setFixedAt(L().itemSkew, value);
      break;
    case kCorner:
      // Stored doubled, so a radius of 6 is written as 12. A nonzero radius turns a plain
      // rectangle into the rounded kind and sets its dash to 0; a radius of 0 sets the plain
      // rectangle kind.
      v.setFixedAt(L().cornerValue, FixAdd(value, value));
      if (v.shape() == boxshape::kRectangle && value != 0) {
        v.setShape(boxshape::kRoundedRectangle);
        v.setInt16At(L().frameDash, 0);
      } else if (value == 0) {
        v.setShape(boxshape::kRectangle);
      }
      break;
    case kBoxColour:
      // The None flag is set or cleared with each choice, so picking a real colour after None
      // makes the colour show again.
      if (LineLike(code)) {
        SetFrameNoColour(v, value == colourid::kNone);
        v.setInt16At(L().frameColour, static_cast<int16_t>(value));
      } else {
        SetBit(v, value == colourid::kNone, kNoBackgroundBit);
        v.setInt16At(L().backgroundColour, static_cast<int16_t>(value));
      }
      break;
    case kBoxShade:
      v.setFixedAt(LineLike(code) ? L().frameShade : L().backgroundShade, value);
      break;
    case kShapeIcon:
      // Row 0 stores a corner radius of 0 before its command runs. For the other rows the command
      // alone makes the change and the copy is dropped.
      if (value == 0) {
        v.setFixedAt(L().cornerValue, 0);
      } else {
        store = false;
      }
      // Row 3 gives command number 1504, or 1404 in a host 6 build. The command waits until the
      // copy has been stored, if it is to be, and disposed.
      shapeCommand = kShapeCommandBase + value;
      break;
    case kRunaround:
      v.setByteAt(L().runaround, static_cast<uint8_t>(value));
      break;
    case kFrameStyle:
      v.setInt16At(L().frameDash, static_cast<int16_t>(value));
      // Kind 0 is the one ShowFrameStyle looks up by dash index, so the chosen dash shows by name
      // after the refresh.
      v.setByteAt(L().frameKind, 0);
      break;
    case kFrameWidth:
      v.setFixedAt(L().frameWidth, value);
      break;
    case kFrameColour:
      v.setInt16At(L().frameColour, static_cast<int16_t>(value));
      break;
    case kFrameShade:
      v.setFixedAt(L().frameShade, value);
      break;
    case kContentText:
    case kContentPicture:
    case kContentNone:
      PerformMenuAction(kContentMenu, item == kContentText      ? kContentTextCommand
                                      : item == kContentPicture ? kContentPictureCommand
                                                                : kContentNoneCommand);
      // The command acts on the item itself, and storing the copy taken before it would put the
      // old state back.
      store = false;
      break;
    case kSuppress:
      // Turns the bit to the opposite of what the pane shows: shown as 1 it is cleared, otherwise
      // it is set.
      SetBit(v, G_DOCSTATUS.itemSuppressShown != 1, kSuppressBit);
      break;
    default:
      break;
  }
  if (store) StoreAndReport(record, box);
  XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
  if (shapeCommand >= 0) XTCall<xtapplication::RunMenuCommand>(shapeCommand);
  // Must follow the store, so that the items in front wrap around the new setting.
  if (item == kRunaround) RewrapItemsAbove(box);
  Refresh();
}

// Row 2 writes type 0 and row 3 writes type 1, the indexes ShowRunaround uses for None and Item.
// Row 1, the separator, does nothing.
void HandleRunaroundPopUpAction(int32_t row) {
  Str255 empty;
  pstr::Clear(empty);
  if (row == 0) PerformMenuAction(5, 503);
  if (row == 2) ApplyItemChange(kRunaround, empty, 0);
  if (row == 3) ApplyItemChange(kRunaround, empty, 1);
}

// The popup is shared, so paneIndex tells which pane receives the choice. Row 2 is dash 0, so row
// 5 applies dash 3.
void HandleDashStylePopUpSelection(XDListID, int32_t row) {
  if (row == 0) {
    PerformMenuAction(3, 218);
    return;
  }
  Str255 empty;
  pstr::Clear(empty);
  if (G_CURSTATE.paneIndex == pane::kRules) ApplyRulesChange(10, empty, row - 2);
  if (G_CURSTATE.paneIndex == pane::kItem) ApplyItemChange(kFrameStyle, empty, row - 2);
}

int32_t Wap_Item(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kDeclare:
      Declare();
      p->result = 1;
      return 0;
    case wapmsg::kInit:
      SetControlStyleWithOSCalls();
      LoadShapePopUpList(g_itemid_itemshapelist);
      LoadRunaroundPopUpList(g_itemid_itemrunaroundlist);
      InitFieldTable();
      // A new dialog shows its resource's printout icon, whatever an earlier one showed.
      G_DOCSTATUS.itemSuppressShown = 0;
      p->result = 1;
      return 0;
    case wapmsg::kItemHit:
      HandleItemHit(p);
      G_CURSTATE.suppressCount = 2;
      return 0;
    default:
      // The shared field code gets the message first, then the shared pane code; result becomes 0
      // when neither takes it.
      if (HandleFieldMessage(p)) return 0;
      if (!HandlePaneMessage(p, pane::kItem)) p->result = 0;
      return 0;
  }
}
