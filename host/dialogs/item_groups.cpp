// The classic dialog items: edit fields (xtxdctledt), buttons and check boxes (xtxdctlbtn), static texts
// (xtxdctltxt), clickable and static pictures (xtxdctlpcb, xtxdctlssi) and tab controls (xtxdctltab).
#include <algorithm>

#include "host/app/host_app.h"
#include "host/dialogs/dialog_groups.h"
#include "host/groups/host_strings.h"
#include "host/groups/measurement_text.h"
#include "sdk/calls/dialog_controls.h"

namespace host::dialogs {

namespace {

// The classic Mac OS paramErr, returned here for a missing item, an item of the wrong kind or an
// unusable argument.
constexpr XTResult kParamErr = -50;


// Gives null both for a missing item and for one of another kind, so each caller needs one test
// before it touches fields that only have meaning for its own kind.
Item* ItemOfKind(int32_t number, std::initializer_list<XDItemKind> kinds) {
  Item* item = CurrentItem(number);
  if (item == nullptr) return nullptr;
  for (XDItemKind k : kinds) {
    if (item->kind == k) return item;
  }
  return nullptr;
}

// Edit fields.

XTResult DeclareEditField(int32_t number, int32_t style, int32_t flags, int32_t unit, Fixed minimum, Fixed maximum,
                          int32_t errorCode) {
  Item* item = DeclareCurrentItem(number, XDItemKind::kEditField);
  if (item == nullptr) return kParamErr;
  // Bit 3 of the style matters later: it makes FieldTextAcceptable ask the dialog's procedure
  // before the host's own check.
  item->style = style;
  item->flags = flags;
  item->unit = unit;
  // The limits are inclusive and serve both FieldTextAcceptable and GetField.
  item->minimum = minimum;
  item->maximum = maximum;
  item->errorCode = errorCode;
  // A field shows nothing until it is given a text or a value.
  if (!item->hasText) item->fixedValue = kMixedFieldValue;
  return 0;
}

// Sets the selection that the next typed character replaces, counted in UTF-16 units. Positions
// outside the text are pulled in rather than refused: with five units, 2 to 99 becomes 2 to 5, and
// 4 to 1 becomes an empty selection at 4.
XTResult SelectFieldText(int32_t number, int32_t start, int32_t end) {
  Item* item = ItemOfKind(number, {XDItemKind::kEditField});
  if (item == nullptr) return kParamErr;
  // The length comes from FieldText, the same text that TypeInField edits, so the positions agree.
  const int32_t length = static_cast<int32_t>(FieldText(*item).size());
  item->selStart = std::clamp(start, 0, length);
  item->selEnd = std::clamp(end, item->selStart, length);
  return 0;
}

// Only stores the limits. A text already in the field is measured against them the next time
// GetField or FieldTextAcceptable reads it.
XTResult SetFieldLimits(int32_t number, Fixed minimum, Fixed maximum) {
  Item* item = ItemOfKind(number, {XDItemKind::kEditField});
  if (item == nullptr) return kParamErr;
  item->minimum = minimum;
  item->maximum = maximum;
  return 0;
}

// The text is not converted: the same characters are parsed under the new unit at the next read.
// The flags are replaced together with the unit, so a caller has to pass both.
XTResult SetFieldUnit(int32_t number, int32_t unit, int32_t flags) {
  Item* item = ItemOfKind(number, {XDItemKind::kEditField});
  if (item == nullptr) return kParamErr;
  item->unit = unit;
  item->flags = flags;
  return 0;
}

// Either output may be null when the caller wants just one limit.
XTResult GetFieldLimits(int32_t number, Fixed* minimum, Fixed* maximum) {
  Item* item = ItemOfKind(number, {XDItemKind::kEditField});
  if (item == nullptr) return kParamErr;
  if (minimum != nullptr) *minimum = item->minimum;
  if (maximum != nullptr) *maximum = item->maximum;
  return 0;
}

XTResult GetFieldUnit(int32_t number, int32_t* unit) {
  Item* item = ItemOfKind(number, {XDItemKind::kEditField});
  if (item == nullptr || unit == nullptr) return kParamErr;
  *unit = item->unit;
  return 0;
}

// Reads the field as text, value and validity flag, each output optional. A text that cannot be
// used is no failure of the call: it still returns 0, and the flag is what tells the caller.
XTResult GetField(int32_t number, QXStringRef* text, Fixed* value, uint8_t* flag) {
  Item* item = ItemOfKind(number, {XDItemKind::kEditField});
  // Cleared before the item is checked, so a failed call leaves no stale string pointer behind.
  if (text != nullptr) *text = nullptr;
  if (item == nullptr) return kParamErr;
  // Without a text the stored value is handed out as it is, without a check against the limits.
  Fixed v = item->fixedValue;
  // An empty field holds no value.
  bool invalid = !item->hasText && item->fixedValue == kMixedFieldValue;
  if (item->hasText) {
    DocumentUnits units;
    // Without a current layout the defaults of DocumentUnits are used.
    if (const model::Layout* layout = HostApp::Current()->model().CurrentLayout()) {
      units.horizontal = layout->horizontal_unit;
      units.vertical = layout->vertical_unit;
    }
    auto parsed = ParseMeasurement(Utf16ToUtf8(item->title), static_cast<int16_t>(item->unit), units);
    // With limits of 0 and 10, a text worth 12 sets the flag and still returns 12; a text that
    // does not parse sets the flag and returns 0. A caller therefore has to look at the flag
    // before it uses the value.
    invalid = !parsed || *parsed < item->minimum || *parsed > item->maximum;
    v = parsed.value_or(0);
  }
  if (value != nullptr) *value = v;
  if (flag != nullptr) *flag = invalid ? 1 : 0;
  if (text != nullptr) *text = MakeHostString(FieldText(*item));
  return 0;
}

// A field shows either a text or a value, and the text wins. A null text switches the field to
// `value`, and kMixedFieldValue with it makes the field empty; with a text, `value` is stored but
// GetField parses the text instead. An empty string still counts as a text.
XTResult SetField(int32_t number, QXStringRef text, Fixed value) {
  Item* item = ItemOfKind(number, {XDItemKind::kEditField});
  if (item == nullptr) return kParamErr;
  item->hasText = text != nullptr;
  item->title = text != nullptr ? text->text : std::u16string();
  item->fixedValue = value;
  return 0;
}

// Buttons and check boxes.

XTResult DeclareButton(int32_t number, int32_t a, int32_t b) {
  Item* item = DeclareCurrentItem(number, XDItemKind::kButton);
  if (item == nullptr) return kParamErr;
  item->declA = a;
  item->declB = b;
  return 0;
}

XTResult DeclareCheckBox(int32_t number, int32_t flags) {
  Item* item = DeclareCurrentItem(number, XDItemKind::kCheckBox);
  if (item == nullptr) return kParamErr;
  item->declA = flags;
  return 0;
}

// The group is kept in the items' declaration values: the first and the last item of the group. The first button
// starts on.
XTResult DeclareRadioGroup(int32_t first, int32_t last, int32_t) {
  // Item numbers start at 1. Equal ends are allowed and make a group of one.
  if (first <= 0 || last < first) return kParamErr;
  for (int32_t number = first; number <= last; ++number) {
    Item* item = DeclareCurrentItem(number, XDItemKind::kRadioButton);
    if (item == nullptr) return kParamErr;
    // Each member carries both ends, so the whole group can be found from whichever button is at
    // hand: for 5 to 7, the items 5, 6 and 7 all hold 5 and 7, and item 5 is on.
    item->declA = first;
    item->declB = last;
    item->setValue(number == first ? 1 : 0);
  }
  return 0;
}

// The kinds that share the value and title calls below. At namespace scope the array behind the
// list lives as long as the program, so it can be passed on freely.
constexpr std::initializer_list<XDItemKind> kButtons = {XDItemKind::kButton, XDItemKind::kCheckBox,
                                                        XDItemKind::kRadioButton};

// The value is narrowed to the 16 bits of the caller's variable.
XTResult GetButtonValue(int32_t number, int16_t* out) {
  Item* item = ItemOfKind(number, kButtons);
  if (item == nullptr || out == nullptr) return kParamErr;
  *out = static_cast<int16_t>(item->currentValue());
  return 0;
}

// Works on the one item named and does not walk a radio group; DeclareRadioGroup likewise sets its
// members one by one.
XTResult SetButtonValue(int32_t number, int16_t value) {
  Item* item = ItemOfKind(number, kButtons);
  if (item == nullptr) return kParamErr;
  item->setValue(value);
  return 0;
}

// A null title is refused and the old one kept, unlike SetField, where null has a meaning of its
// own.
XTResult SetButtonTitle(int32_t number, QXStringRef title) {
  Item* item = ItemOfKind(number, kButtons);
  if (item == nullptr || title == nullptr) return kParamErr;
  item->title = title->text;
  return 0;
}

// The output is cleared first, so it is null after a failure. The caller gets a host string made
// for this call, not the item's own text.
XTResult GetButtonTitle(int32_t number, QXStringRef* out) {
  if (out != nullptr) *out = nullptr;
  Item* item = ItemOfKind(number, kButtons);
  if (item == nullptr || out == nullptr) return kParamErr;
  *out = MakeHostString(item->title);
  return 0;
}

// The title as a length-prefixed string in the host's 8-bit encoding, cut at 255 characters.
XTResult TitleStr255(Item* item, unsigned char* out) {
  // A failed call with a usable buffer leaves a valid empty string in it. The item may be null,
  // since callers pass the result of ItemOfKind straight in.
  if (out != nullptr) out[0] = 0;
  if (item == nullptr || out == nullptr) return kParamErr;
  const std::string bytes = PascalBytes(item->title);
  // The cut at 255 makes the length fit its byte. "OK" becomes 2, 'O', 'K' with no terminator, and
  // the longest title needs a buffer of 256 bytes.
  out[0] = static_cast<unsigned char>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), out + 1);
  return 0;
}

