// Shell commands around the document's colours and the item's look: the answer the host's New Color dialog takes,
// the colour dialogs run, an item's record fields as the current host version lays them out, and the items
// re-wrapped after a runaround change.
#include <cstdio>
#include <string>
#include <vector>

#include "host/groups/box_image.h"
#include "host/groups/colour_calls.h"
#include "host/groups/item_commands.h"
#include "host/shell/shell.h"

namespace host {

namespace {

// Registers shell commands that queue a colour for the New Color dialog, list colour dialogs and
// re-wrapped items, and print an item's record. Two of them, `answer` and `record`, extend
// commands of the same name: the earlier handler is fetched with handlerOf before addCommand
// installs the new one, and the new one passes on the forms it doesn't handle itself. The earlier
// registration therefore has to run first, or those forms fail with "no such command in this
// host". The small formatters above the registration turn record values into text.
std::string Percent(Fixed v) { return FormatPoints(FixMul(v, IntToFixed(100))) + "%"; }

// Here digits is a minimum width padded with zeros, so Hex(0x2A, 4) gives "0x002A". The longest
// result, "0x" with eight digits and the terminator, takes 11 of the 16 bytes.
std::string Hex(unsigned v, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, v);
  return buffer;
}

// Returns a suffix with its own leading space, to be printed straight after the colour number. The
// id is looked up in the project of the current layout; without a layout, or for an unknown id,
// the suffix is empty and the number stands alone.
std::string ColourName(Shell& shell, int16_t id) {
  const model::Layout* layout = shell.app().model().CurrentLayout();
  const model::Project* p = layout != nullptr ? shell.app().model().FindProject(layout->project) : nullptr;
  const model::Colour* c = p != nullptr ? p->assets.FindColour(id) : nullptr;
  if (id == model::kNoColour) return " none";
  return c != nullptr ? " \"" + c->name + "\"" : "";
}

// The record's fields by name, those the layout of this host version has.
void PrintRecord(Shell& shell, const model::Item& item) {
  // The offsets in l differ by host version, and a negative offset means the record has no such
  // field, hence the >= 0 tests before the optional reads.
  const BoxLayout& l = *shell.app().profile().info().boxLayout;
  BOX* rec = RenderBoxRecord(shell.app().model(), item, l);
  if (rec == nullptr) return;
  BoxView v(*rec, l);
  std::ostream& out = shell.out();
  out << "content " << int{v.content()} << "\nshape " << int{v.shape()} << "\nitem-flags " << Hex(v.itemFlags(), 4)
      << "\n";
  if (l.itemSkew >= 0) out << "skew " << FormatPoints(v.fixedAt(l.itemSkew)) << "\n";
  if (l.cornerValue >= 0 && !boxshape::HasShapeHandle(v.shape())) {
    out << "corner-value " << FormatPoints(v.fixedAt(l.cornerValue)) << "\n";
  }
  // This one offset decides for the whole group: the shade, frame and runaround offsets are read
  // without tests of their own.
  if (l.backgroundColour >= 0) {
    const int16_t bg = v.int16At(l.backgroundColour), frame = v.int16At(l.frameColour);
    out << "background-colour " << bg << ColourName(shell, bg) << "\nbackground-shade "
        << Percent(v.fixedAt(l.backgroundShade)) << "\nframe-width " << FormatPoints(v.fixedAt(l.frameWidth))
        << "\nframe-kind " << int{v.byteAt(l.frameKind)} << "\nframe-dash " << v.int16At(l.frameDash)
        << "\nframe-flags " << Hex(v.byteAt(l.frameFlags), 2) << "\nframe-colour " << frame << ColourName(shell, frame)
        << "\nframe-shade " << Percent(v.fixedAt(l.frameShade)) << "\nrunaround " << int{v.byteAt(l.runaround)}
        << "\n";
  }
  // The record is released here, so every read through v has to come before this line.
  DisposeBoxRecord(rec);
}

}  // namespace

void RegisterItemLookCommands(Shell& shell) {
  Shell::Handler answer = shell.handlerOf("answer");
  shell.addCommand("answer", "answer BUTTON|button BUTTON|path PATH|cancel|new-color NAME R G B",
                   [&shell, answer](const std::vector<std::string>& a) {
    // Only the first word decides, so a button titled new-color has to be answered as `answer
    // button new-color`.
    if (a.empty() || a[0] != "new-color") return answer ? answer(a) : shell.fail("no such command in this host");
    auto component = [](const std::string& w, uint8_t* out) {
      // The length and digit tests come before std::stoi, so it can't throw on empty, non-numeric
      // or huge input. Signs are refused too.
      if (w.empty() || w.size() > 3 || w.find_first_not_of("0123456789") != std::string::npos) return false;
      const int v = std::stoi(w);
      *out = static_cast<uint8_t>(v);
      // The byte is stored before this range test: 300 leaves 44 in *out but returns false, and
      // the caller then drops the whole answer.
      return v <= 255;
    };
    NewColourAnswer c;
    if (a.size() != 5 || a[1].empty() || !component(a[2], &c.red) || !component(a[3], &c.green) ||
        !component(a[4], &c.blue)) {
      return shell.fail("usage: answer new-color NAME R G B (components 0 to 255)");
    }
    c.name = a[1];
    QueueNewColourAnswer(std::move(c));
    return true;
  });

  shell.addCommand("colour-dialogs", "colour-dialogs", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: colour-dialogs");
    const std::vector<ColourDialogRun> runs = TakeColourDialogsRun();
    for (const ColourDialogRun& r : runs) {
      shell.out() << "colour dialog " << r.dialog;
      // For a new-colour dialog a negative colour means it was cancelled; otherwise it is the id
      // of the colour made.
      if (r.dialog == "new") shell.out() << (r.colour < 0 ? " cancelled" : " made " + std::to_string(r.colour));
      if (r.dialog == "edit") shell.out() << " " << r.colour << ColourName(shell, r.colour);
      shell.out() << "\n";
    }
    if (runs.empty()) shell.out() << "no colour dialogs\n";
    return true;
  });

  shell.addCommand("rewraps", "rewraps", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: rewraps");
    // The list is held in a local before it is forgotten, so the loop below doesn't depend on the
    // host's own list.
    const std::vector<model::BoxId> items = RewrappedItems();
    ForgetRewrappedItems();
    for (model::BoxId id : items) {
      // An id that no longer finds an item is still reported, by number alone.
      const model::Item* item = shell.app().model().FindItem(id);
      shell.out() << "rewrap " << id << (item != nullptr && !item->name.empty() ? " \"" + item->name + "\"" : "") << "\n";
    }
    if (items.empty()) shell.out() << "no rewraps\n";
    return true;
  });

  Shell::Handler record = shell.handlerOf("record");
  shell.addCommand("record", "record [ITEM]", [&shell, record](const std::vector<std::string>& a) {
    // Exactly one argument is handled here; any other count goes to the earlier handler.
    if (a.size() != 1) return record ? record(a) : shell.fail("no such command in this host");
    const model::BoxId id = shell.resolveItem(a[0]);
    const model::Item* item = shell.app().model().FindItem(id);
    if (item == nullptr) return shell.fail("no item " + a[0]);
    PrintRecord(shell, *item);
    // A text item's text fields follow on one line.
    if (item->content == model::Content::kText && !item->IsGroupLike()) return PrintBoxRecordOf(shell, a[0]);
    return true;
  });
}

}  // namespace host
