// Shell commands of the classic hosts: the master palette and its panes as host dialogs addressed DIALOG:ITEM
// (`master:3`, `Text:1`), pop-up lists that stay open between commands, the close box, switching the application
// out and in, idle time and the current event record that keys fill. In the modern hosts the wrapped commands keep
// their own meaning.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/app/host_menus.h"
#include "host/app/user_events.h"
#include "host/dialogs/dialog_groups.h"
#include "host/dialogs/owner_drawing.h"
#include "host/dialogs/resources.h"
#include "host/groups/host_strings.h"
#include "host/shell/classic_targets.h"
#include "host/shell/shell.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/KeyCodes.h"
#include "platform/Record.h"
#include "platform/carbon/Events.h"
#include "sdk/callback_codes.h"
#include "sdk/classic_event.h"

namespace host {

namespace {

using dialogs::Dialog;
using dialogs::DialogManager;
using dialogs::Item;

// The time one `idle` step adds to the platform clock: four steps make one second.
constexpr double kIdleSeconds = 0.25;


const char* KindName(XDItemKind kind) {
  switch (kind) {
    case XDItemKind::kUndeclared: return "item";
    case XDItemKind::kEditField: return "edit";
    case XDItemKind::kButton: return "button";
    case XDItemKind::kCheckBox: return "check";
    case XDItemKind::kRadioButton: return "radio";
    case XDItemKind::kStaticText: return "text";
    case XDItemKind::kStaticList: return "list";
    case XDItemKind::kPCB: return "pcb";
    case XDItemKind::kSSI: return "ssi";
    case XDItemKind::kTabControl: return "tab";
    case XDItemKind::kSlider: return "slider";
    case XDItemKind::kFrame: return "frame";
  }
  return "item";
}

// Puts a backslash before quotes and backslashes and turns a newline into a space, so one value
// stays on one output line and its end can be found. The text a"b comes out as "a\"b".
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c == '\n' ? ' ' : c;
  }
  return out + "\"";
}

// A row with a display list is read from that list; its plain text counts only without one.
std::string RowText(const dialogs::ListRow& row) {
  if (row.display) return dialogs::MetaListText(row.display.get());
  return Utf16ToUtf8(row.text);
}

// The pictures an item's display list shows, with the item's place when it shows one.
std::string PictureOf(const Item& item) {
  std::string out;
  if (!item.display) return out;
  for (const auto& e : item.display->elements) {
    if (e.kind == dialogs::MetaElement::Kind::kPicture) out += " picture " + std::to_string(e.id);
  }
  // The place is added once, after all pictures. Pictures 128 and 129 in an item at top 10, left
  // 20 give " picture 128 picture 129 at 10 20".
  if (!out.empty()) out += " at " + std::to_string(item.rect.top) + " " + std::to_string(item.rect.left);
  return out;
}

// The icons an item's display list shows, each after a space; empty when it shows none.
std::string IconsOf(const Item& item) {
  std::string out;
  if (!item.display) return out;
  for (const auto& e : item.display->elements) {
    if (e.kind == dialogs::MetaElement::Kind::kIcon) out += " icon " + std::to_string(e.id);
  }
  return out;
}

// Also false when no application is current.
bool OlderHost() {
  const HostApp* app = HostApp::Current();
  return app != nullptr && (app->profile().version == HostVersion::k7 || app->profile().version == HostVersion::k6);
}

// The swatches the XTension drew in a display list, after a space; empty when it drew none.
std::string SwatchesOf(const XDMetaListRec* list) {
  HostApp* app = HostApp::Current();
  // Either null gives an empty string, so callers can append the result without a test.
  if (app == nullptr || list == nullptr) return {};
  const std::string text = dialogs::SwatchText(dialogs::DrawOwnerEntries(*app, list));
  return text.empty() ? text : " " + text;
}