XTResult GetButtonTitleStr255(int32_t number, unsigned char* out) {
  return TitleStr255(ItemOfKind(number, kButtons), out);
}

// Static texts.

XTResult DeclareStaticText(int32_t number, int32_t flags) {
  Item* item = DeclareCurrentItem(number, XDItemKind::kStaticText);
  if (item == nullptr) return kParamErr;
  item->flags = flags;
  return 0;
}

// Gives the item a display list and, with it, the ownership. On success the item holds the list;
// the caller must not go on to free it in either case.
XTResult SetDisplayListOf(std::initializer_list<XDItemKind> kinds, int32_t number, XDMetaList list) {
  Item* item = ItemOfKind(number, kinds);
  if (item == nullptr) {
    // The list was handed over: it is the host's even when the item is wrong.
    TakeMetaList(list);
    return kParamErr;
  }
  // A caller may hand back the pointer it got from GetDisplayListOf. The item owns that list
  // already, so taking it a second time would upset the ownership.
  if (item->display.get() == list) return 0;
  // The item lets go of its former list here, so a pointer to that one, fetched earlier, must no
  // longer be used.
  item->display = TakeMetaList(list);
  return 0;
}

// Lends the list: it still belongs to the item, and the pointer is good only while the item keeps
// that list. An item without a list gives null and still returns 0.
XTResult GetDisplayListOf(std::initializer_list<XDItemKind> kinds, int32_t number, XDMetaList* out) {
  if (out != nullptr) *out = nullptr;
  Item* item = ItemOfKind(number, kinds);
  if (item == nullptr || out == nullptr) return kParamErr;
  *out = item->display.get();
  return 0;
}

