/*
 * Reads, steps and applies the values of a pane's edit fields. A value taken when a field gains
 * focus is kept for undo and revert; when focus leaves, the field is read again and passed to the
 * shown pane's apply function. The idle routine hit-tests the mouse against the pane's field table
 * and places two arrows beside the hovered field, and a click on one steps that field until the
 * button is released. All of this shares G_CURSTATE, so a pane's table must be initialised before
 * its arrows can work.
 */
#include "classic/src/tk5.0_fields.h"

#include <algorithm>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_pane_item.h"
#include "classic/src/tk5.0_pane_itemplus.h"
#include "classic/src/tk5.0_pane_table.h"
#include "classic/src/tk5.0_pane_paragraph.h"
#include "classic/src/tk5.0_pane_rules.h"
#include "classic/src/tk5.0_pane_textplus.h"
#include "classic/src/tk5.0_pane_text.h"
#include "classic/src/tk5.0_preferences.h"
#include "classic/src/tk5.0_tabs.h"
#include "platform/carbon/Events.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/metalists.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/strings.h"
#include "sdk/calls/system.h"
#include "sdk/classic_event.h"
#include "sdk/glue/xtglue.h"

namespace {

constexpr uint16_t kShiftKey = 56;
constexpr uint16_t kOptionKey = 58;
constexpr uint8_t kReturnChar = 13;
constexpr uint8_t kEnterChar = 3;
constexpr uint16_t kAnyModifier = eventmod::kCommand | eventmod::kShift | eventmod::kOption | eventmod::kControl;
constexpr int32_t kUpArrowPicture = 26970, kUpArrowPressed = 26972;
constexpr int32_t kDownArrowPicture = 26971, kDownArrowPressed = 26973;
constexpr int16_t kMouseOffset = 18;

// Bit n of the mask stands for item n, so 0x1270 marks items 4, 5, 6, 9 and 12. The bound must be
// at least the highest marked item, or that item is rejected before its bit is tested.
struct EditFields {
  uint32_t mask;
  int32_t bound;
};

// Per pane: the bit of each editable item and the highest item; a zero mask lists the items below.
constexpr EditFields kEditFields[kPaneCount] = {
    {0x7E6, 10}, {0x2000C01E, 29}, {0x2803030, 25}, {0x1270, 12}, {0, 0},  {0x9026, 15},
    {0x6A800, 18}, {0, 0},         {0x6, 2},        {0, 0},       {0x4, 2}, {0, 0}};

// The key map holds one bit per virtual key, lowest bit first in each byte: key 58 is byte 7, bit
// 2.
bool KeyDown(uint16_t key) {
  platform::carbon::KeyMap keys;
  platform::carbon::GetKeys(keys);
  const auto* bytes = reinterpret_cast<const uint8_t*>(keys);
  return (bytes[key / 8] >> (key % 8) & 1) != 0;
}

// Must list the same panes as the switch in ApplyOf; a pane missing here applies its arrow steps
// but not its typed values.
bool PaneHasApply(int16_t pane) {
  return pane == pane::kText || pane == pane::kTextplus || pane == pane::kItem || pane == pane::kItemplus ||
         pane == pane::kTable || pane == pane::kParagraph || pane == pane::kRules;
}

void ApplyOf(int16_t pane, int32_t item, const Str255& text, Fixed value) {
  // A field that showed mixed and comes back unedited changes nothing.
  if (value == kMixedFieldValue) return;
  switch (pane) {
    case pane::kText:
      ApplyTextChange(item, text, value);
      break;
    case pane::kTextplus:
      ApplyTextplusChange(item, text, value);
      break;
    case pane::kItem:
      ApplyItemChange(item, text, value);
      break;
    case pane::kItemplus:
      ApplyItemPlusChange(item, text, value);
      break;
    case pane::kTable:
      ApplyTableChange(item, text, value);
      break;
    case pane::kParagraph:
      ApplyParagraphChange(item, text, value);
      break;
    case pane::kRules:
      ApplyRulesChange(item, text, value);
      break;
    default:
      break;
  }
}

// The field's text (cut to 255 bytes) and value, from the current dialog. A text that gives no valid value reads as
// mixed, so that a field losing the focus without the host's check applies nothing.
Fixed ReadField(int32_t item, Str255& text) {
  QXStringRef s = nullptr;
  Fixed value = 0;
  uint8_t invalid = 0;
  pstr::Clear(text);
  // A failed or invalid read still goes on to fetch any text, so a caller can get a non-empty text
  // together with the mixed value.
  if (XTCall<xtxdctledt::GetField>(item, &s, &value, &invalid) != 0 || invalid != 0) value = kMixedFieldValue;
  if (s != nullptr) {
    GetLocalStringFromQXStringRef(s, text);
    XTCall<qxstring::Release>(s);
  }
  return value;
}

void SetArrowPicture(int32_t item, int32_t picture) {
  SetOneSSIItemPictureMetalist(item, picture);
  XTCall<xtxddev::DrawItem>(item);
}

// The current box's text selection is a range, not an insertion point.
bool TextSelectionIsARange() {
  XTTextHandle story = nullptr;
  int32_t start = 0, end = 0, length = 0;
  if (XTCall<xtgetsettext::GetSelection>(boxid{G_DOCSTATUS.box}, &story, &start, &end, &length) != 0) return false;
  return start != end;
}

const FieldTable* ShownTable() {
  const int16_t pane = G_CURSTATE.paneIndex;
  if (pane < 0 || pane >= kPaneCount || G_CURSTATE.paneDialog == nullptr) return nullptr;
  return &G_CURSTATE.fieldTables[pane];
}

}  // namespace

