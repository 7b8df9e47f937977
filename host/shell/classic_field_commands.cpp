// Shell commands of the classic hosts for typing in palette edit fields, the field's undo and revert, the mouse
// over a field and a nudge arrow held down for some ticks.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/app/user_events.h"
#include "host/dialogs/dialog_groups.h"
#include "host/dialogs/field_editing.h"
#include "host/shell/classic_targets.h"
#include "host/shell/shell.h"
#include "platform/KeyCodes.h"
#include "platform/carbon/Events.h"

namespace host {

namespace {

using dialogs::Dialog;
using dialogs::DialogManager;
using dialogs::FieldEnding;
using dialogs::Item;
using platform::carbon::Point;

// Drives the dialog manager the way typing, clicks and mouse moves would. The type, edit and
// end-edit commands share Type and differ in its two flags; together with focus they are laid over
// earlier handlers of the same names by Wrap, so those must be registered first. The arrow command
// finds its target by the picture an item draws, not by an item number, while hover only moves the
// mouse and lets the dialogs' idle pass react. Malformed words fail a command, but a refusal from
// the field functions is printed and the command still succeeds.
constexpr int32_t kUpArrowPicture = 26970;
constexpr int32_t kDownArrowPicture = 26971;
constexpr int32_t kUpArrowPressed = 26972;
constexpr int32_t kDownArrowPressed = 26973;
// 36000 ticks, which is ten minutes at the Mac's 60 ticks a second; the arrow command refuses a
// longer hold.
constexpr int32_t kMaxHeldTicks = 60 * 600;
// The pane's own arrows are placed 18 pixels above where the mouse is read.
constexpr int16_t kPaneMouseOffset = 18;


// The match is exact and an unknown word gives nullopt, not a default, so that Type can answer it
// with the usage text.
std::optional<FieldEnding> EndingNamed(const std::string& w) {
  if (w == "return") return FieldEnding::kReturn;
  if (w == "enter") return FieldEnding::kEnter;
  if (w == "shift-return") return FieldEnding::kShiftReturn;
  return std::nullopt;
}

// Whether a person sees the page: the shown page of each tab above it.
bool Shown(Dialog& d) {
  // Climbs from the page to its top dialog, which has no parent and ends the loop. A page with
  // pageIndex 1 under a tab whose shownPage is 0 makes the whole chain hidden, however the tabs
  // further up stand.
  for (Dialog* p = &d; p->parent != nullptr; p = p->parent) {
    Item* tab = p->parent->item(p->parentItem);
    if (tab == nullptr || tab->shownPage != p->pageIndex) return false;
  }
  return true;
}

// Takes two ids because an arrow draws one picture at rest and another while pressed; either one
// identifies it. An item with no display list matches nothing.
bool ShowsPicture(const Item& item, int32_t a, int32_t b) {
  if (!item.display) return false;
  for (const auto& e : item.display->elements) {
    if (e.kind == dialogs::MetaElement::Kind::kPicture && (e.id == a || e.id == b)) return true;
  }
  return false;
}

// The shown arrow item of the front palette's shown pages.
std::optional<DialogItem> ShownArrow(DialogManager& dm, bool up) {
  std::optional<DialogItem> found;
  // A std::function rather than auto, since the lambda has to call itself for nested tab pages.
  std::function<void(Dialog&)> walk = [&](Dialog& d) {
    for (auto& [n, item] : d.items) {
      if (found) return;
      // Only the page in front is searched. A tab control with a negative shownPage has no page to
      // index and falls through to the picture test.
      if (item.kind == XDItemKind::kTabControl && item.shownPage >= 0) {
        walk(*item.pages[static_cast<std::size_t>(item.shownPage)]);
      } else if (item.state != itemstate::kHidden &&
                 ShowsPicture(item, up ? kUpArrowPicture : kDownArrowPicture, up ? kUpArrowPressed : kDownArrowPressed)) {
        found = DialogItem{&d, n};
      }
    }
  };
  for (Dialog* d : dm.openDialogs()) {
    // Modal dialogs are passed over, and the first match in openDialogs order stays.
    if (!d->modal && !found) walk(*d);
  }
  return found;
}

// Wraps a command: in a classic host `classic` runs instead.
void Wrap(Shell& shell, const std::string& name, const std::string& usage, Shell::Handler classic) {
  // The earlier handler has to be fetched before addCommand registers the same name again. It is
  // empty when there was none, which the modern branch tests before calling it.
  Shell::Handler modern = shell.handlerOf(name);
  shell.addCommand(name, usage, [&shell, modern, classic](const std::vector<std::string>& a) {
    if (IsClassic(shell)) return classic(a);
    return modern ? modern(a) : shell.fail("no such command in this host");
  });
}

// Reads a[0] and a[1] unchecked, so callers must pass two or three words. The flag ends picks the
// ending used when no third word is given: kLeave if true, kNone if false.
bool Type(Shell& shell, const std::string& command, const std::vector<std::string>& a, bool ends, bool fresh) {
  std::string error;
  auto f = ParseDialogItem(shell, a[0], &error);
  if (!f) return shell.fail(error);
  FieldEnding ending = ends ? FieldEnding::kLeave : FieldEnding::kNone;
  if (a.size() == 3) {
    auto e = EndingNamed(a[2]);
    if (!e) return shell.fail("usage: " + command + " DIALOG:ITEM TEXT [return|enter|shift-return]");
    // A named ending overrides the flag, so "edit D:1 5 return" does end the edit although edit
    // passes ends as false.
    ending = *e;
  }
  BeginUserEvent(shell.app());
  // A refusal by the field is a result to show in the output, not a failure of the command, hence
  // the return of true below.
  if (!dialogs::TypeInField(DialogsOfShell(shell), *f->dialog, f->item, a[1], ending, fresh, &error)) {
    shell.out() << command << " " << a[0] << ": " << error << "\n";
  }
  return true;
}

}  // namespace

void RegisterClassicFieldCommands(Shell& shell) {
  Wrap(shell, "type", "type OUTLET TEXT | DIALOG:ITEM TEXT [return|enter|shift-return]",
       [&shell](const std::vector<std::string>& a) {
         if (a.size() != 2 && a.size() != 3) return shell.fail("usage: type DIALOG:ITEM TEXT [return|enter|shift-return]");
         return Type(shell, "type", a, true, true);
       });
  Wrap(shell, "edit", "edit OUTLET TEXT | DIALOG:ITEM TEXT [return|enter|shift-return]",
       [&shell](const std::vector<std::string>& a) {
         if (a.size() != 2 && a.size() != 3) return shell.fail("usage: edit DIALOG:ITEM TEXT [return|enter|shift-return]");
         return Type(shell, "edit", a, false, false);
       });
  Wrap(shell, "end-edit", "end-edit OUTLET | DIALOG:ITEM [return|enter|shift-return]",
       [&shell](const std::vector<std::string>& a) {
         if (a.empty() || a.size() > 2) return shell.fail("usage: end-edit DIALOG:ITEM [return|enter|shift-return]");
         std::string error;
         auto f = ParseDialogItem(shell, a[0], &error);
         if (!f) return shell.fail(error);
         DialogManager& dm = DialogsOfShell(shell);
         // Checked before Type runs, so that ending an edit cannot act on a field other than the
         // one being edited.
         if (dm.focusDialog() != f->dialog || dm.focusItem() != f->item) {
           return shell.fail(a[0] + " does not have the focus");
         }
         // Fills the text position with an empty string so that an optional ending lands in a[2],
         // where Type looks for it.
         std::vector<std::string> typed{a[0], ""};
         if (a.size() == 2) typed.push_back(a[1]);
         return Type(shell, "end-edit", typed, true, false);
       });

  Wrap(shell, "focus", "focus palette|layout", [&shell](const std::vector<std::string>& a) {
    // The word palette in the usage line is for the handler Wrap kept; in a classic host only
    // layout is accepted.
    if (a.size() != 1 || a[0] != "layout") return shell.fail("usage: focus layout");
    BeginUserEvent(shell.app());
    std::string error;
    if (!dialogs::EndFieldEdit(DialogsOfShell(shell), &error)) shell.out() << "focus layout: " << error << "\n";
    DialogsOfShell(shell).afterUserEvent(false);
    return true;
  });

  for (const auto& [name, message] : {std::pair<std::string, int32_t>{"undo-field", wapmsg::kUndo},
                                      std::pair<std::string, int32_t>{"revert-field", wapmsg::kRevert}}) {
    // name and message are captured by copy because the handler runs long after the loop's pairs
    // are gone. These names have no modern counterpart to wrap, so the handler checks the host
    // itself.
    shell.addCommand(name, name, [&shell, name, message](const std::vector<std::string>& a) {
      if (!a.empty()) return shell.fail("usage: " + name);
      if (!IsClassic(shell)) return shell.fail("no such command in this host");
      BeginUserEvent(shell.app());
      std::string error;
      if (!dialogs::SendFieldUndo(DialogsOfShell(shell), message, &error)) shell.out() << name << ": " << error << "\n";
      DialogsOfShell(shell).afterUserEvent(false);
      return true;
    });
  }

  shell.addCommand("hover", "hover DIALOG:ITEM | none", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1) return shell.fail("usage: hover DIALOG:ITEM | none");
    if (!IsClassic(shell)) return shell.fail("no such command in this host");
    // The point used for "none", far up and left of the origin so that it lies off the items.
    Point global{-1000, -1000};
    if (a[0] != "none") {
      std::string error;
      auto f = ParseDialogItem(shell, a[0], &error);
      if (!f) return shell.fail(error);
      Item* item = f->dialog->item(f->item);
      if (item == nullptr) return shell.fail("no item " + a[0]);
      // A dialog without a window counts from 0,0.
      const Point origin = DialogsOfShell(shell).windowOf(*f->dialog) != nullptr ? DialogsOfShell(shell).windowOf(*f->dialog)->origin() : Point{};
      // Aims at the item's middle in global coordinates. With a window origin of v 100 and an item
      // from top 10 to bottom 30, v becomes 100 + 20 + 18 = 138; h gets no offset.
      global.v = static_cast<int16_t>(origin.v + (item->rect.top + item->rect.bottom) / 2 + kPaneMouseOffset);
      global.h = static_cast<int16_t>(origin.h + (item->rect.left + item->rect.right) / 2);
    }
    platform::carbon::Input::setMouse(global);
    // Setting the mouse alone tells the dialogs nothing; the idle call gives them the chance to
    // notice it.
    DialogsOfShell(shell).idle();
    return true;
  });

  shell.addCommand("arrow", "arrow up|down TICKS", [&shell](const std::vector<std::string>& a) {
    // The word count is tested first so that a[1] is never read when it is absent.
    auto ticks = a.size() == 2 ? ParseItemNumber(a[1]) : std::nullopt;
    if (a.size() != 2 || (a[0] != "up" && a[0] != "down") || !ticks || *ticks > kMaxHeldTicks) {
      return shell.fail("usage: arrow up|down TICKS (TICKS up to " + std::to_string(kMaxHeldTicks) + ")");
    }
    if (!IsClassic(shell)) return shell.fail("no such command in this host");
    DialogManager& dm = DialogsOfShell(shell);
    auto arrow = ShownArrow(dm, a[0] == "up");
    if (!arrow || !Shown(*arrow->dialog)) {
      shell.out() << "arrow " << a[0] << ": no " << a[0] << " arrow is shown\n";
      return true;
    }
    BeginUserEvent(shell.app());
    const uint32_t before = platform::carbon::TickCount();
    // The hold is set up before the click, so the button already counts as down while click runs.
    platform::carbon::Input::holdButtonFor(static_cast<uint32_t>(*ticks));
    std::string error;
    const bool clicked = dm.click(*arrow->dialog, arrow->item, &error);
    // Released before the result is looked at, so a failed click does not leave the button down
    // for later commands.
    platform::carbon::Input::setButton(false);
    if (!clicked) return shell.fail(error);
    shell.out() << "arrow " << a[0] << ": held " << (platform::carbon::TickCount() - before) << " ticks\n";
    dm.afterUserEvent(false);
    return true;
  });
}

}  // namespace host