XTResult SetTextDisplayList(int32_t n, XDMetaList l) { return SetDisplayListOf({XDItemKind::kStaticText}, n, l); }
XTResult GetTextDisplayList(int32_t n, XDMetaList* l) { return GetDisplayListOf({XDItemKind::kStaticText}, n, l); }

XTResult SetStaticText(int32_t number, QXStringRef text) {
  Item* item = ItemOfKind(number, {XDItemKind::kStaticText});
  if (item == nullptr || text == nullptr) return kParamErr;
  item->title = text->text;
  // The new text takes the place of a display list set earlier; otherwise the item would hold two
  // contents. SetTextDisplayList does not do the reverse: the title stays.
  item->display.reset();
  return 0;
}

// Reads the title only, so text that was set through a display list does not appear here.
XTResult GetStaticTextStr255(int32_t number, unsigned char* out) {
  return TitleStr255(ItemOfKind(number, {XDItemKind::kStaticText}), out);
}

// Clickable and static pictures.

XTResult DeclarePCB(int32_t number, int32_t, int32_t procedure, int32_t) {
  Item* item = DeclareCurrentItem(number, XDItemKind::kPCB);
  if (item == nullptr) return kParamErr;
  // Of the declaration only the procedure value is kept; the two unnamed arguments are not read.
  item->declA = procedure;
  return 0;
}

