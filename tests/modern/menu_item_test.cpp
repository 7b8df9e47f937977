// The palette's menu item: added once to the host's Window menu, titled after the palette's state at each menu
// update, opening and closing the palette; without the Window menu or without the nib there is no item.
#include <gtest/gtest.h>

#include "host/app/host_menus.h"
#include "modern/TalliskMenu.h"
#include "modern/TalliskNib.h"
#include "modern/TalliskWindow.h"
#include "palette_host.h"
#include "platform/Record.h"
#include "platform/Reset.h"
#include "platform/RunLoop.h"
#include "platform/cocoa/Menu.h"
#include "sdk/calls/menus.h"

namespace {

using palettetest::PaletteHost;
using palettetest::PaletteOptions;
using platform::cocoa::Menu;
using platform::cocoa::MenuItem;
using platform::cocoa::PropertyValue;

// Checks the palette's menu item at two levels: through a launched host with menu, palette and
// preferences together, and through the menu object alone with a hand-built menu record. The host
// tests follow one loop, in which choosing the item opens or closes the palette and the next menu
// update retitles the item to match. The counting helper walks submenus too, so a second item
// added anywhere in the menu bar would be found. In the object tests the nib and the menu item are
// process-wide state, which the fixture and the menu's destructor clear again.
int CountItems(const Menu& menu, const std::string& prefix) {
  int n = 0;
  for (const auto& item : menu.items()) {
    if (item->title().rfind(prefix, 0) == 0 || item->title().find("Tallisk") != std::string::npos) ++n;
    if (item->submenu()) n += CountItems(*item->submenu(), prefix);
  }
  return n;
}

TEST(PaletteMenuItem, OneItemInTheWindowMenuReadingHideOnceThePaletteOpenedAtLaunch) {
  PaletteHost h;
  h.launch();
  Menu& main = host::MenusOf(h.app()).mainMenu();
  MenuItem* window = main.itemWithTag(9);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->submenu()->numberOfItems(), 1);
  MenuItem& item = *window->submenu()->items()[0];
  // The title is read from the item itself here, because asking the host for it further down runs
  // a menu update and changes it.
  EXPECT_EQ(item.title(), "Orvanel Tallisk...") << "until the host first updates its menus";
  EXPECT_TRUE(h.palette()->isVisible()) << "the palette opened while the nib loaded";
  EXPECT_EQ(h.menuItemTitle(), "Hide Tallisk Palette");
  EXPECT_TRUE(item.isEnabled());
  EXPECT_EQ(CountItems(main, "Orvanel"), 1);

  // The item's tag is the host id it was given, registered as the XTension's own item 0.
  const auto& owners = host::MenusOf(h.app()).owners();
  ASSERT_EQ(owners.count(static_cast<int16_t>(item.tag())), 1u);
  EXPECT_EQ(owners.at(static_cast<int16_t>(item.tag())).ownId, 0);
  // The four letters are packed with the first in the lowest byte, so K is bits 0 to 7 and R bits
  // 24 to 31.
  const uint32_t ktqr = 'K' | ('T' << 8) | ('Q' << 16) | (static_cast<uint32_t>('R') << 24);
  EXPECT_EQ(owners.at(static_cast<int16_t>(item.tag())).xtId, ktqr);
}

TEST(PaletteMenuItem, ClosesAndOpensThePalette) {
  PaletteHost h;
  h.launch();
  ASSERT_TRUE(h.chooseMenuItem());
  EXPECT_FALSE(h.palette()->isVisible());
  // The palette's timer runs only while it is open: closing leaves none, and reopening must start
  // one and not two.
  EXPECT_EQ(platform::RunLoop::main().timerCount(), 0u);
  EXPECT_EQ(h.storedPreference("paletteOpen"), PropertyValue(false));
  EXPECT_EQ(h.menuItemTitle(), "Show Tallisk Palette");

  ASSERT_TRUE(h.chooseMenuItem());
  EXPECT_TRUE(h.palette()->isVisible());
  EXPECT_TRUE(h.palette()->isKeyWindow());
  EXPECT_EQ(platform::RunLoop::main().timerCount(), 1u);
  EXPECT_EQ(h.menuItemTitle(), "Hide Tallisk Palette");
}

TEST(PaletteMenuItem, OpensAPaletteClosedByItsCloseBox) {
  PaletteHost h;
  h.launch();
  ASSERT_TRUE(h.palette()->performClose());
  // The palette was closed without the menu item's help. After one turn of the run loop the next
  // choice must open it, not act as if it were still open.
  h.tick();
  ASSERT_TRUE(h.chooseMenuItem());
  EXPECT_TRUE(h.palette()->isVisible());
  EXPECT_EQ(h.menuItemTitle(), "Hide Tallisk Palette");
}

TEST(PaletteMenuItem, StoredClosedPaletteStaysClosedAndReadsShow) {
  PaletteHost h;
  // Stored before the launch, because the palette decides while loading whether to open.
  h.storePreferences(PropertyValue(PropertyValue::Dictionary{{"paletteOpen", false}}));
  h.launch();
  ASSERT_NE(h.palette(), nullptr);
  EXPECT_FALSE(h.palette()->isVisible());
  EXPECT_EQ(platform::RunLoop::main().timerCount(), 0u);
  EXPECT_EQ(h.menuItemTitle(), "Show Tallisk Palette");
}

