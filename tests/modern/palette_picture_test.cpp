// The palette drawn as a picture, tab by tab, on both builds, and judged as a person would: the picture has the
// window's size and is not blank, every control shown lies inside the window and inside what holds it, no two
// controls overlap unless one holds the other, and every text fits the room its control gives it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "builds_fixture.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/TabView.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/WindowDrawing.h"
#include "platform/cocoa/WindowGeometry.h"

namespace {

using palettetest::BuildsTest;
using platform::cocoa::DrawnPart;
using platform::cocoa::Picture;
using platform::cocoa::Rect;
using platform::cocoa::View;
using platform::cocoa::Window;
using platform::cocoa::WindowDrawing;
using platform::cocoa::WindowGeometry;

std::string NameOf(const View* view) {
  if (view == nullptr) return "the title bar";
  if (!view->outletName().empty()) return view->outletName();
  if (const auto* label = dynamic_cast<const platform::cocoa::TextField*>(view)) return "caption \"" + label->stringValue() + "\"";
  return "a view without outlet";
}

std::string Describe(const Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.minX())) + ", " + std::to_string(static_cast<int>(r.minY())) + ", " +
         std::to_string(static_cast<int>(r.size.width)) + " x " + std::to_string(static_cast<int>(r.size.height)) + ")";
}

// The rect of what holds a view on screen: its superview, or for a tab item's view the tab view's content.
Rect HolderRect(const View& view) {
  const View* parent = view.superview();
  if (parent == nullptr) return Rect{};
  return WindowGeometry::rectInWindow(*parent);
}

