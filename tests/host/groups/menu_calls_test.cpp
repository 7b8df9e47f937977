// xtmenu and xtxmenu, and the host's menus they stand on: command ids, the registration of an XTension's item, the
// refresh request, and callback 6 sent once per registration.
#include <gtest/gtest.h>

#include <set>

#include "host/app/host_menus.h"
#include "host_calls.h"
#include "sdk/callback_codes.h"
#include "sdk/calls/menus.h"

namespace {

// An id has to come from NewMenuItemID before RegisterMenuItem accepts it, and the two calls share
// the host's record of issued ids.
TEST(MenuCalls, CommandIdsAreFreshAndOnlyIssuedOnesRegister) {
  host::HostApp app{host::HostProfile{}};
  auto newId = hostcalls::Fn<xtxmenu::NewMenuItemID>(app);
  auto registerItem = hostcalls::Fn<xtxmenu::RegisterMenuItem>(app);
  ASSERT_NE(newId, nullptr);
  ASSERT_NE(registerItem, nullptr);
  // The set drops duplicates, so a size of 50 after 50 calls shows that no id was repeated.
  std::set<int16_t> ids;
  for (int i = 0; i < 50; ++i) {
    int16_t id = 0;
    ASSERT_EQ(newId(&id), 0);
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 50u);
  EXPECT_EQ(newId(nullptr), -50);

  const int16_t issued = *ids.begin();
  // The 7 is the XTension's own number for the item; the host files it under the issued id and
  // gives it back as ownId.
  EXPECT_EQ(registerItem(0x5251544B, 7, 0, issued), 0);
  ASSERT_EQ(host::MenusOf(app).owners().count(issued), 1u);
  EXPECT_EQ(host::MenusOf(app).owners().at(issued).ownId, 7);
  // This relies on 12 not being among the ids issued above.
  EXPECT_EQ(registerItem(0x5251544B, 0, 0, 12), -50) << "an id the host never handed out";
}

// A refresh request just raises a pending flag. The callback goes out when updateMenuItems runs,
// which also lowers the flag, so an XTension is not called back in the middle of its own call.
TEST(MenuCalls, RefreshIsDeferredToTheNextMenuUpdate) {
  host::HostApp app{host::HostProfile{}};
  int updates = 0;
  // The lambda captures nothing, so the counter reaches it through the context pointer; the comma
  // expression counts the call and then returns 0.
  app.callbacks().add(-1, cbcode::kUpdateMenuItems, [](void*, void* n) { return ++*static_cast<int*>(n), 0; }, 7,
                      200, &updates);
  auto refresh = hostcalls::Fn<xtmenu::RefreshMenus>(app);
  auto refresh5463 = hostcalls::Fn<xtmenu::RefreshMenusAndPalettes>(app);
  ASSERT_NE(refresh, nullptr);
  ASSERT_NE(refresh5463, nullptr);
  EXPECT_EQ(refresh(1), 0);
  EXPECT_EQ(updates, 0) << "no update from inside the call";
  EXPECT_TRUE(host::MenusOf(app).refreshPending());
  host::MenusOf(app).updateMenuItems();
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(host::MenusOf(app).refreshPending());
  // The second call raises the same flag, which was down again after the update.
  EXPECT_EQ(refresh5463(1), 0);
  EXPECT_TRUE(host::MenusOf(app).refreshPending());
}

// The menus are asked to add items twice, yet the registration hears of it once; a repeat would
// let an XTension add its items twice.
TEST(HostMenus, AddMenuItemsGoesOnceToEachRegistrationWithTheMainMenu) {
  host::HostApp app{host::HostProfile{}};
  struct Seen {
    int calls = 0;
    platform::cocoa::Menu* menu = nullptr;
  } seen;
  auto proc = [](void* record, void* context) {
    auto* s = static_cast<Seen*>(context);
    ++s->calls;
    s->menu = static_cast<xtmainmenurec*>(record)->mainMenu;
    return 0;
  };
  app.callbacks().add(-1, cbcode::kAddMenuItems, proc, 1, 200, &seen);
  host::HostMenus& menus = host::MenusOf(app);
  menus.addMenuItems();
  menus.addMenuItems();
  EXPECT_EQ(seen.calls, 1);
  // Comparing addresses shows that the callback gets the host's own main menu and not a copy, so
  // items added there appear in it.
  EXPECT_EQ(seen.menu, &menus.mainMenu());
  ASSERT_NE(menus.mainMenu().itemWithTag(host::menutag::kWindow), nullptr);
  EXPECT_EQ(menus.mainMenu().itemWithTag(host::menutag::kWindow)->title(), "Window");
  EXPECT_NE(menus.mainMenu().itemWithTag(host::menutag::kWindow)->submenu(), nullptr);
}

// The callback is registered just as for a modern host, so a count of 0 shows that addMenuItems
// itself holds it back for version k9.
TEST(HostMenus, ClassicHostsGetNoModernMenuCallbacks) {
  host::HostProfile profile;
  profile.version = HostVersion::k9;
  host::HostApp app{profile};
  int calls = 0;
  app.callbacks().add(-1, cbcode::kAddMenuItems, [](void*, void* n) { return ++*static_cast<int*>(n), 0; }, 1, 200,
                      &calls);
  host::MenusOf(app).addMenuItems();
  EXPECT_EQ(calls, 0);
}

// perform finds an item by its title and runs its action. It returns false for a disabled item,
// for a title that opens a submenu and for an unknown title, and the final count shows that none
// of these ran the action.
TEST(HostMenus, PerformChoosesAnEnabledCommandByTitle) {
  host::HostApp app{host::HostProfile{}};
  host::HostMenus& menus = host::MenusOf(app);
  int chosen = 0;
  auto item = platform::cocoa::MenuItem::create("Do It", [&chosen](platform::cocoa::MenuItem&) { ++chosen; });
  menus.mainMenu().itemWithTag(host::menutag::kUtilities)->submenu()->addItem(item);
  std::string error;
  EXPECT_TRUE(menus.perform("Do It", &error));
  EXPECT_EQ(chosen, 1);
  item->setEnabled(false);
  EXPECT_FALSE(menus.perform("Do It", &error));
  // The reason for the refusal is left in the error string.
  EXPECT_NE(error.find("disabled"), std::string::npos);
  EXPECT_FALSE(menus.perform("Window", &error)) << "a menu is no command";
  EXPECT_FALSE(menus.perform("Nothing Like It", &error));
  EXPECT_EQ(chosen, 1);
  // The item's action refers to chosen, which is declared after app and so destroyed before it;
  // removing the item keeps the menu from holding an action with a dangling reference.
  menus.mainMenu().itemWithTag(host::menutag::kUtilities)->submenu()->removeItem(*item);
}

}  // namespace