// Builds the line that both `palette` and `controls` print: address, kind word, what that kind
// shows, then the state words. A focused edit field 1 of the dialog Text holding 12 reads: Text:1
// edit "12" focus. Hidden items are not marked here; the callers sort them out first.
std::string ItemLine(DialogManager& dm, Dialog& d, const Item& item) {
  std::string line = d.shellName() + ":" + std::to_string(item.number) + " " + KindName(item.kind);
  switch (item.kind) {
    case XDItemKind::kButton:
    case XDItemKind::kCheckBox:
    case XDItemKind::kRadioButton:
      line += " " + Quoted(dialogs::ItemText(item)) + (item.currentValue() != 0 ? " on" : " off");
      break;
    case XDItemKind::kEditField:
      line += " " + Quoted(dialogs::ItemText(item));
      break;
    case XDItemKind::kStaticText:
      line += " " + Quoted(dialogs::ItemText(item)) + SwatchesOf(item.display.get());
      break;
    case XDItemKind::kPCB:
    case XDItemKind::kSlider:
      line += " " + std::to_string(item.currentValue());
      // The number is always printed for these two kinds, the text only when the item has a
      // display list.
      if (item.display) line += " " + Quoted(dialogs::ItemText(item));
      if (item.kind == XDItemKind::kPCB) line += IconsOf(item);
      break;
    case XDItemKind::kSSI:
      if (item.display) line += " " + Quoted(dialogs::ItemText(item));
      line += PictureOf(item);
      // Hosts 7 and 6 draw check boxes, tabs and reference points as icons.
      if (OlderHost()) line += IconsOf(item);
      break;
    case XDItemKind::kStaticList:
      // A negative `chosen` means no row is chosen, so it must be tested before it serves as an
      // index.
      if (item.list && item.list->chosen >= 0) {
        line += " " + Quoted(RowText(item.list->rows[static_cast<std::size_t>(item.list->chosen)]));
      }
      break;
    case XDItemKind::kTabControl:
      line += " page " + std::to_string(item.shownPage);
      break;
    case XDItemKind::kUndeclared:
    case XDItemKind::kFrame:
      break;
  }
  if (item.state == itemstate::kDisabled) line += " disabled";
  if (dm.focusDialog() == &d && dm.focusItem() == item.number) line += " focus";
  return line;
}

// A dialog, or a page shown in its tab control.
bool IsShownDialog(Shell&, Dialog& d) {
  // A dialog without a parent counts as shown. A page counts only while the tab control that holds
  // it shows the page's index.
  if (d.parent == nullptr) return true;
  const Item* tab = d.parent->item(d.parentItem);
  return tab != nullptr && tab->shownPage == d.pageIndex;
}

// The dialog's shown items, then those of its shown pages.
void PrintItems(Shell& shell, Dialog& d) {
  DialogManager& dm = DialogsOfShell(shell);
  for (auto& [n, item] : d.items) {
    if (item.state == itemstate::kHidden) continue;
    shell.out() << ItemLine(dm, d, item) << "\n";
  }
  // A second pass, so that the dialog's own items all come before those of its pages. A negative
  // shownPage means no page and must not reach the index below; a hidden tab control hides its
  // page as well. The recursion handles tab controls inside pages.
  for (auto& [n, item] : d.items) {
    if (item.kind != XDItemKind::kTabControl || item.shownPage < 0 || item.state == itemstate::kHidden) continue;
    PrintItems(shell, *item.pages[static_cast<std::size_t>(item.shownPage)]);
  }
}

std::string BoundsText(const Rect& r) {
  return std::to_string(r.top) + " " + std::to_string(r.left) + " " + std::to_string(r.bottom) + " " +
         std::to_string(r.right);
}

// Takes the last modeless dialog in the manager's order of open dialogs, or null when there is
// none. Modal dialogs are passed over.
Dialog* FrontPalette(Shell& shell) {
  Dialog* front = nullptr;
  for (Dialog* d : DialogsOfShell(shell).openDialogs()) {
    if (!d->modal) front = d;
  }
  return front;
}

