// xtxdcore (classic dialogs: open, close, the current dialog, item state, focus, bounds) and xtxddev (drawing and
// windows).
#include "host/app/host_app.h"
#include "host/dialogs/dialog_groups.h"
#include "host/groups/host_strings.h"
#include "host/groups/measurement_text.h"
#include "sdk/calls/dialogs.h"

namespace host::dialogs {

namespace {

constexpr XTResult kParamErr = -50;

XTResult OpenModelessDialog(int32_t code, const wlocrec* location, XDDialog* out) {
  return Dialogs().openModeless(code, location, out);
}

XTResult RunModalDialog(int32_t code, int32_t openingValue, int32_t) {
  return Dialogs().runModal(code, openingValue);
}

// Pushes on a stack that RestoreCurrentDialog pops, so each successful call needs its own restore.
// Most calls here act on whichever dialog is current at that moment.
XTResult SetCurrentDialog(XDDialog d) { return Dialogs().pushCurrent(d); }

XTResult RestoreCurrentDialog() { return Dialogs().popCurrent(); }

XDDialog GetCurrentDialog() { return Dialogs().current(); }

// Works on the dialog passed in, not the current one, so the handle is checked to be open before
// it is dereferenced.
XTResult GiveItemFocus(XDDialog d, int32_t, int32_t item, int32_t, int32_t, int32_t) {
  if (!Dialogs().isOpen(d)) return kParamErr;
  return Dialogs().giveFocus(*d, item) ? 0 : kParamErr;
}

// Closes from the top level, so when the current dialog lies inside another, the enclosing one is
// what gets closed.
XTResult CloseCurrentDialog(int32_t, int32_t, int32_t) {
  Dialog* d = Dialogs().current();
  if (d == nullptr) return kParamErr;
  Dialogs().close(*d->topLevel());
  return 0;
}

// Drops every hold at once instead of undoing one: after three HoldDrawing calls a single redraw
// leaves the count at 0.
XTResult RedrawDialog() {
  Dialog* d = Dialogs().current();
  if (d == nullptr) return kParamErr;
  d->holds = 0;
  ++d->redraws;
  return 0;
}

XTResult HoldDrawing() {
  Dialog* d = Dialogs().current();
  if (d == nullptr) return kParamErr;
  ++d->holds;
  return 0;
}

XTResult GetDialogBounds(Rect* out) {
  Dialog* d = Dialogs().current();
  if (d == nullptr || out == nullptr) return kParamErr;
  *out = d->topLevel()->bounds;
  return 0;
}

// Sets the bounds of the top-level dialog, the same ones GetDialogBounds reads. Only reversed
// edges are refused; an empty rectangle passes.
XTResult SetDialogBounds(const Rect* r) {
  Dialog* d = Dialogs().current();
  if (d == nullptr || r == nullptr || r->bottom < r->top || r->right < r->left) return kParamErr;
  d->topLevel()->bounds = *r;
  return 0;
}

// A negative item takes the focus away and succeeds even when no dialog is current; any other
// number needs a current dialog.
XTResult SetFocus(int32_t item, int32_t, int32_t) {
  if (item < 0) {
    Dialogs().removeFocus();
    return 0;
  }
  Dialog* d = Dialogs().current();
  if (d == nullptr) return kParamErr;
  return Dialogs().giveFocus(*d, item) ? 0 : kParamErr;
}

// The null test matters: with neither a focused nor a current dialog, both pointers would be null
// and compare equal.
int32_t HasFocus(int32_t item) {
  return Dialogs().focusDialog() != nullptr && Dialogs().focusDialog() == Dialogs().current() &&
                 Dialogs().focusItem() == item
             ? 1
             : 0;
}

XTResult GetItemState(int32_t number, int16_t* out) {
  Item* item = CurrentItem(number);
  if (item == nullptr || out == nullptr) return kParamErr;
  *out = item->state;
  return 0;
}

XTResult SetItemState(int32_t number, int16_t state) {
  Item* item = CurrentItem(number);
  if (item == nullptr) return kParamErr;
  // Checked before anything changes, so a refused state leaves both the item and the focus as they
  // were.
  if (state != itemstate::kHidden && state != itemstate::kDisabled && state != itemstate::kEnabled) return kParamErr;
  // A field that stops taking input loses the focus first.
  if (state != itemstate::kEnabled && Dialogs().focusDialog() == Dialogs().current() &&
      Dialogs().focusItem() == number) {
    Dialogs().removeFocus();
  }
  item->state = state;
  return 0;
}

XTResult GetItemRect(int32_t number, Rect* out) {
  Item* item = CurrentItem(number);
  if (item == nullptr || out == nullptr) return kParamErr;
  *out = item->rect;
  return 0;
}

// Takes the new left edge in h and the new top edge in v, and keeps the size. An item with top 10,
// left 20, bottom 26, right 100 moved to h 50, v 40 gets top 40, left 50, bottom 56, right 130.
XTResult MoveItem(int32_t number, int16_t h, int16_t v, int32_t redraw) {
  Item* item = CurrentItem(number);
  if (item == nullptr) return kParamErr;
  const int32_t height = item->rect.bottom - item->rect.top;
  const int32_t width = item->rect.right - item->rect.left;
  item->rect = Rect{v, h, static_cast<int16_t>(v + height), static_cast<int16_t>(h + width)};
  // The current dialog cannot be null here, because CurrentItem found the item through it. Only a
  // redraw value of exactly 1 counts as a drawing.
  if (redraw == 1) ++Dialogs().current()->drawn[number];
  return 0;
}

XTResult SetItemRect(int32_t number, const Rect* rect, int32_t redraw) {
  Item* item = CurrentItem(number);
  if (item == nullptr || rect == nullptr || rect->bottom < rect->top || rect->right < rect->left) return kParamErr;
  item->rect = *rect;
  if (redraw == 1) ++Dialogs().current()->drawn[number];
  return 0;
}

XTResult SetHelpTag(int32_t number, QXStringRef text) {
  Item* item = CurrentItem(number);
  if (item == nullptr || text == nullptr) return kParamErr;
  item->helpTag = text->text;
  return 0;
}

XTResult SetItemAttribute(int32_t number, int32_t attribute) {
  Item* item = CurrentItem(number);
  if (item == nullptr) return kParamErr;
  item->attribute = attribute;
  return 0;
}

XTResult SetDialogOption(int32_t option, int32_t, int32_t) {
  Dialog* d = Dialogs().current();
  if (d == nullptr) return kParamErr;
  d->option = option;
  return 0;
}

// Drawing is recorded as a count per item number, the same count MoveItem and SetItemRect raise.
// The item has to exist first, so unknown numbers leave no entry.
XTResult DrawItem(int32_t number) {
  Dialog* d = Dialogs().current();
  if (d == nullptr || d->item(number) == nullptr) return kParamErr;
  ++d->drawn[number];
  return 0;
}

XDWindow GetDialogWindow() {
  Dialog* d = Dialogs().current();
  return d == nullptr ? nullptr : Dialogs().windowOf(*d);
}

// Without a host or a current layout the units keep their default values, so fields can still be
// formatted.
DocumentUnits CurrentUnits() {
  DocumentUnits units;
  if (HostApp* app = HostApp::Current()) {
    if (const model::Layout* layout = app->model().CurrentLayout()) {
      units.horizontal = layout->horizontal_unit;
      units.vertical = layout->vertical_unit;
    }
  }
  return units;
}

}  // namespace

// Dereferences the current host without a test, so a HostApp must exist before any dialog call is
// made.
DialogManager& Dialogs() { return DialogsOf(*HostApp::Current()); }

// Null stands for both no current dialog and no such item, which lets the callers answer kParamErr
// for either with one test.
Item* CurrentItem(int32_t number) {
  Dialog* d = Dialogs().current();
  return d == nullptr ? nullptr : d->item(number);
}

// Item numbers start at 1. Only the kind and the declared mark are set here; the declaring call
// fills in its own fields on the returned item, as DeclareFrame does with its title item and
// flags.
Item* DeclareCurrentItem(int32_t number, XDItemKind kind) {
  Dialog* d = Dialogs().current();
  if (d == nullptr || number <= 0) return nullptr;
  Item& item = d->itemOrNew(number);
  item.kind = kind;
  item.declared = true;
  return &item;
}

// The order decides what is shown: text the item holds wins over its value, and a mixed value
// reads as empty before any formatting could turn it into a number.
std::u16string FieldText(const Item& item) {
  if (item.hasText) return item.title;
  if (item.fixedValue == kMixedFieldValue) return {};
  if (auto s = FormatMeasurement(item.fixedValue, static_cast<int16_t>(item.unit), CurrentUnits())) {
    return Utf8ToUtf16(*s);
  }
  // Reached when the unit gives no measurement text. The value is 16.16 fixed point, so 0x18000
  // becomes 98304 / 65536 and reads "1.500000".
  return Utf8ToUtf16(std::to_string(item.fixedValue / 65536.0));
}

// An edit field is settled first, so its text comes from FieldText even if it has a display list;
// for other kinds the list goes before the title.
std::string ItemText(const Item& item) {
  if (item.kind == XDItemKind::kEditField) return Utf16ToUtf8(FieldText(item));
  if (item.display) return MetaListText(item.display.get());
  return Utf16ToUtf8(item.title);
}

void RegisterDialogCoreCalls(GroupRegistry& groups) {
  groups.implement<xtxdcore::OpenModelessDialog>(&OpenModelessDialog);
  groups.implement<xtxdcore::RunModalDialog>(&RunModalDialog);
  groups.implement<xtxdcore::SetCurrentDialog>(&SetCurrentDialog);
  groups.implement<xtxdcore::RestoreCurrentDialog>(&RestoreCurrentDialog);
  groups.implement<xtxdcore::GetCurrentDialog>(&GetCurrentDialog);
  groups.implement<xtxdcore::GiveItemFocus>(&GiveItemFocus);
  groups.implement<xtxdcore::CloseCurrentDialog>(&CloseCurrentDialog);
  groups.implement<xtxdcore::RedrawDialog>(&RedrawDialog);
  groups.implement<xtxdcore::GetDialogBounds>(&GetDialogBounds);
  groups.implement<xtxdcore::SetDialogBounds>(&SetDialogBounds);
  groups.implement<xtxdcore::HoldDrawing>(&HoldDrawing);
  groups.implement<xtxdcore::SetFocus>(&SetFocus);
  groups.implement<xtxdcore::HasFocus>(&HasFocus);
  groups.implement<xtxdcore::GetItemState>(&GetItemState);
  groups.implement<xtxdcore::SetItemState>(&SetItemState);
  groups.implement<xtxdcore::GetItemRect>(&GetItemRect);
  groups.implement<xtxdcore::MoveItem>(&MoveItem);
  groups.implement<xtxdcore::SetItemRect>(&SetItemRect);
  groups.implement<xtxdcore::SetHelpTag>(&SetHelpTag);
  groups.implement<xtxdcore::SetItemAttribute>(&SetItemAttribute);
  groups.implement<xtxdcore::SetDialogOption>(&SetDialogOption);
  groups.implement<xtxddev::DrawItem>(&DrawItem);
  groups.implement<xtxddev::GetDialogWindow>(&GetDialogWindow);
}

}  // namespace host::dialogs
