// Shell commands for the Document tab's work: guides on pages and spreads, the layout's display state, the file
// facts of a path, and the palette controls the other commands cannot work (sliders, path components).
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/app/user_events.h"
#include "host/model/guides.h"
#include "host/shell/shell.h"
#include "platform/Quoting.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/FileMetadata.h"
#include "platform/cocoa/PathControl.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/Slider.h"
#include "platform/cocoa/Window.h"

namespace host {

namespace {

using platform::cocoa::Application;
using platform::cocoa::View;
using platform::cocoa::Window;

// The palette is the first window in the application's list that is both floating and visible; the
// answer is null when there is none.
std::shared_ptr<Window> ShownPalette() {
  for (const auto& w : Application::shared().windows()) {
    if (w->isFloating() && w->isVisible()) return w;
  }
  return nullptr;
}

// Searches depth first and answers the first match. A view with the right name that is not visible
// does not stop the search, so a shown view of the same name further on is still found.
View* FindShown(View& view, const std::string& outlet) {
  if (view.outletName() == outlet && view.isEffectivelyVisible()) return &view;
  for (View* child : view.childViews()) {
    if (View* found = FindShown(*child, outlet)) return found;
  }
  return nullptr;
}

// Finds a control to be worked as a user would work it. On success this has already begun a user
// event and may have made the palette key, so call it only when about to act on the control. On
// failure the shell has been given the reason and the answer is null, so the caller has nothing
// more to report. The pointer is borrowed from the palette's view tree.
template <class T>
T* PaletteControl(Shell& shell, const std::string& outlet, const char* what) {
  auto palette = ShownPalette();
  if (!palette) {
    shell.fail("no palette is open");
    return nullptr;
  }
  if (palette->attachedSheet()) {
    shell.fail("the palette takes no clicks while its sheet is open");
    return nullptr;
  }
  T* control = palette->contentView() ? dynamic_cast<T*>(FindShown(*palette->contentView(), outlet)) : nullptr;
  // A missing content view, an unknown outlet, a control of another class and one that takes no
  // input all end in this one message, since the cast of a null pointer is null as well.
  if (control == nullptr || !control->acceptsUserInput()) {
    shell.fail("no " + std::string(what) + " \"" + outlet + "\" to work in the palette");
    return nullptr;
  }
  // Comes after all the checks, so a refused command begins no user event and leaves the key
  // window as it was.
  BeginUserEvent(shell.app());
  if (palette->canBecomeKey()) palette->makeKeyWindow();
  return control;
}

// Accepts a word only if the whole of it is a finite number: "1e3" gives 1000, while "12pt", "inf"
// and "nan" are refused. *out is left alone on failure.
bool ParseNumber(const std::string& s, double* out) {
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // The empty word needs its own test: strtod stops at its terminator, which would otherwise look
  // like a number read to the end.
  if (s.empty() || *end != '\0' || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

const char* DirectionName(uint8_t direction) {
  return direction == model::kGuideHorizontal ? "horizontal" : "vertical";
}

// Where the shell's guide positions are measured from, in record coordinates: the page's top-left corner for a page
// guide, the spread's first page's for a spread guide.
Fixed GuideOrigin(Shell& shell, const model::Layout& layout, bool page, int number, bool horizontal) {
  // A horizontal guide is placed by its distance down, which is measured from the same line for
  // every page and spread, so the number plays no part.
  if (horizontal) return layout.slop_length;
  Fixed origin = layout.slop_width;
  if (page) {
    // The page's place in its spread moves the origin right by that many page widths: with a slop
    // of 300 points, a page width of 600 and place 1, the origin is 300 + 600 = 900.
    const model::PageRecord r = shell.app().model().PageNumData(layout.value, number);
    origin = FixAdd(origin, FixMul(layout.page_width, IntToFixed(r.place)));
  }
  return origin;
}

}  // namespace

// The handlers keep a reference to the shell, so it must outlive them. Each looks up the palette,
// layout or project afresh when it runs.
void RegisterDocumentCommands(Shell& shell) {
  shell.addCommand("slide", "slide OUTLET VALUE", [&shell](const std::vector<std::string>& a) {
    double v = 0;
    if (a.size() != 2 || !ParseNumber(a[1], &v)) return shell.fail("usage: slide OUTLET VALUE");
    auto* slider = PaletteControl<platform::cocoa::Slider>(shell, a[0], "slider");
    // A null slider has already been reported; otherwise the slider's own answer becomes the
    // command's result.
    return slider != nullptr && slider->slideTo(v);
  });

  shell.addCommand("popup-rows", "popup-rows OUTLET", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1) return shell.fail("usage: popup-rows OUTLET");
    // This command only reads, so it goes round PaletteControl: it begins no user event, leaves
    // the key window alone, and also works while a sheet is open or the pop-up takes no input.
    auto palette = ShownPalette();
    if (!palette || !palette->contentView()) return shell.fail("no palette is open");
    auto* popUp = dynamic_cast<platform::cocoa::PopUpButton*>(FindShown(*palette->contentView(), a[0]));
    if (popUp == nullptr) return shell.fail("no pop-up \"" + a[0] + "\" shown in the palette");
    for (const auto& item : popUp->items()) {
      if (item.separator) {
        shell.out() << "  ---\n";
      } else {
        shell.out() << "  \"" << item.title << "\"" << (item.enabled ? "" : " disabled") << "\n";
      }
    }
    return true;
  });

