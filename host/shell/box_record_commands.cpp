// `record ITEM`: a text item's box-record text fields, read from a copy rendered in the running host's layout.
#include <ostream>
#include <string>

#include "host/app/host_app.h"
#include "host/groups/box_image.h"
#include "host/shell/shell.h"
#include "sdk/box_record.h"

namespace host {

// Looks up the item, has its record rendered and prints one line of it. A negative offset in the
// layout means the field is left out of the line, so the output varies with the running host's
// profile.
bool PrintBoxRecordOf(Shell& shell, const std::string& word) {
  const model::BoxId id = shell.resolveItem(word);
  const model::Item* item = id != model::kNoBox ? shell.app().model().FindItem(id) : nullptr;
  // Group-like items are refused even when their content code is text.
  if (item == nullptr || item->content != model::Content::kText || item->IsGroupLike()) {
    return shell.fail("no text item \"" + word + "\" in the current layout");
  }
  const BoxLayout& layout = *shell.app().profile().info().boxLayout;
  // The record is owned here until DisposeBoxRecord. The view is built over it, so the release has
  // to come after the last read, and a new early return in between would have to release it too.
  BOX* rec = RenderBoxRecord(shell.app().model(), *item, layout);
  if (rec == nullptr) return shell.fail("the host has no memory for the record");
  const BoxView view(*rec, layout);
  std::ostream& out = shell.out();
  // An unnamed item is shown by its id.
  out << "record \"" << (item->name.empty() ? std::to_string(id) : item->name) << "\" shape "
      << static_cast<int>(view.shape());
  auto points = [&](const char* name, int at) {
    if (at >= 0) out << " " << name << " " << FormatPoints(view.fixedAt(at));
  };
  if (layout.insets >= 0) {
    const fixedrect r = view.insets();
    out << " insets " << FormatPoints(r.top) << " " << FormatPoints(r.left) << " " << FormatPoints(r.bottom) << " "
        << FormatPoints(r.right);
  }
  // The switch is a single bit of the flags word, so the other bits are masked away.
  if (layout.textFlags >= 0) out << " multiple " << ((view.wordAt(layout.textFlags) & kMultipleInsetsBit) != 0 ? "on" : "off");
  if (layout.columns >= 0) out << " columns " << static_cast<int>(view.byteAt(layout.columns));
  points("gutter", layout.gutter);
  if (layout.vertAlign >= 0) out << " valign " << static_cast<int>(view.byteAt(layout.vertAlign));
  points("first-baseline", layout.firstBaseline);
  points("angle", layout.textAngle);
  points("skew", layout.textSkew);
  // Both path fields need an item with a text path as well as an offset; the two orientation flags
  // lie in consecutive bytes.
  if (item->text_path != 0 && layout.pathOrientation >= 0) {
    out << " orientation " << static_cast<int>(view.byteAt(layout.pathOrientation)) << " "
        << static_cast<int>(view.byteAt(layout.pathOrientation + 1));
  }
  if (item->text_path != 0 && layout.pathAlignment >= 0) {
    out << " path-alignment " << static_cast<int>(view.byteAt(layout.pathAlignment));
  }
  out << "\n";
  DisposeBoxRecord(rec);
  return true;
}

}  // namespace host
