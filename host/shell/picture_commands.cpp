// Shell commands for pictures: a picture box's link state, and the lines of chosen palette controls and the items
// of a pull-down (so a script can leave out facts that depend on where the files lie).
#include <memory>
#include <string>
#include <vector>

#include "host/shell/shell.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/View.h"
#include "platform/cocoa/Window.h"

namespace host {

namespace {

using platform::cocoa::Application;
using platform::cocoa::View;

void Collect(View& view, const std::string& outlet, std::vector<View*>& out) {
  if (view.outletName() == outlet) out.push_back(&view);
  for (View* child : view.childViews()) Collect(*child, outlet, out);
}

// The visible control of the first shown palette, or of the sheet attached to it, with that outlet name.
View* ShownControl(const std::string& outlet) {
  for (const auto& w : Application::shared().windows()) {
    if (!w->isFloating() || !w->isVisible()) continue;
    for (const platform::cocoa::Window* in : {w.get(), w->attachedSheet().get()}) {
      if (in == nullptr || !in->contentView()) continue;
      std::vector<View*> named;
      Collect(*in->contentView(), outlet, named);
      for (View* v : named) {
        if (v->isEffectivelyVisible()) return v;
      }
    }
  }
  return nullptr;
}

}  // namespace

void RegisterPictureCommands(Shell& shell) {
  shell.addCommand("picture-link", "picture-link ITEM file|embedded|no-disk-file|modified|unusable",
                   [&shell](const std::vector<std::string>& a) {
    if (a.size() != 2) return shell.fail("usage: picture-link ITEM file|embedded|no-disk-file|modified|unusable");
    model::Item* item = shell.app().model().FindItem(shell.resolveItem(a[0]));
    if (item == nullptr || item->content != model::Content::kPicture) return shell.fail("not a picture box: " + a[0]);
    model::PictureState& p = item->picture;
    if (a[1] == "file") {
      p.link = model::PictureLink::kFile;
      p.stale = false;
      p.unusable_reference = false;
    } else if (a[1] == "embedded") {
      p.link = model::PictureLink::kEmbedded;
    } else if (a[1] == "no-disk-file") {
      p.link = model::PictureLink::kNoDiskFile;
    } else if (a[1] == "modified") {
      p.stale = true;
    } else if (a[1] == "unusable") {
      p.unusable_reference = true;
    } else {
      return shell.fail("unknown picture link: " + a[1]);
    }
    shell.app().model().NoteChanged(item->layout);
    return true;
  });

  shell.addCommand("controls", "controls OUTLET...", [&shell](const std::vector<std::string>& a) {
    if (a.empty()) return shell.fail("usage: controls OUTLET...");
    for (const std::string& outlet : a) {
      const View* v = ShownControl(outlet);
      shell.out() << "  " << outlet << ": " << (v != nullptr ? v->describe() : std::string("not shown")) << "\n";
    }
    return true;
  });

  shell.addCommand("popup-items", "popup-items OUTLET", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1) return shell.fail("usage: popup-items OUTLET");
    const auto* popUp = dynamic_cast<const platform::cocoa::PopUpButton*>(ShownControl(a[0]));
    if (popUp == nullptr) return shell.fail("no pull-down shown: " + a[0]);
    int row = 0;
    for (const platform::cocoa::PopUpItem& item : popUp->items()) {
      shell.out() << "  " << row++ << ": ";
      if (item.separator) {
        shell.out() << "----\n";
        continue;
      }
      shell.out() << "\"" << item.title << "\"" << (item.enabled ? "" : " disabled") << (item.tag == 1 ? " ticked" : "")
                  << (item.imageName.empty() ? "" : " image \"" + item.imageName + "\"") << "\n";
    }
    return true;
  });
}

}  // namespace host