  shell.addCommand("click-path", "click-path OUTLET INDEX", [&shell](const std::vector<std::string>& a) {
    double index = 0;
    if (a.size() != 2 || !ParseNumber(a[1], &index)) return shell.fail("usage: click-path OUTLET INDEX");
    auto* path = PaletteControl<platform::cocoa::PathControl>(shell, a[0], "path control");
    if (path == nullptr) return false;
    // The fraction is dropped, so 1.7 means component 1. Whether the component exists is left to
    // the control to answer.
    if (!path->clickComponent(static_cast<int>(index))) return shell.fail("the path has no component " + a[1]);
    return true;
  });

  // Positions are points from the top-left corner of the page (page guides) or of the spread's first page.
  shell.addCommand("guide", "guide page|spread NUMBER horizontal|vertical POSITION",
                   [&shell](const std::vector<std::string>& a) {
    double number = 0, position = 0;
    if (a.size() != 4 || (a[0] != "page" && a[0] != "spread") || !ParseNumber(a[1], &number) ||
        (a[2] != "horizontal" && a[2] != "vertical") || !ParseNumber(a[3], &position)) {
      return shell.fail("usage: guide page|spread NUMBER horizontal|vertical POSITION");
    }
    model::Layout* layout = shell.app().model().CurrentLayout();
    if (layout == nullptr) return shell.fail("no layout is open");
    const bool page = a[0] == "page";
    // Truncated before the range check: 1.9 means 1, while 0.5 becomes 0 and is refused.
    const int n = static_cast<int>(number);
    if (n < 1 || n > (page ? layout->PageCount() : layout->SpreadCount())) return shell.fail("no " + a[0] + " " + a[1]);
    const bool horizontal = a[2] == "horizontal";
    // The typed position counts from the page or spread, the stored one from the record's origin:
    // 100 points on a page whose origin is 900 is stored as 1000. The "guides" command subtracts
    // the same origin, so the two must change together.
    layout->guides.AddAt(n, horizontal ? model::kGuideHorizontal : model::kGuideVertical,
                         page ? model::kGuideOfPage : model::kGuideOfSpread,
                         FixAdd(GuideOrigin(shell, *layout, page, n, horizontal), Float64ToFixed(position)));
    // The guide list was edited directly, so the model has to be told that the layout changed.
    shell.app().model().NoteChanged(layout->value);
    return true;
  });