XTResult SetPCBValue(int32_t number, int16_t value) {
  Item* item = ItemOfKind(number, {XDItemKind::kPCB});
  if (item == nullptr) return kParamErr;
  item->setValue(value);
  return 0;
}

// The last argument of the two picture calls is not read; ownership follows SetDisplayListOf and
// GetDisplayListOf.
XTResult SetPCBDisplayList(int32_t n, XDMetaList l, int32_t) { return SetDisplayListOf({XDItemKind::kPCB}, n, l); }
XTResult GetPCBDisplayList(int32_t n, XDMetaList* l, int32_t) { return GetDisplayListOf({XDItemKind::kPCB}, n, l); }
XTResult GetSSIDisplayList(int32_t n, XDMetaList* l) { return GetDisplayListOf({XDItemKind::kSSI}, n, l); }
XTResult SetSSIDisplayList(int32_t n, XDMetaList l) { return SetDisplayListOf({XDItemKind::kSSI}, n, l); }

XTResult DeclareSSI(int32_t number, int32_t kind, int32_t, int32_t) {
  Item* item = DeclareCurrentItem(number, XDItemKind::kSSI);
  if (item == nullptr) return kParamErr;
  item->declA = kind;
  return 0;
}

// Sliders: the range is kept in the item's limits.

XTResult DeclareSlider(int32_t number, int32_t minimum, int32_t maximum, int32_t style) {
  Item* item = DeclareCurrentItem(number, XDItemKind::kSlider);
  // Equal limits are allowed. SetSliderValue relies on this order, since std::clamp is undefined
  // when the lower bound is above the upper.
  if (item == nullptr || minimum > maximum) return kParamErr;
  item->minimum = minimum;
  item->maximum = maximum;
  item->style = style;
  // A declared slider starts at its lower end, so its value lies within the range from the
  // beginning.
  item->setValue(minimum);
  return 0;
}

// A value outside the range is moved to the nearer end and is no error: with 0 to 100, 150 is
// stored as 100.
XTResult SetSliderValue(int32_t number, int32_t value) {
  Item* item = ItemOfKind(number, {XDItemKind::kSlider});
  if (item == nullptr) return kParamErr;
  item->setValue(std::clamp(value, item->minimum, item->maximum));
  return 0;
}

XTResult GetSliderValue(int32_t number, int32_t* value) {
  Item* item = ItemOfKind(number, {XDItemKind::kSlider});
  if (item == nullptr || value == nullptr) return kParamErr;
  *value = item->currentValue();
  return 0;
}

// Tab controls.

XTResult DeclareTabControl(int32_t number, int32_t) {
  return DeclareCurrentItem(number, XDItemKind::kTabControl) == nullptr ? kParamErr : 0;
}

// The item's kind is not checked here; the dialog manager gets the number as it is, and its result
// goes back to the caller.
XTResult SelectTabPage(int32_t number, int32_t page) {
  Dialog* d = Dialogs().current();
  return d == nullptr ? kParamErr : Dialogs().selectPage(*d, number, page);
}

// `code` names the page's dialog to the manager; the last two arguments are not read.
XTResult AddTabPage(int32_t number, int32_t code, int32_t, int32_t) {
  Dialog* d = Dialogs().current();
  return d == nullptr ? kParamErr : Dialogs().addPage(*d, number, code);
}

// Pages count from 0, so a control with three pages takes 0 to 2, and one without pages refuses
// every number. A refused call does not write `out`.
XTResult IsTabPageShown(int32_t number, int32_t page, uint8_t* out) {
  Item* item = ItemOfKind(number, {XDItemKind::kTabControl});
  if (item == nullptr || out == nullptr || page < 0 || page >= static_cast<int32_t>(item->pages.size())) {
    return kParamErr;
  }
  *out = item->shownPage == page ? 1 : 0;
  return 0;
}

