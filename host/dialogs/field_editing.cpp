/*
 * Plays a person's typing into the one field that holds the focus. TypeInField gives the focus by
 * a click, edits the item's text itself and, after each character, lets SendKey tell the dialog's
 * procedure; the chosen ending then goes through FieldTextAcceptable before a key is pressed or
 * the focus removed. A procedure may move the focus during a send, so the item and the focus are
 * looked up again before they are used. The focus and the current event record are shared state
 * held by the DialogManager.
 */
#include "host/dialogs/field_editing.h"

#include <algorithm>

#include "host/app/host_app.h"
#include "host/dialogs/dialog_groups.h"
#include "host/groups/host_strings.h"
#include "host/groups/measurement_text.h"
#include "platform/Clock.h"
#include "platform/carbon/Events.h"
#include "sdk/classic_event.h"

namespace host::dialogs {

namespace {

constexpr uint16_t kReturnKey = 36;
constexpr uint16_t kEnterKey = 76;
constexpr uint16_t kShiftKey = 56;
constexpr uint8_t kReturnChar = 0x0D;
constexpr uint8_t kEnterChar = 0x03;
constexpr int32_t kAskBeforeCheck = 0x8;

std::string Where(const Dialog& d, int32_t item) { return d.shellName() + ":" + std::to_string(item); }

// One key to the dialog of the focused field, through the host's current event record.
void SendKey(DialogManager& dm, uint16_t virtualKey, uint8_t character, uint16_t modifiers) {
  Dialog* d = dm.focusDialog();
  if (d == nullptr) return;
  EventRecord& rec = dm.currentEvent();
  // Starting from an empty record keeps fields of an earlier event out of this key.
  rec = EventRecord{};
  rec.what = eventkind::kKeyDown;
  // The classic key message holds the character in its low byte and the virtual key in the next:
  // Return gives (36 << 8) | 0x0D = 0x240D.
  rec.message = (static_cast<uint32_t>(virtualKey & 0xFF) << 8) | character;
  // Classic events count time in ticks, sixtieths of a second.
  rec.when = static_cast<uint32_t>(platform::Clock::now() * 60.0);
  rec.modifiers = modifiers;
  xdwapparamrec hit;
  hit.message = wapmsg::kItemHit;
  hit.item = dm.focusItem();
  hit.eventKind = wapevent::kKeyDown;
  hit.event = &rec;
  dm.send(*d, hit);
  // The hit pointed at this same record, so it is cleared only once the send is over; later code
  // then finds no stale key in it.
  dm.currentEvent() = EventRecord{};
}

// The UTF-16 units of one UTF-8 character at `i`, advancing `i`.
std::u16string NextCharacter(const std::string& text, std::size_t& i) {
  // The lead byte gives the length: 0xC3 starts two bytes, 0xE2 three. A stray continuation byte
  // counts as one, so the loop in TypeInField still moves on.
  std::size_t n = 1;
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead >= 0xF0) {
    n = 4;
  } else if (lead >= 0xE0) {
    n = 3;
  } else if (lead >= 0xC0) {
    n = 2;
  }
  // substr stops at the end of a cut-off text, while `i` may pass it; the caller's `<` test ends
  // the loop either way.
  std::string one = text.substr(i, n);
  i += n;
  return Utf8ToUtf16(one);
}

}  // namespace

// With no focused field, or one that holds no text, there is nothing to refuse, and `error` stays
// untouched.
bool FieldTextAcceptable(DialogManager& dm, std::string* error) {
  Dialog* d = dm.focusDialog();
  if (d == nullptr) return true;
  Item* item = d->item(dm.focusItem());
  if (item == nullptr || !item->hasText) return true;
  // A field declared with style bit 3 asks its procedure first (item hit of kind 2): 1 accepts the text as it is,
  // 0 leaves the check to the host.
  if ((item->style & kAskBeforeCheck) != 0) {
    xdwapparamrec ask;
    ask.message = wapmsg::kItemHit;
    ask.item = item->number;
    ask.eventKind = wapevent::kValidate;
    if (dm.send(*d, ask) == 1) return true;
    // The procedure may have moved the focus or closed the dialog while it was asked, so the old
    // pointers are not reused.
    d = dm.focusDialog();
    item = d != nullptr ? d->item(dm.focusItem()) : nullptr;
    if (item == nullptr || !item->hasText) return true;
  }
  DocumentUnits units;
  if (const model::Layout* layout = HostApp::Current()->model().CurrentLayout()) {
    units.horizontal = layout->horizontal_unit;
    units.vertical = layout->vertical_unit;
  }
  const std::string text = Utf16ToUtf8(item->title);
  auto value = ParseMeasurement(text, static_cast<int16_t>(item->unit), units);
  // Both limits are inclusive; a text that does not parse has no value and falls through to the
  // error.
  if (value && *value >= item->minimum && *value <= item->maximum) return true;
  *error = "host error " + std::to_string(item->errorCode) + ": " + Where(*d, item->number) + " cannot take \"" +
           text + "\" (" + (value ? "out of range" : "not a measurement") + ")";
  return false;
}