// Rows are numbered from 0 and separators use up a number too, so each printed number is the row's
// index in the list, the form in which RowNamed answers.
void PrintRows(Shell& shell, const dialogs::List& list) {
  for (std::size_t i = 0; i < list.rows.size(); ++i) {
    const auto& r = list.rows[i];
    shell.out() << i << " ";
    if (r.separator) {
      shell.out() << "---\n";
      continue;
    }
    shell.out() << Quoted(RowText(r)) << SwatchesOf(r.display.get());
    if (r.checked) shell.out() << " checked";
    if (!r.enabled) shell.out() << " disabled";
    shell.out() << "\n";
  }
}

// The pop-up a click on the target opens (or the one it already opened); null when it opens none.
const dialogs::List* PopUpOf(Shell& shell, const DialogItem& t, std::string* error) {
  DialogManager& dm = DialogsOfShell(shell);
  const dialogs::OpenPopup* open = dm.popup();
  // An open pop-up is used again only when both its dialog and its anchor item match. This lets
  // `choose` follow `popup-rows` without a second click on the same item.
  if (open == nullptr || open->dialog != t.dialog || open->anchorItem != t.item) {
    if (!dm.click(*t.dialog, t.item, error)) return nullptr;
    open = dm.popup();
    // A click can succeed without opening a list, so the pop-up is read again and its anchor
    // compared before it is used.
    if (open == nullptr || open->anchorItem != t.item) {
      *error = t.dialog->shellName() + ":" + std::to_string(t.item) + " opened no pop-up list";
      return nullptr;
    }
  }
  // The list belongs to the dialog named by the open pop-up and is looked up there by id. When
  // that fails, the error is set and null is returned.
  const dialogs::List* list = open->dialog->list(open->list);
  if (list == nullptr) *error = "the pop-up list is gone";
  return list;
}

// Text wins over number: with the rows 9, 10 and 12, the word 12 finds index 2, not row 12. A
// separator is never matched by text. A word that is neither a row's text nor a number gives -1.
int32_t RowNamed(const dialogs::List& list, const std::string& word) {
  for (std::size_t i = 0; i < list.rows.size(); ++i) {
    if (!list.rows[i].separator && RowText(list.rows[i]) == word) return static_cast<int32_t>(i);
  }
  return ParseItemNumber(word).value_or(-1);
}

// Classic character codes of the keys that have no printable character.
uint8_t ClassicCharacter(const std::string& name, const platform::Event& e) {
  // Names are compared exactly and come before any other rule, so Return or Tab gets its code here
  // whatever characters the event carries.
  static const std::pair<const char*, uint8_t> kNamed[] = {
      {"Left", 0x1C},   {"Right", 0x1D}, {"Up", 0x1E},       {"Down", 0x1F},      {"Return", 0x0D},
      {"Enter", 0x03},  {"Tab", 0x09},   {"Escape", 0x1B},   {"Delete", 0x08},    {"ForwardDelete", 0x7F},
      {"Home", 0x01},   {"End", 0x04},   {"PageUp", 0x0B},   {"PageDown", 0x0C},  {"Space", 0x20},
  };
  for (const auto& [n, c] : kNamed) {
    if (name == n) return c;
  }
  // Function keys share one character, so F1 and F5 differ only in the key code that the caller
  // packs beside it. The letter F alone is too short for this test and goes on to the next one.
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') && ParseItemNumber(name.substr(1))) return 0x10;
  // Only a single ASCII byte passes; a longer or non-ASCII character string ends in 0.
  if (e.characters.size() == 1 && static_cast<unsigned char>(e.characters[0]) < 0x80) {
    return static_cast<uint8_t>(e.characters[0]);
  }
  return 0;
}