bool DialogItemIsEditField(int32_t item) {
  const int16_t pane = G_CURSTATE.paneIndex;
  if (pane < 0 || pane >= kPaneCount || item <= 0) return false;
  const EditFields& f = kEditFields[pane];
  // The limit of 32 keeps the shift below within the width of the mask.
  if (item > f.bound || item >= 32) return false;
  return ((f.mask >> item) & 1) != 0;
}

void HandleFieldGainFocus(xdwapparamrec* p) {
  if (!DialogItemIsEditField(p->item)) return;
  gCursorInPal = 1;
  XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.paneDialog);
  Str255 text;
  G_CURSTATE.focusItem = p->item;
  // The value as it stood before editing; HandleFieldUndoAndRevert writes it back.
  G_CURSTATE.focusValue = ReadField(p->item, text);
  XTCall<xtxdcore::RestoreCurrentDialog>();
  p->result = 1;
}

void HandleFieldLostFocus(xdwapparamrec* p) {
  if (!DialogItemIsEditField(p->item)) return;
  gCursorInPal = 0;
  XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.paneDialog);
  Str255 text;
  const Fixed value = ReadField(p->item, text);
  // The dialog is restored before applying, so the pane's apply function does not run with this
  // one still made current here.
  XTCall<xtxdcore::RestoreCurrentDialog>();
  if (PaneHasApply(G_CURSTATE.paneIndex)) ApplyOf(G_CURSTATE.paneIndex, p->item, text, value);
  p->result = 1;
}

void HandleRawKeyInTextField(xdwapparamrec* p) {
  if (p->eventKind != wapevent::kKeyDown || p->event == nullptr) return;
  const uint8_t c = EventCharacter(*p->event);
  if (c != kReturnChar && c != kEnterChar) return;
  // With the preference on and Shift held, the field is noted so that CheckForRetainFieldFocus can
  // return to it later. Otherwise a modifier, Shift included, leaves the key unhandled.
  if (G_PREFS.shiftReturnKeeps != 0 && KeyDown(kShiftKey)) {
    G_CURSTATE.refocusPending = 1;
    G_CURSTATE.refocusItem = p->item;
  } else if ((p->event->modifiers & kAnyModifier) != 0) {
    return;
  }
  XTCall<xtxdcore::SetFocus>(int32_t{-1}, int32_t{7}, int32_t{0});
  p->result = 1;
}

// Relies on HandleFieldGainFocus having stored the item and value. Both messages restore and
// select the field; undo also makes a further focus call.
void HandleFieldUndoAndRevert(xdwapparamrec* p) {
  XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.paneDialog);
  XTCall<xtxdctledt::SetField>(G_CURSTATE.focusItem, QXStringRef{nullptr}, G_CURSTATE.focusValue);
  SelectField(G_CURSTATE.focusItem);
  if (p->message == wapmsg::kUndo) XTCall<xtxdcore::SetFocus>(int32_t{-1}, int32_t{1}, int32_t{0});
  XTCall<xtxdcore::RestoreCurrentDialog>();
  p->result = 1;
}

bool HandleFieldMessage(xdwapparamrec* p) {
  switch (p->message) {
    case wapmsg::kGainedFocus:
      HandleFieldGainFocus(p);
      return true;
    case wapmsg::kLostFocus:
      HandleFieldLostFocus(p);
      return true;
    case wapmsg::kUndo:
    case wapmsg::kRevert:
      HandleFieldUndoAndRevert(p);
      return true;
    default:
      return false;
  }
}

// The 64-bit sum keeps a step near the ends of the Fixed range from wrapping before the clamp.
// With value 9.5, step 1 and maximum 10, the sum 10.5 becomes 10. The minimum must not exceed the
// maximum, and a mixed value leaves the output untouched.
bool SteppedFieldValue(Fixed value, Fixed step, bool up, Fixed minimum, Fixed maximum, Fixed* out) {
  if (value == kMixedFieldValue) return false;
  const int64_t sum = static_cast<int64_t>(value) + (up ? int64_t{step} : -int64_t{step});
  *out = static_cast<Fixed>(std::clamp<int64_t>(sum, minimum, maximum));
  return true;
}