// Uses the same page range as IsTabPageShown, but clears its output first, so a refused page reads
// as null.
XTResult GetTabPageDialog(int32_t number, int32_t page, XDDialog* out) {
  if (out != nullptr) *out = nullptr;
  Item* item = ItemOfKind(number, {XDItemKind::kTabControl});
  if (item == nullptr || out == nullptr || page < 0 || page >= static_cast<int32_t>(item->pages.size())) {
    return kParamErr;
  }
  *out = item->pages[static_cast<std::size_t>(page)];
  return 0;
}

}  // namespace

// The functions above are local to this source, so a call can be reached only through its entry
// here. The template argument names the call and the pointer supplies its implementation; a new
// call needs both.
void RegisterDialogItemCalls(GroupRegistry& groups) {
  groups.implement<xtxdctledt::DeclareEditField>(&DeclareEditField);
  groups.implement<xtxdctledt::SelectFieldText>(&SelectFieldText);
  groups.implement<xtxdctledt::SetFieldLimits>(&SetFieldLimits);
  groups.implement<xtxdctledt::GetFieldLimits>(&GetFieldLimits);
  groups.implement<xtxdctledt::GetFieldUnit>(&GetFieldUnit);
  groups.implement<xtxdctledt::SetFieldUnit>(&SetFieldUnit);
  groups.implement<xtxdctledt::GetField>(&GetField);
  groups.implement<xtxdctledt::SetField>(&SetField);
  groups.implement<xtxdctlbtn::DeclareButton>(&DeclareButton);
  groups.implement<xtxdctlbtn::DeclareCheckBox>(&DeclareCheckBox);
  groups.implement<xtxdctlbtn::DeclareRadioGroup>(&DeclareRadioGroup);
  groups.implement<xtxdctlbtn::GetButtonValue>(&GetButtonValue);
  groups.implement<xtxdctlbtn::SetButtonValue>(&SetButtonValue);
  groups.implement<xtxdctlbtn::SetButtonTitle>(&SetButtonTitle);
  groups.implement<xtxdctlbtn::GetButtonTitle>(&GetButtonTitle);
  groups.implement<xtxdctlbtn::GetButtonTitleStr255>(&GetButtonTitleStr255);
  groups.implement<xtxdctltxt::GetStaticTextStr255>(&GetStaticTextStr255);
  groups.implement<xtxdctltxt::DeclareStaticText>(&DeclareStaticText);
  groups.implement<xtxdctltxt::SetTextDisplayList>(&SetTextDisplayList);
  groups.implement<xtxdctltxt::GetTextDisplayList>(&GetTextDisplayList);
  groups.implement<xtxdctltxt::SetStaticText>(&SetStaticText);
  groups.implement<xtxdctlpcb::DeclarePCB>(&DeclarePCB);
  groups.implement<xtxdctlsdr::DeclareSlider>(&DeclareSlider);
  groups.implement<xtxdctlsdr::SetSliderValue>(&SetSliderValue);
  groups.implement<xtxdctlsdr::GetSliderValue>(&GetSliderValue);
  groups.implement<xtxdctlpcb::SetPCBValue>(&SetPCBValue);
  groups.implement<xtxdctlpcb::SetPCBDisplayList>(&SetPCBDisplayList);
  groups.implement<xtxdctlpcb::GetPCBDisplayList>(&GetPCBDisplayList);
  groups.implement<xtxdctlssi::GetSSIDisplayList>(&GetSSIDisplayList);
  groups.implement<xtxdctlssi::SetSSIDisplayList>(&SetSSIDisplayList);
  groups.implement<xtxdctlssi::DeclareSSI>(&DeclareSSI);
  groups.implement<xtxdctltab::DeclareTabControl>(&DeclareTabControl);
  groups.implement<xtxdctltab::SelectTabPage>(&SelectTabPage);
  groups.implement<xtxdctltab::AddTabPage>(&AddTabPage);
  groups.implement<xtxdctltab::IsTabPageShown>(&IsTabPageShown);
  groups.implement<xtxdctltab::GetTabPageDialog>(&GetTabPageDialog);
}

}  // namespace host::dialogs
