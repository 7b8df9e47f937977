// Shell commands for pictures: a picture box's link state, the facts the host reads of picture files, and the lines
// of chosen palette controls and the items of a pull-down (so a script can leave out facts that depend on where the
// files lie).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/io/pictures/picture_facts.h"
#include "host/shell/shell.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/View.h"
#include "platform/cocoa/Window.h"

namespace host {

namespace {

using platform::cocoa::Application;
using platform::cocoa::View;

// Walks depth first and adds a parent before its children, so the matches come out in tree order.
// It appends to out without clearing it.
void Collect(View& view, const std::string& outlet, std::vector<View*>& out) {
  if (view.outletName() == outlet) out.push_back(&view);
  for (View* child : view.childViews()) Collect(*child, outlet, out);
}

// The visible control of the first shown palette, or of the sheet attached to it, with that outlet name.
View* ShownControl(const std::string& outlet) {
  for (const auto& w : Application::shared().windows()) {
    if (!w->isFloating() || !w->isVisible()) continue;
    // The window's own content is searched before its sheet, so a visible match in the palette
    // wins over one in the sheet.
    for (const platform::cocoa::Window* in : {w.get(), w->attachedSheet().get()}) {
      if (in == nullptr || !in->contentView()) continue;
      std::vector<View*> named;
      Collect(*in->contentView(), outlet, named);
      for (View* v : named) {
        // Several views can carry the same outlet name; hidden ones are passed over until one is
        // effectively visible.
        if (v->isEffectivelyVisible()) return v;
      }
    }
  }
  return nullptr;
}

// Up to two decimals, trailing zeros left out.
std::string Decimal(double v) {
  // The two fixed decimals mean there is a point in the text, and it stops the stripping of zeros:
  // "72.50" becomes "72.5", while "100.00" becomes "100." and then "100", not "1".
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

// One line of the facts a picture box of the file would get; "-" for a fact the file does not give.
std::string PictureFactsLine(const std::string& path) {
  // Stays negative unless the reader fills in a size, so an empty file still prints "0 bytes" and
  // an unknown size prints "- bytes".
  int64_t bytes = -1;
  const pictures::PictureFacts f = pictures::ReadPictureFactsFromFile(path, nullptr, &bytes);
  const std::string size = bytes >= 0 ? std::to_string(static_cast<long long>(bytes)) + " bytes" : "- bytes";
  // An unreadable file still gets a full line with the reason and whatever size is known.
  if (!f.readable) return path + ": unreadable (" + f.error + "), " + size;
  const uint32_t code = pictures::FileTypeCode(f.format);
  std::string type = "'";
  // Takes the four bytes of the code from the highest down, one character each: 0x41424344 prints
  // as 'ABCD'.
  for (int shift = 24; shift >= 0; shift -= 8) type.push_back(static_cast<char>((code >> shift) & 0xFF));
  type += "'";
  const std::string colour = pictures::ColourSpaceCode(f.colour);
  const std::string pixels =
      f.width > 0 && f.height > 0 ? std::to_string(f.width) + " x " + std::to_string(f.height) + " px" : "- px";
  std::string dpi = "- dpi";
  if (f.xResolution > 0) {
    // A missing vertical resolution takes the horizontal one, and equal values print once: 300 and
    // 0 give "300 dpi", 300 and 150 give "300 x 150 dpi".
    const double y = f.yResolution > 0 ? f.yResolution : f.xResolution;
    dpi = Decimal(f.xResolution) + (y != f.xResolution ? " x " + Decimal(y) : "") + " dpi";
  }
  const std::string compression =
      f.format == pictures::PictureFormat::kTIFF ? std::to_string(f.tiffCompression) : std::string("-");
  return path + ": " + pictures::FormatName(f.format) + ", type " + type + ", colour " +
         (colour.empty() ? std::string("-") : colour) + ", " + pixels + ", " + dpi + ", compression " + compression +
         ", " + size;
}

void RegisterPictureCommands(Shell& shell) {
  shell.addCommand("picture-facts", "picture-facts PATH...", [&shell](const std::vector<std::string>& a) {
    if (a.empty()) return shell.fail("usage: picture-facts PATH...");
    // An unreadable path produces its own line and does not fail the command, so the remaining
    // paths are still printed.
    for (const std::string& path : a) shell.out() << PictureFactsLine(path) << "\n";
    return true;
  });

  shell.addCommand("picture-link", "picture-link ITEM file|embedded|no-disk-file|modified|unusable|refuses-update",
                   [&shell](const std::vector<std::string>& a) {
    if (a.size() != 2) return shell.fail("usage: picture-link ITEM file|embedded|no-disk-file|modified|unusable|refuses-update");
    model::Item* item = shell.app().model().FindItem(shell.resolveItem(a[0]));
    if (item == nullptr || item->content != model::Content::kPicture) return shell.fail("not a picture box: " + a[0]);
    // A reference into the model's item: the assignments below change the document's state
    // directly.
    model::PictureState& p = item->picture;
    // Only "file" resets the three flags. The other words each change one field and leave the
    // rest, so they add up over several commands: "modified" followed by "unusable" leaves both
    // set. A script that needs a known state starts with "file".
    if (a[1] == "file") {
      p.link = model::PictureLink::kFile;
      p.stale = false;
      p.unusable_reference = false;
      p.refuse_reimport = false;
    } else if (a[1] == "embedded") {
      p.link = model::PictureLink::kEmbedded;
    } else if (a[1] == "no-disk-file") {
      p.link = model::PictureLink::kNoDiskFile;
    } else if (a[1] == "modified") {
      p.stale = true;
    } else if (a[1] == "unusable") {
      p.unusable_reference = true;
    } else if (a[1] == "refuses-update") {
      p.refuse_reimport = true;
    } else {
      // Returns before the change is noted, since an unknown word has altered nothing.
      return shell.fail("unknown picture link: " + a[1]);
    }
    // Tells the model about the layout after the fields are set, because they were written
    // directly and not through a model call.
    shell.app().model().NoteChanged(item->layout);
    return true;
  });

  shell.addCommand("controls", "controls OUTLET...", [&shell](const std::vector<std::string>& a) {
    if (a.empty()) return shell.fail("usage: controls OUTLET...");
    for (const std::string& outlet : a) {
      // An outlet that is not shown is an answer here and not an error, so a script can check for
      // absence.
      const View* v = ShownControl(outlet);
      shell.out() << "  " << outlet << ": " << (v != nullptr ? v->describe() : std::string("not shown")) << "\n";
    }
    return true;
  });

  shell.addCommand("popup-items", "popup-items OUTLET", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1) return shell.fail("usage: popup-items OUTLET");
    // The cast gives null both for a control that is not shown and for one of another class, so
    // the two cases share one message.
    const auto* popUp = dynamic_cast<const platform::cocoa::PopUpButton*>(ShownControl(a[0]));
    if (popUp == nullptr) return shell.fail("no pull-down shown: " + a[0]);
    int row = 0;
    for (const platform::cocoa::PopUpItem& item : popUp->items()) {
      // Separators take a row number too, so the printed numbers are positions in the full item
      // list, counted from 0.
      shell.out() << "  " << row++ << ": ";
      if (item.separator) {
        shell.out() << "----\n";
        continue;
      }
      // Only a tag of exactly 1 prints as ticked; other tag values print nothing.
      shell.out() << "\"" << item.title << "\"" << (item.enabled ? "" : " disabled") << (item.tag == 1 ? " ticked" : "")
                  << (item.imageName.empty() ? "" : " image \"" + item.imageName + "\"") << "\n";
    }
    return true;
  });
}

}  // namespace host