void ApplyArrowChange(int32_t item, const Str255& text, Fixed value) {
  ApplyOf(G_CURSTATE.paneIndex, item, text, value);
}

// Tracks the mouse button itself and returns only when it is released or the field reads as mixed.
// The field is read again on each pass, so every step starts from what it then holds.
void HandleClickOnArrow(uint8_t up) {
  const FieldTable* table = ShownTable();
  // Arrows hit while no field is hovered belong to no field.
  if (table == nullptr || G_CURSTATE.hoverField < 0 || G_CURSTATE.hoverField >= table->count) return;
  const int16_t field = G_CURSTATE.hoverField;
  const int32_t item = table->items[field];
  const int32_t arrow = up != 0 ? table->upArrow : table->downArrow;
  SetArrowPicture(arrow, up != 0 ? kUpArrowPressed : kDownArrowPressed);
  Str255 empty;
  pstr::Clear(empty);
  int32_t n = 0;
  while (platform::carbon::Button()) {
    // Ticks between steps, shrinking as steps succeed: 10 before the first, 5 before the next
    // nine, 3 for ten more, 1 for ten more, then none.
    const uint32_t wait = n == 0 ? 10 : n < 10 ? 5 : n < 20 ? 3 : n < 30 ? 1 : 0;
    uint32_t ticks = 0;
    if (wait != 0) platform::carbon::Delay(wait, &ticks);
    XTCall<xtcursor::SetHostCursor>(int32_t{0});
    Fixed step = table->steps[field];
    // 0xA0000 is 10.0 in 16.16 fixed point, so Option turns a step of 1 into about 0.1.
    if (KeyDown(kOptionKey)) step = FixDiv(step, 0xA0000);
    XTCall<xtxdcore::HoldDrawing>();
    Str255 text;
    const Fixed value = ReadField(item, text);
    Fixed minimum = kFieldNoMinimum, maximum = kFieldNoMaximum;
    XTCall<xtxdctledt::GetFieldLimits>(item, &minimum, &maximum);
    Fixed next = 0;
    if (!SteppedFieldValue(value, step, up != 0, minimum, maximum, &next)) break;
    // The unclamped result, compared with the clamped one to tell whether a bound cut the step
    // short. Landing exactly on a bound counts as an ordinary step.
    const int64_t wanted = static_cast<int64_t>(value) + (up != 0 ? int64_t{step} : -int64_t{step});
    XTCall<xtxdctledt::SetField>(item, QXStringRef{nullptr}, next);
    XTCall<xtxddev::DrawItem>(item);
    if (wanted != next) {
      // At a bound: the bound is applied again, and the repeat rate does not advance.
      ApplyArrowChange(item, empty, next);
      continue;
    }
    if (XTCall<xtxdcore::HasFocus>(item) != 0) {
      SelectField(item);
    } else {
      XTCall<xtxdcore::SetFocus>(int32_t{-1}, int32_t{1}, int32_t{0});
    }
    ApplyArrowChange(item, empty, next);
    RedrawDialog(G_CURSTATE.paneWindow);
    RedrawDocument();
    ++n;
  }
  SetArrowPicture(arrow, up != 0 ? kUpArrowPicture : kDownArrowPicture);
  RedrawDialog(G_CURSTATE.paneWindow);
}

// Needs the pane's dialog current and a valid pane index. Fields beyond the table's capacity are
// dropped, and the rectangles are captured once, so a field moved later would still be hit-tested
// at its old place.
void InitPaneFieldTable(int16_t pane, std::initializer_list<std::pair<int32_t, Fixed>> fields, int32_t upArrow,
                        int32_t downArrow) {
  FieldTable& t = G_CURSTATE.fieldTables[pane];
  t.count = 0;
  for (const auto& [item, step] : fields) {
    if (t.count == kFieldTableSize) break;
    t.items[t.count] = item;
    t.steps[t.count] = step;
    XTCall<xtxdcore::GetItemRect>(item, &t.rects[t.count]);
    ++t.count;
  }
  t.upArrow = upArrow;
  t.downArrow = downArrow;
  SetOneSSIItemPictureMetalist(upArrow, kUpArrowPicture);
  SetOneSSIItemPictureMetalist(downArrow, kDownArrowPicture);
  Hide1Control(upArrow);
  Hide1Control(downArrow);
}