  shell.addCommand("guides", "guides", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: guides");
    const model::Layout* layout = shell.app().model().CurrentLayout();
    if (layout == nullptr) return shell.fail("no layout is open");
    std::size_t shown = 0;
    // Page guides are listed before spread guides, and for each number the horizontal ones before
    // the vertical ones.
    for (uint8_t kind : {model::kGuideOfPage, model::kGuideOfSpread}) {
      const int last = kind == model::kGuideOfPage ? layout->PageCount() : layout->SpreadCount();
      for (int n = 1; n <= last; ++n) {
        for (uint8_t direction : {model::kGuideHorizontal, model::kGuideVertical}) {
          const Fixed origin = GuideOrigin(shell, *layout, kind == model::kGuideOfPage, n,
                                           direction == model::kGuideHorizontal);
          for (const model::Guide* g : layout->guides.Of(n, direction, kind)) {
            shell.out() << "guide " << (kind == model::kGuideOfPage ? "page " : "spread ") << n << " "
                        << DirectionName(direction) << " " << FormatPoints(FixSub(g->position(), origin));
            // Owner and threshold are printed only when they are set, so a plain guide's line ends
            // at its position.
            if (g->owner() != FourCC()) shell.out() << " owner " << platform::quoted(g->owner().Text());
            if (g->threshold() != 0) {
              // The threshold is held as a ratio and shown as a percentage: 0.5 prints as 50.
              shell.out() << " threshold " << FormatPoints(FixMul(g->threshold(), IntToFixed(100))) << "%";
            }
            shell.out() << "\n";
            ++shown;
          }
        }
      }
    }
    if (shown == 0) shell.out() << "no guides\n";
    return true;
  });

  shell.addCommand("display", "display", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: display");
    const model::Layout* layout = shell.app().model().CurrentLayout();
    if (layout == nullptr) return shell.fail("no layout is open");
    const model::DisplayState& d = layout->display;
    // The unit codes are cast to int so that they print as numbers. The view scale is a ratio, so
    // 1.0 prints as 100%.
    shell.out() << "layout " << platform::quoted(layout->name) << " units " << static_cast<int>(layout->horizontal_unit) << " "
                << static_cast<int>(layout->vertical_unit) << " scale " << FormatPoints(FixMul(d.view_scale, IntToFixed(100)))
                << "% guides " << (d.guides_shown ? "on" : "off") << " trim-view " << (d.trim_view ? "on" : "off")
                << " invisibles " << (d.invisibles_shown ? "on" : "off") << " redraws " << d.redraws
                << " baseline-grid " << FormatPoints(layout->baseline_grid_start) << " "
                << FormatPoints(layout->baseline_grid_increment);
    // This setting is printed for one host version only, so the line is longer there than for the
    // others.
    if (shell.app().profile().version == HostVersion::k6) {
      shell.out() << " greek-pictures " << (d.greek_pictures ? "on" : "off");
    }
    shell.out() << "\n";
    return true;
  });

  // Dates in seconds since 1970; the word "project" names the current project's file.
  shell.addCommand("file-facts", "file-facts PATH|project CREATED MODIFIED SIZE",
                   [&shell](const std::vector<std::string>& a) {
    double created = 0, modified = 0, size = 0;
    if (a.size() != 4 || !ParseNumber(a[1], &created) || !ParseNumber(a[2], &modified) || !ParseNumber(a[3], &size)) {
      return shell.fail("usage: file-facts PATH|project CREATED MODIFIED SIZE");
    }
    std::string path = a[0];
    // The bare word is taken as the project before it can be taken as a path, so a file of that
    // name cannot be meant by it.
    if (path == "project") {
      const model::Project* p = shell.app().model().FindProject(shell.app().model().current_project());
      if (p == nullptr || !p->has_file || p->file_path.empty()) return shell.fail("the current project has no file");
      path = p->file_path;
    }
    platform::cocoa::FileFacts facts;
    facts.creationDate = created;
    facts.contentChangeDate = modified;
    facts.size = static_cast<int64_t>(size);
    // The facts are recorded against the path as text; nothing here checks that the file exists or
    // writes to it.
    platform::cocoa::FileMetadata::setSimulatedFacts(path, facts);
    return true;
  });
}

}  // namespace host