// Carries over these four flags and drops others, so a handler sees no more than the classic bits.
uint16_t ClassicModifiers(std::uint64_t flags) {
  uint16_t m = 0;
  if (flags & platform::ModifierFlag::Shift) m |= eventmod::kShift;
  if (flags & platform::ModifierFlag::Control) m |= eventmod::kControl;
  if (flags & platform::ModifierFlag::Option) m |= eventmod::kOption;
  if (flags & platform::ModifierFlag::Command) m |= eventmod::kCommand;
  return m;
}

// Takes virtual key codes, not characters. No value means the key is not an arrow, and the `key`
// command then moves nothing.
std::optional<ArrowKey> ArrowOfKey(uint16_t keyCode) {
  switch (keyCode) {
    case 123: return ArrowKey::kLeft;
    case 124: return ArrowKey::kRight;
    case 125: return ArrowKey::kDown;
    case 126: return ArrowKey::kUp;
    default: return std::nullopt;
  }
}

// The keys a person holds for a key with modifiers: the key itself and the modifier keys.
std::vector<uint16_t> HeldKeysOf(uint16_t keyCode, std::uint64_t modifiers) {
  // The key comes first, then one key code for each modifier set. Left (123) with Shift and Option
  // gives 123, 56, 58.
  std::vector<uint16_t> keys{keyCode};
  if (modifiers & platform::ModifierFlag::Shift) keys.push_back(56);
  if (modifiers & platform::ModifierFlag::Option) keys.push_back(58);
  if (modifiers & platform::ModifierFlag::Control) keys.push_back(59);
  if (modifiers & platform::ModifierFlag::Command) keys.push_back(55);
  return keys;
}

// Wraps a command: in a classic host `classic` runs instead.
void Wrap(Shell& shell, const std::string& name, const std::string& usage, Shell::Handler classic) {
  // The old handler has to be fetched before addCommand registers the new one under the same name.
  // A modern command must therefore be registered before it is wrapped, or this handler stays
  // empty.
  Shell::Handler modern = shell.handlerOf(name);
  shell.addCommand(name, usage, [&shell, modern, classic](const std::vector<std::string>& a) {
    // Tested on each run rather than at registration, so the same registration serves both kinds
    // of host.
    if (IsClassic(shell)) return classic(a);
    return modern ? modern(a) : shell.fail("no such command in this host");
  });
}

}  // namespace