bool IsMouseOverEditableField(int16_t* field) {
  const FieldTable* table = ShownTable();
  if (table == nullptr) return false;
  platform::carbon::CGrafPtr saved = nullptr;
  platform::carbon::GetPort(&saved);
  // GetMouse answers in the current port's coordinates, so the palette's port is set for the call
  // and the earlier one put back.
  platform::carbon::SetPortWindowPort(G_CURSTATE.paneWindow);
  platform::carbon::Point mouse;
  platform::carbon::GetMouse(&mouse);
  platform::carbon::SetPort(saved);
  const XDPoint at{static_cast<int16_t>(mouse.v - kMouseOffset), mouse.h};
  for (int16_t i = 0; i < table->count && i < kFieldTableSize; ++i) {
    Rect r = table->rects[i];
    r.top = static_cast<int16_t>(r.top + 3);
    r.bottom = static_cast<int16_t>(r.bottom - 2);
    // Widened to take in the arrows, which ShowArrowsAtField places from right - 3. For a right
    // edge of 100 they start at 97 and the hit area runs to 111, so moving onto an arrow keeps its
    // field hovered.
    r.right = static_cast<int16_t>(r.right + 11);
    if (MyPtInRect(at, r)) {
      *field = i;
      return true;
    }
  }
  return false;
}

void ShowArrowsAtField(int16_t field) {
  const FieldTable* table = ShownTable();
  if (table == nullptr || field < 0 || field >= table->count) return;
  const int32_t item = table->items[field];
  XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.paneDialog);
  Str255 text;
  ReadField(item, text);
  int16_t state = 0;
  XTCall<xtxdcore::GetItemState>(item, &state);
  bool show = text[0] != 0 && state != itemstate::kHidden;
  // These three Text pane fields get arrows only while a range of text is selected, not at a
  // caret.
  if (show && G_CURSTATE.paneIndex == pane::kText && (item == 1 || item == 2 || item == 5)) {
    show = TextSelectionIsARange();
  }
  XTCall<xtxdcore::RestoreCurrentDialog>();
  // Declined: the arrows must not stay beside the field hovered before.
  if (!show) {
    HideArrows();
    return;
  }
  XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.paneDialog);
  XTCall<xtxdcore::HoldDrawing>();
  const Rect& r = table->rects[field];
  XTCall<xtxdcore::SetItemState>(table->upArrow, itemstate::kEnabled);
  XTCall<xtxdcore::SetItemState>(table->downArrow, itemstate::kEnabled);
  XTCall<xtxdcore::MoveItem>(table->upArrow, static_cast<int16_t>(r.right - 3), static_cast<int16_t>(r.top + 3),
                             int32_t{1});
  XTCall<xtxdcore::MoveItem>(table->downArrow, static_cast<int16_t>(r.right - 3), static_cast<int16_t>(r.top + 12),
                             int32_t{1});
  RedrawDialog(G_CURSTATE.paneWindow);
  XTCall<xtxdcore::RestoreCurrentDialog>();
  G_CURSTATE.arrowsShown = 1;
}

void CheckForRetainFieldFocus() {
  if (G_CURSTATE.refocusPending == 0 || G_CURSTATE.paneDialog == nullptr) return;
  // Cleared before refocusing, so one Shift-Return brings the focus back once.
  G_CURSTATE.refocusPending = 0;
  XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.paneDialog);
  SelectField(G_CURSTATE.refocusItem);
  XTCall<xtxdcore::RestoreCurrentDialog>();
  XTCall<xtxdcore::GiveItemFocus>(G_CURSTATE.paneDialog, int32_t{4}, G_CURSTATE.refocusItem, int32_t{0}, int32_t{0},
                                  int32_t{0});
  platform::carbon::SetPortWindowPort(G_CURSTATE.paneWindow);
}


void HandleArrowsAtIdle() {
  if (G_PREFS.nudgeArrows == 0) return;
  int16_t field = -1;
  if (IsMouseOverEditableField(&field)) {
    // Arrows are placed only when the hovered field changes, which spares a dialog redraw at every
    // idle call.
    if (field != G_CURSTATE.hoverField) {
      G_CURSTATE.hoverField = field;
      ShowArrowsAtField(field);
    }
  } else if (G_CURSTATE.arrowsShown != 0) {
    HideArrows();
    G_CURSTATE.hoverField = -1;
  }
}

// True tells the caller that a pending tab switch was handled here. The flag is cleared after the
// focus is removed, not before.
bool CheckForTabSwitchingFocus() {
  if (G_CURSTATE.tabSwitchFlag == 0) return false;
  RemoveAnyFieldFocus();
  G_CURSTATE.tabSwitchFlag = 0;
  return true;
}

int32_t RemoveWindowsFieldFocus() { return 0; }
int32_t HandleWindowsFieldRawKey() { return 0; }
int32_t HandleWindowsFieldCookedKey() { return 0; }