// Everything a person would find wrong with the picture of the window, one line each.
std::vector<std::string> LayoutFaults(const Window& window) {
  std::vector<std::string> faults;
  const Picture picture = WindowDrawing::draw(window);
  if (picture.width != static_cast<int>(window.frame().size.width) ||
      picture.height != static_cast<int>(window.frame().size.height)) {
    faults.push_back("the picture is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                     ", not the window's frame");
  }
  std::set<uint32_t> colours(picture.pixels.begin(), picture.pixels.end());
  if (colours.size() < 16) faults.push_back("the picture is blank");

  const Rect windowRect = platform::cocoa::makeRect(0, 0, window.frame().size.width, window.frame().size.height);
  const std::vector<DrawnPart> parts = WindowDrawing::parts(window);
  std::vector<const DrawnPart*> views;
  for (const DrawnPart& part : parts) {
    if (part.view != nullptr) {
      views.push_back(&part);
      if (part.rect.size.width <= 0 || part.rect.size.height <= 0) {
        faults.push_back(NameOf(part.view) + " has no size");
        continue;
      }
      if (!WindowGeometry::contains(windowRect, part.rect)) faults.push_back(NameOf(part.view) + " lies outside the window");
      const Rect holder = HolderRect(*part.view);
      if (!WindowGeometry::contains(holder, part.rect)) {
        faults.push_back(NameOf(part.view) + " " + Describe(part.rect) + " sticks out of " +
                         NameOf(part.view->superview()) + " " + Describe(holder));
      }
    }
    for (const auto& text : part.texts) {
      if (text.size.width > text.box.size.width || text.size.height > text.box.size.height) {
        faults.push_back("\"" + text.text + "\" of " + NameOf(part.view) + " takes " +
                         std::to_string(static_cast<int>(text.size.width)) + " x " +
                         std::to_string(static_cast<int>(text.size.height)) + " in " + Describe(text.box));
      }
    }
  }
  for (size_t i = 0; i < views.size(); ++i) {
    for (size_t j = i + 1; j < views.size(); ++j) {
      const Rect& a = views[i]->rect;
      const Rect& b = views[j]->rect;
      if (WindowGeometry::overlap(a, b) && !WindowGeometry::contains(a, b) && !WindowGeometry::contains(b, a)) {
        faults.push_back(NameOf(views[i]->view) + " " + Describe(a) + " overlaps " + NameOf(views[j]->view) + " " +
                         Describe(b));
      }
    }
  }
  return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += "  " + line + "\n";
  return out;
}

struct TabCase {
  int tab;
  const char* setup[3];  // shell lines that bring the tab's controls up
};

// Each tab with a selection that shows its full panel (the table's rows and columns on the Item tab).
const TabCase kTabs[] = {
    {0, {"tool content", "select Story", nullptr}},
    {1, {"tool content", "select Photo", nullptr}},
    {2, {"tool item", "select-table Grid", nullptr}},
    {3, {"select", nullptr, nullptr}},
    {4, {"select", nullptr, nullptr}},
};

class PalettePicture : public BuildsTest {
 protected:
  // The palette on the tab, with a long date and size on the Document tab.
  Window& Show(const TabCase& c) {
    if (h) {
      shell.reset();
      h->quit();
      h.reset();
    }
    Launch("snapshot.json", c.tab);
    run("file-facts project 1790772720 1790772720 987654321");
    for (const char* line : c.setup) {
      if (line == nullptr) continue;
      // Host 10 has no table tools: its Item tab shows any item.
      run(host10() && std::string(line) == "select-table Grid" ? "select Story" : line);
    }
    run("tick 2");
    run("tab " + std::to_string(c.tab));
    Window* palette = h->palette();
    EXPECT_NE(palette, nullptr);
    EXPECT_EQ(h->tabs()->indexOfSelectedItem(), c.tab);
    return *palette;
  }
};

INSTANTIATE_TEST_SUITE_P(Builds, PalettePicture, ::testing::Values(HostVersion::k2016, HostVersion::k10),
                         [](const auto& info) { return info.param == HostVersion::k10 ? "Host10" : "Host2016"; });

TEST_P(PalettePicture, EveryTabLooksRight) {
  for (const TabCase& c : kTabs) {
    SCOPED_TRACE("tab " + std::to_string(c.tab));
    Window& palette = Show(c);
    // The tab's panel is up, not its "no selection" text.
    const std::vector<DrawnPart> parts = WindowDrawing::parts(palette);
    EXPECT_GT(parts.size(), 5u);
    for (const DrawnPart& part : parts) {
      if (part.view != nullptr) {
        EXPECT_FALSE(part.view->outletName().starts_with("no")) << part.view->outletName();
      }
    }
    EXPECT_EQ(Joined(LayoutFaults(palette)), "");
  }
}

TEST_P(PalettePicture, TheSheetsLookRight) {
  Show(kTabs[0]);
  // The layout's count fills the "Text Count" sheet, its title on two lines.
  run("click layoutTextCountButton");
  for (const char* title : {"Text Count", "Box Insets", "About Tallisk"}) {
    Window* found = nullptr;
    for (const auto& w : platform::cocoa::Application::shared().windows()) {
      if (w->title() == title) found = w.get();
    }
    ASSERT_NE(found, nullptr) << title;
    EXPECT_EQ(Joined(LayoutFaults(*found)), "") << title;
  }
}

// The checks catch a control moved onto another and a text too long for its control.
TEST_P(PalettePicture, AMisplacedControlFails) {
  Window& palette = Show(TabCase{2, {"tool item", "select Story", nullptr}});
  View* x = palette.findView("xField");
  View* y = palette.findView("yField");
  ASSERT_TRUE(x != nullptr && y != nullptr);
  const Rect before = x->frame();
  x->setFrame(platform::cocoa::makeRect(y->frame().origin.x + 10, y->frame().origin.y + 4, before.size.width,
                                        before.size.height));
  const std::string moved = Joined(LayoutFaults(palette));
  EXPECT_NE(moved.find("xField"), std::string::npos) << moved;
  EXPECT_NE(moved.find("overlaps"), std::string::npos) << moved;
  x->setFrame(before);
  EXPECT_EQ(Joined(LayoutFaults(palette)), "");

  auto* field = palette.find<platform::cocoa::TextField>("xField");
  field->setStringValue("123456789012345678901234567890 in");
  const std::string overflowing = Joined(LayoutFaults(palette));
  EXPECT_NE(overflowing.find("\"123456789012345678901234567890 in\" of xField"), std::string::npos) << overflowing;
}

}  // namespace