// Must run after the modern commands are registered, because Wrap keeps the handlers it finds. The
// handlers hold the shell by reference. Commands added with addCommand directly behave alike in
// both kinds of host, while wrapped ones branch on IsClassic.
void RegisterClassicCommands(Shell& shell) {
  // After each command a classic host sends the palettes their update (for events in the layout) and idles.
  static const std::set<std::string> kLayoutEvents = {
      "open",  "select", "select-cells", "select-table", "tool",  "units",      "rotate",
      "masters", "spread-ruler", "table-flag", "text", "text-select", "undo", "guide", "picture-link", "picture-type", "utilities-item", "menu", "key",
      "close-layout"};
  // These act on a dialog, so their update is sent with inLayout false. Commands in neither set,
  // such as `idle`, `controls` or `alerts`, cause no update. A new command that changes the layout
  // or a palette needs an entry in one of the sets.
  static const std::set<std::string> kPaletteEvents = {"click", "choose", "popup-rows", "close-box", "type",
                                                       "edit",  "end-edit", "ok", "cancel", "slide", "preview"};
  // A modal dialog runs the following command lines until OK or Cancel ends it.
  DialogsOfShell(shell).setPump([&shell] { return shell.runNextLine(); });
  // The second argument is ignored, so the update follows whatever its value; the choice rests on
  // the command's name alone.
  shell.setAfterCommand([&shell](const std::string& name, bool) {
    if (!IsClassic(shell)) return;
    if (kLayoutEvents.count(name) != 0) {
      DialogsOfShell(shell).afterUserEvent(/*inLayout=*/true);
    } else if (kPaletteEvents.count(name) != 0) {
      DialogsOfShell(shell).afterUserEvent(/*inLayout=*/false);
    }
  });

  // Having no open palette is a normal answer here, not a failure, unlike in `close-box`.
  Wrap(shell, "palette", "palette", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: palette");
    Dialog* d = FrontPalette(shell);
    if (d == nullptr) {
      shell.out() << "no palette is open\n";
      return true;
    }
    // `held` is printed while the dialog's hold count is above 0, otherwise `open`.
    shell.out() << "palette " << Quoted(d->shownTitle()) << " dialog " << d->resourceId << " bounds " << BoundsText(d->bounds)
                << (d->holds > 0 ? " held" : " open") << "\n";
    PrintItems(shell, *d);
    return true;
  });

  // The line `palette` prints for each named item ("not shown" for a hidden one, or one of a page not shown), so a
  // script can leave out what depends on the machine.
  Wrap(shell, "controls", "controls OUTLET...|DIALOG:ITEM...", [&shell](const std::vector<std::string>& a) {
    if (a.empty()) return shell.fail("usage: controls DIALOG:ITEM...");
    for (const std::string& word : a) {
      std::string error;
      // A word that names no dialog item ends the command with an error, and lines already printed
      // for earlier words stay. A hidden item is not an error and the loop goes on.
      const std::optional<DialogItem> target = ParseDialogItem(shell, word, &error);
      if (!target) return shell.fail(error);
      const Item* item = target->dialog->item(target->item);
      if (item == nullptr || item->state == itemstate::kHidden || !IsShownDialog(shell, *target->dialog)) {
        shell.out() << "  " << word << ": not shown\n";
        continue;
      }
      shell.out() << ItemLine(DialogsOfShell(shell), *target->dialog, *item) << "\n";
    }
    return true;
  });

  // Lists the state that carries over between commands: open dialogs with their pages, then the
  // modal depth, the open pop-up and the focus, each of these three only when there is one.
  shell.addCommand("dialogs", "dialogs", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: dialogs");
    DialogManager& dm = DialogsOfShell(shell);
    const auto open = dm.openDialogs();
    if (open.empty()) shell.out() << "no dialog is open\n";
    for (Dialog* d : open) {
      shell.out() << "dialog " << d->shellName() << " " << d->resourceId << (d->modal ? " modal " : " modeless ")
                  << Quoted(d->shownTitle()) << " bounds " << BoundsText(d->bounds) << "\n";
      for (auto& [n, item] : d->items) {
        // Every page is listed, with ` shown` only on the one its tab control shows; `palette`
        // prints only shown pages.
        for (Dialog* p : item.pages) {
          // A page's tab title, when the product gave one.
          const std::string title = p->pageControl != nullptr ? p->pageControl->title() : std::string();
          shell.out() << "  page " << d->shellName() << ":" << n << " " << p->pageIndex << " " << p->shellName() << " "
                      << p->resourceId << (title.empty() ? "" : " " + Quoted(title))
                      << (item.shownPage == p->pageIndex ? " shown" : "") << "\n";
        }
      }
    }
    if (dm.modalDepth() > 0) shell.out() << "modal depth " << dm.modalDepth() << "\n";
    if (const auto* p = dm.popup()) {
      shell.out() << "pop-up " << p->dialog->shellName() << ":" << p->anchorItem << " list " << p->list << "\n";
    }
    if (dm.focusDialog() != nullptr) {
      shell.out() << "focus " << dm.focusDialog()->shellName() << ":" << dm.focusItem() << "\n";
    }
    return true;
  });

  Wrap(shell, "click", "click OUTLET | DIALOG:ITEM", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1) return shell.fail("usage: click DIALOG:ITEM");
    std::string error;
    auto t = ParseDialogItem(shell, a[0], &error);
    if (!t) return shell.fail(error);
    // Begun only after the address has been parsed, so a mistyped address fails without starting a
    // user event. The other commands that take an address keep this order.
    BeginUserEvent(shell.app());
    if (!DialogsOfShell(shell).click(*t->dialog, t->item, &error)) return shell.fail(error);
    return true;
  });

  // A person drags a classic slider to VALUE (held within its range) and lets go: one item hit.
  Wrap(shell, "slide", "slide OUTLET VALUE | DIALOG:ITEM VALUE", [&shell](const std::vector<std::string>& a) {
    char* end = nullptr;
    const double v = a.size() == 2 ? std::strtod(a[1].c_str(), &end) : 0;
    // The whole word must be a finite number: 12x stops at x and is refused, as are inf and nan.
    // The empty word needs its own test, because there the end pointer already stands on the
    // terminator. The count is tested first because `end` stays null when strtod was not called.
    if (a.size() != 2 || a[1].empty() || *end != '\0' || !std::isfinite(v)) {
      return shell.fail("usage: slide DIALOG:ITEM VALUE");
    }
    std::string error;
    auto t = ParseDialogItem(shell, a[0], &error);
    if (!t) return shell.fail(error);
    Item* item = t->dialog->item(t->item);
    if (item == nullptr || item->kind != XDItemKind::kSlider) return shell.fail(a[0] + " is no slider");
    // The state is checked before the value is set, so a refused drag leaves the slider as it was.
    if (item->state != itemstate::kEnabled) return shell.fail(a[0] + " is not enabled");
    // Clamped before rounding, so the result stays in the item's range: with 0 to 100, 150 becomes
    // 100. lround takes halves away from zero, so 42.5 becomes 43.
    const double held = std::clamp(v, static_cast<double>(item->minimum), static_cast<double>(item->maximum));
    // Set before the click, so that whoever receives the item hit reads the new value.
    item->setValue(static_cast<int32_t>(std::lround(held)));
    BeginUserEvent(shell.app());
    if (!DialogsOfShell(shell).click(*t->dialog, t->item, &error)) return shell.fail(error);
    return true;
  });

  shell.addCommand("preview", "preview", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: preview");
    std::string error;
    if (!DialogsOfShell(shell).preview(&error)) return shell.fail(error);
    return true;
  });

  Wrap(shell, "popup-rows", "popup-rows OUTLET | DIALOG:ITEM", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1) return shell.fail("usage: popup-rows DIALOG:ITEM");
    std::string error;
    auto t = ParseDialogItem(shell, a[0], &error);
    if (!t) return shell.fail(error);
    // An item with a list of its own is printed as it stands, with no click and no user event.
    if (Item* item = t->dialog->item(t->item); item != nullptr && item->list) {
      PrintRows(shell, *item->list);
      return true;
    }
    BeginUserEvent(shell.app());
    // The pop-up stays open after its rows are printed, ready for a `choose` on the same item.
    const dialogs::List* list = PopUpOf(shell, *t, &error);
    if (list == nullptr) return shell.fail(error);
    PrintRows(shell, *list);
    return true;
  });

  Wrap(shell, "choose", "choose OUTLET ROW-or-TITLE | DIALOG:ITEM ROW-or-TEXT",
       [&shell](const std::vector<std::string>& a) {
    if (a.size() != 2) return shell.fail("usage: choose DIALOG:ITEM ROW-or-TEXT");
    std::string error;
    auto t = ParseDialogItem(shell, a[0], &error);
    if (!t) return shell.fail(error);
    BeginUserEvent(shell.app());
    // A static list takes the row directly; no pop-up is involved.
    if (Item* item = t->dialog->item(t->item); item != nullptr && item->list) {
      if (!DialogsOfShell(shell).chooseStaticRow(*t->dialog, t->item, RowNamed(*item->list, a[1]), &error)) return shell.fail(error);
      return true;
    }
    const dialogs::List* list = PopUpOf(shell, *t, &error);
    if (list == nullptr) return shell.fail(error);
    // RowNamed may answer -1 here; the number is passed on unchecked and choosePopupRow decides
    // whether the choice succeeds.
    const int32_t row = RowNamed(*list, a[1]);
    // After a failed choice the pop-up is dismissed, so it does not stay open for the next
    // command. The error was filled in before that and is still reported.
    if (!DialogsOfShell(shell).choosePopupRow(row, &error)) {
      DialogsOfShell(shell).dismissPopup();
      return shell.fail(error);
    }
    return true;
  });

  // What was shown, beeped and opened since the last call, with the URLs the classic XTension opens.
  auto seen = std::make_shared<std::size_t>(0);
  // The counter is held by a shared pointer, so copies of the handler go on counting together. It
  // moves only when the classic handler runs.
  Wrap(shell, "alerts", "alerts", [&shell, seen](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: alerts");
    const auto& entries = platform::Record::entries();
    // A record shorter than the count must have been emptied since, so reading starts again from
    // its first entry.
    if (*seen > entries.size()) *seen = 0;
    bool any = false;
    for (std::size_t i = *seen; i < entries.size(); ++i) {
      const auto& e = entries[i];
      if (e.kind == platform::RecordEntry::Kind::OpenURL) {
        shell.out() << "url " << Quoted(e.target) << "\n";
      } else if (e.kind == platform::RecordEntry::Kind::Alert || e.kind == platform::RecordEntry::Kind::Beep) {
        shell.out() << e.describe() << "\n";
      } else {
        // Entries of other kinds are passed over without setting `any`, so a record holding only
        // those still answers "no alerts".
        continue;
      }
      any = true;
    }
    *seen = entries.size();
    if (!any) shell.out() << "no alerts\n";
    return true;
  });

  // Closes the whole project that the current layout belongs to, and with it any other layouts of
  // that project.
  shell.addCommand("close-layout", "close-layout", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: close-layout");
    model::Model& m = shell.app().model();
    const model::Layout* layout = m.CurrentLayout();
    if (layout == nullptr) return shell.fail("no layout is open");
    BeginUserEvent(shell.app());
    m.CloseProject(layout->project);
    return true;
  });

  Wrap(shell, "close-box", "close-box", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: close-box");
    Dialog* d = FrontPalette(shell);
    if (d == nullptr) return shell.fail("no palette is open");
    // An open modal dialog blocks the close box, and the error names the innermost one.
    if (Dialog* modal = DialogsOfShell(shell).innermostModal()) {
      return shell.fail("the palette is behind the modal dialog " + modal->shellName());
    }
    BeginUserEvent(shell.app());
    // The pop-up goes first, since it may be anchored to an item of the palette that is about to
    // close.
    DialogsOfShell(shell).dismissPopup();
    DialogsOfShell(shell).close(*d);
    return true;
  });

  shell.addCommand("switch", "switch out|in", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1 || (a[0] != "out" && a[0] != "in")) return shell.fail("usage: switch out|in");
    xtvoidrec rec;
    // Only the callback is sent, with an empty record; nothing else is changed here.
    shell.app().sendCallback(a[0] == "out" ? cbcode::kSwitchOut : cbcode::kSwitchIn, &rec);
    return true;
  });

  shell.addCommand("idle", "idle [N]", [&shell](const std::vector<std::string>& a) {
    if (a.size() > 1) return shell.fail("usage: idle [N]");
    // Without an argument one step is made; `idle 0` is accepted and does nothing.
    int32_t n = 1;
    if (a.size() == 1) {
      auto parsed = ParseItemNumber(a[0]);
      if (!parsed || *parsed > 100000) return shell.fail("usage: idle [N] (N from 0 to 100000)");
      n = *parsed;
    }
    for (int32_t i = 0; i < n; ++i) {
      // The clock moves before each idle call, so every pass sees a later time. `idle 20` covers
      // five seconds in twenty passes rather than one jump.
      platform::Clock::advance(kIdleSeconds);
      DialogsOfShell(shell).idle();
    }
    return true;
  });

  // Sends one key press through three stages: the idle pass, where it can be swallowed, then the
  // focused dialog item, then the layout. The first stage that applies ends the matter. Both names
  // are checked before the event begins, so an unknown key or modifier changes nothing.
  Wrap(shell, "key", "key NAME [MODIFIERS]", [&shell](const std::vector<std::string>& a) {
    if (a.empty() || a.size() > 2) return shell.fail("usage: key NAME [MODIFIERS]");
    std::uint64_t modifiers = 0;
    if (a.size() == 2) {
      auto parsed = platform::KeyCodes::modifiersNamed(a[1]);
      if (!parsed) return shell.fail("unknown modifiers \"" + a[1] + "\" (shift, control, option, command)");
      modifiers = *parsed;
    }
    auto event = platform::KeyCodes::keyDown(a[0], modifiers);
    if (!event) return shell.fail("unknown key \"" + a[0] + "\"");
    BeginUserEvent(shell.app());
    DialogManager& dm = DialogsOfShell(shell);
    // A reference to the manager's own record, not a copy. What an XTension writes there during
    // the idle pass is therefore visible in the test for a swallowed key below.
    EventRecord& rec = dm.currentEvent();
    rec = EventRecord{};
    rec.what = eventkind::kKeyDown;
    // The key code fills bits 8 to 15 and the character the low byte. Left has code 123 (0x7B) and
    // character 0x1C, which makes 0x7B1C.
    rec.message = (static_cast<uint32_t>(event->keyCode & 0xFF) << 8) | ClassicCharacter(a[0], *event);
    // Seconds become ticks of a sixtieth of a second: 2.5 s gives 150.
    rec.when = static_cast<uint32_t>(platform::Clock::now() * 60.0);
    rec.modifiers = ClassicModifiers(modifiers);
    // The XTensions see the key at idle first; one that swallows it sets the kind to 0.
    dm.idle();
    shell.out() << "key " << a[0] << (a.size() == 2 ? " " + a[1] : std::string()) << ": ";
    if (rec.what == eventkind::kNull) {
      shell.out() << "swallowed\n";
    } else if (Dialog* d = dm.focusDialog()) {
      xdwapparamrec hit;
      hit.message = wapmsg::kItemHit;
      hit.item = dm.focusItem();
      hit.eventKind = wapevent::kKeyDown;
      // The message points at the live record, which is why the record may be cleared only after
      // the send.
      hit.event = &rec;
      // Printed before the send, so output caused by the handler comes after this line.
      shell.out() << "to the field " << d->shellName() << ":" << hit.item << "\n";
      dm.send(*d, hit);
    } else {
      // Without a focused field only the arrow keys have an effect; other keys are just reported
      // as sent to the layout.
      if (auto arrow = ArrowOfKey(event->keyCode)) {
        // The key is down while the host moves the item: the arrow-key hooks read it from the keyboard.
        std::vector<uint16_t> pressed;
        for (uint16_t key : HeldKeysOf(event->keyCode, modifiers)) {
          // Keys already held are neither pressed again nor noted, so the release loop leaves them
          // down.
          if (platform::carbon::Input::isKeyDown(key)) continue;
          platform::carbon::Input::pressKey(key);
          pressed.push_back(key);
        }
        // Option is passed on as its own argument, although it is also among the keys held down.
        MoveSelectionByArrow(shell.app(), *arrow, (modifiers & platform::ModifierFlag::Option) != 0);
        for (uint16_t key : pressed) platform::carbon::Input::releaseKey(key);
      }
      shell.out() << "to the layout\n";
    }
    // Emptied at the end, so later commands do not find this key press in the current event.
    rec = EventRecord{};
    return true;
  });
}

}  // namespace host
