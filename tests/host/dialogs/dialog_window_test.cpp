// A classic dialog drawn through the modern drawing code: each shown item at its rect as the control it is, the
// shown page's items with the dialog's, hidden items left out, and an open pop-up list under its item.
#include <gtest/gtest.h>

#include <string>

#include "dialog_fixture.h"
#include "host/shell/dialog_window.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/WindowDrawing.h"
#include "platform/cocoa/WindowGeometry.h"

namespace {

using dialogtest::DialogTest;
using platform::cocoa::makeRect;
using platform::cocoa::WindowDrawing;
using platform::cocoa::WindowGeometry;

host::dialogs::Item& Add(XDDialogRec& d, int32_t number, XDItemKind kind, Rect rect, std::u16string title = {},
                         int32_t value = 0) {
  host::dialogs::Item& item = d.items[number];
  item.number = number;
  item.kind = kind;
  item.declared = true;
  item.rect = rect;
  item.title = std::move(title);
  item.hasText = true;
  item.value = value;
  return item;
}

class DialogWindowTest : public DialogTest {};

TEST_F(DialogWindowTest, ShownItemsAreDrawnAtTheirRectsAsTheControlsTheyAre) {
  XDDialogRec master;
  master.name = "master";
  master.title = "Tallisk";
  master.bounds = Rect{300, 400, 360, 700};  // 300 across, 60 down
  XDDialogRec page;
  page.name = "Text";
  page.parent = &master;
  page.pageIndex = 0;
  Add(master, 2, XDItemKind::kTabControl, Rect{0, 0, 60, 300});
  master.items[2].pages = {&page};
  master.items[2].shownPage = 0;
  Add(master, 3, XDItemKind::kButton, Rect{2, 2, 18, 62}, u"Text", 1);
  Add(master, 4, XDItemKind::kButton, Rect{2, 64, 18, 124}, u"Item", 0).state = itemstate::kDisabled;
  Add(master, 5, XDItemKind::kStaticText, Rect{2, 130, 18, 200}, u"Hidden").state = itemstate::kHidden;
  Add(page, 1, XDItemKind::kEditField, Rect{30, 10, 46, 90}, u"12 pt");
  Add(page, 2, XDItemKind::kCheckBox, Rect{30, 100, 46, 180}, u"Shift", 1);

  auto window = host::DialogWindow(dm(), master);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->title(), "Tallisk");
  // The bounds are the content; the palette's title bar comes on top.
  EXPECT_EQ(window->frame().size.width, 300);
  EXPECT_EQ(window->frame().size.height, 60 + WindowGeometry::titleBarHeight(*window));
  const double top = WindowGeometry::titleBarHeight(*window);

  std::map<std::string, const platform::cocoa::View*> shown;
  for (const auto* view : WindowGeometry::shownViews(*window)) shown[view->outletName()] = view;
  EXPECT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown.count("master:5"), 0u) << "a hidden item is not drawn";
  ASSERT_EQ(shown.count("Text:1"), 1u) << "the shown page's items are";
  EXPECT_EQ(WindowGeometry::rectInWindow(*shown["master:3"]), makeRect(2, top + 2, 60, 16));
  EXPECT_EQ(WindowGeometry::rectInWindow(*shown["Text:2"]), makeRect(100, top + 30, 80, 16));

  const auto* tab = dynamic_cast<const platform::cocoa::Button*>(shown["master:3"]);
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(tab->isOn()) << "the chosen tab button shows pressed";
  EXPECT_FALSE(dynamic_cast<const platform::cocoa::Button*>(shown["master:4"])->isEnabled());
  EXPECT_TRUE(dynamic_cast<const platform::cocoa::Button*>(shown["Text:2"])->isOn());
  const auto* field = dynamic_cast<const platform::cocoa::TextField*>(shown["Text:1"]);
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isEditable());
  EXPECT_EQ(field->stringValue(), "12 pt");

  // The drawing shows each: the pressed tab button differs from the one not chosen.
  const platform::cocoa::Picture picture = WindowDrawing::draw(*window);
  EXPECT_EQ(picture.width, 300);
  EXPECT_NE(picture.at(30, static_cast<int>(top) + 10), picture.at(94, static_cast<int>(top) + 10));
}

}  // namespace