bool EndFieldEdit(DialogManager& dm, std::string* error) {
  if (dm.focusDialog() == nullptr) return true;
  if (!FieldTextAcceptable(dm, error)) return false;
  dm.removeFocus();
  return true;
}

bool TypeInField(DialogManager& dm, Dialog& d, int32_t number, const std::string& text, FieldEnding ending,
                 bool fresh, std::string* error) {
  Item* item = d.item(number);
  if (item == nullptr || item->kind != XDItemKind::kEditField) {
    *error = Where(d, number) + " is no edit field";
    return false;
  }
  // Item numbers repeat between dialogs, so both the dialog and the number must match.
  const bool focused = dm.focusDialog() == &d && dm.focusItem() == number;
  if (!focused) {
    if (!dm.click(d, number, error)) return false;
    // The click may run the dialog's procedure, so the item is fetched again and the focus
    // confirmed.
    item = d.item(number);
    if (item == nullptr || dm.focusDialog() != &d || dm.focusItem() != number) {
      *error = Where(d, number) + " did not take the focus";
      return false;
    }
  }
  if (!focused || fresh) {
    const std::u16string shown = FieldText(*item);
    // With everything selected, the first character typed replaces the old text; otherwise typing
    // goes on at the present selection.
    item->selStart = 0;
    item->selEnd = static_cast<int32_t>(shown.size());
  }
  for (std::size_t i = 0; i < text.size();) {
    const auto character = static_cast<unsigned char>(text[i]);
    std::u16string one = NextCharacter(text, i);
    item = d.item(number);
    // If a key message took the focus away, the characters left are dropped, but the ending still
    // runs.
    if (item == nullptr || dm.focusDialog() != &d || dm.focusItem() != number) break;
    // The field takes the character first; the key message follows.
    std::u16string shown = FieldText(*item);
    // SetField changes the text without touching the selection, so the selection may reach past
    // the end and is clamped before use.
    const auto start = static_cast<std::size_t>(std::clamp(item->selStart, 0, static_cast<int32_t>(shown.size())));
    const auto end = static_cast<std::size_t>(std::clamp(item->selEnd, static_cast<int32_t>(start),
                                                         static_cast<int32_t>(shown.size())));
    shown.replace(start, end - start, one);
    item->title = shown;
    item->hasText = true;
    item->selStart = item->selEnd = static_cast<int32_t>(start + one.size());
    // Only an ASCII character fits the message as it stands; others are sent as 0 and must be read
    // from the field.
    SendKey(dm, 0, character < 0x80 ? character : 0, 0);
  }
  switch (ending) {
    case FieldEnding::kNone:
      return true;
    case FieldEnding::kLeave:
      return EndFieldEdit(dm, error);
    case FieldEnding::kReturn:
    case FieldEnding::kEnter:
    case FieldEnding::kShiftReturn: {
      // The check comes before the key, so a refused text keeps Return or Enter from reaching the
      // dialog.
      if (!FieldTextAcceptable(dm, error)) return false;
      const bool shift = ending == FieldEnding::kShiftReturn;
      // Shift is held in the keyboard state as well as in the event's modifiers, for code that
      // reads either, and is released once the key was sent.
      if (shift) platform::carbon::Input::pressKey(kShiftKey);
      if (ending == FieldEnding::kEnter) {
        SendKey(dm, kEnterKey, kEnterChar, 0);
      } else {
        SendKey(dm, kReturnKey, kReturnChar, shift ? eventmod::kShift : 0);
      }
      if (shift) platform::carbon::Input::releaseKey(kShiftKey);
      return true;
    }
  }
  return true;
}

bool SendFieldUndo(DialogManager& dm, int32_t message, std::string* error) {
  Dialog* d = dm.focusDialog();
  if (d == nullptr) {
    *error = "no field has the focus";
    return false;
  }
  dm.sendMessage(*d, message, dm.focusItem());
  return true;
}

}  // namespace host::dialogs