TEST(PaletteMenuItem, WithoutTheWindowMenuThereIsNoItemButThePaletteLoads) {
  PaletteOptions options;
  options.windowMenu = false;
  PaletteHost h(options);
  h.launch();
  EXPECT_EQ(CountItems(host::MenusOf(h.app()).mainMenu(), "Orvanel"), 0);
  EXPECT_TRUE(host::MenusOf(h.app()).owners().empty()) << "no host id is registered";
  // An empty title means that no item was found. The palette itself does not depend on the menu
  // and still opens.
  EXPECT_EQ(h.menuItemTitle(), "");
  ASSERT_NE(h.palette(), nullptr);
  EXPECT_TRUE(h.palette()->isVisible());
}

TEST(PaletteMenuItem, Host10BuildAddsTheSameItem) {
  PaletteOptions options;
  options.version = HostVersion::k10;
  PaletteHost h(options);
  h.launch();
  EXPECT_EQ(h.menuItemTitle(), "Hide Tallisk Palette");
  ASSERT_TRUE(h.chooseMenuItem());
  EXPECT_EQ(h.menuItemTitle(), "Show Tallisk Palette");
}

// The menu object of the XTension code linked into this test, driven without a host.
class MenuObject : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Reset();
    window_ = MenuItem::create("Window");
    // The Window menu is found by its tag 9, so the hand-built item needs it as much as the title.
    window_->setTag(9);
    window_->setSubmenu(Menu::create("Window"));
    main_->addItem(window_);
    // The record holds a plain pointer; the fixture's shared pointer keeps the menu alive.
    rec_.mainMenu = main_.get();
  }
  void TearDown() override {
    // The missing-nib switch would otherwise carry over into later tests.
    SetTalliskNibMissingForTesting(false);
    ReleaseTalliskNib();
    platform::Reset();
  }

  palettetest::TempFolder prefs_;
  palettetest::TempFolder caches_;
  // Declared after the folders, so the variables are set once the folders exist and restored
  // before these are removed.
  palettetest::ScopedEnv prefsEnv_{"TALLISK_PREFERENCES_DIR", prefs_.path().string()};
  palettetest::ScopedEnv cachesEnv_{"XDG_CACHE_HOME", caches_.path().string()};
  std::shared_ptr<Menu> main_ = Menu::create("Main Menu");
  std::shared_ptr<MenuItem> window_;
  xtmainmenurec rec_;
};

TEST_F(MenuObject, MissingNibAlertsAndAddsNoItem) {
  SetTalliskNibMissingForTesting(true);
  {
    TalliskMenu menu;
    // A missing nib is shown to the user as an alert, but the callback still returns 0 to the
    // host. The update that follows has no item to retitle.
    EXPECT_EQ(menu.addMenuItems(&rec_), 0);
    EXPECT_EQ(menu.updateMenuItems(nullptr), 0);
  }
  EXPECT_EQ(window_->submenu()->numberOfItems(), 0);
  const auto alerts = platform::Record::entries(platform::RecordEntry::Kind::Alert);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].message, "Error loading Orvanel Tallisk nib file");
  EXPECT_EQ(alerts[0].informative, "");
  EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"OK"});
  EXPECT_FALSE(TalliskNibLoaded());
}

TEST_F(MenuObject, ReleaseTakesTheItemOutOfTheHostsMenu) {
  {
    TalliskMenu menu;
    EXPECT_EQ(menu.addMenuItems(&rec_), 0);
    ASSERT_EQ(window_->submenu()->numberOfItems(), 1);
    // The item refers to the menu object by plain address, so the object's destructor has to take
    // the item out of the host's menu.
    EXPECT_EQ(window_->submenu()->items()[0]->target(), &menu);
  }
  EXPECT_EQ(window_->submenu()->numberOfItems(), 0) << "no item is left whose action reaches a released object";
  EXPECT_EQ(gMainMenuItem, nullptr);
}

TEST_F(MenuObject, RecordWithoutAMainMenuAddsNothing) {
  TalliskMenu menu;
  // Its main menu is never set. This, a null record and an update without an item all have to
  // return 0 and leave the global item null.
  xtmainmenurec empty;
  EXPECT_EQ(menu.addMenuItems(&empty), 0);
  EXPECT_EQ(menu.addMenuItems(nullptr), 0);
  EXPECT_EQ(menu.updateMenuItems(nullptr), 0);
  EXPECT_EQ(gMainMenuItem, nullptr);
}

TEST_F(MenuObject, BuildsSubmenusWithoutAutomaticEnabling) {
  TalliskMenu menu;
  std::shared_ptr<MenuItem> created;
  auto submenu = menu.insertMenuTo(*window_->submenu(), "Tools", 4, -1, false, &created);
  ASSERT_NE(submenu, nullptr);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->submenu(), submenu);
  EXPECT_FALSE(submenu->autoenablesItems());
  // An item that opens a submenu gets no action of its own.
  EXPECT_FALSE(created->hasAction());
  auto first = menu.insertMenuItemTo(*submenu, "B", 1, -1, false, [](MenuItem&) {});
  // Index 0 places A ahead of B, which was inserted first with -1.
  auto second = menu.insertMenuItemTo(*submenu, "A", 2, 0, false, [](MenuItem&) {});
  EXPECT_EQ(submenu->items()[0], second);
  EXPECT_EQ(submenu->items()[1], first);
}

}  // namespace
