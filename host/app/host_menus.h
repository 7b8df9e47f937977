// The host's menus: the main menu the XTensions add their items to, the menu-item ids handed out to them, and the
// two menu callbacks of the modern hosts: 6 (add menu items) once per registration after set-up, 7 (update menu
// items) before a menu is shown.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/cocoa/Menu.h"

// A classic host menu (xtmenu 2657) or a menu loaded from an XTension's nib (xtxrm 3615).
struct XTMenuRec {
  int32_t id = 0;
  std::shared_ptr<platform::cocoa::Menu> menu;  // host menus
  bool fromNib = false;
  struct NibItem {
    std::string text;
    bool separator = false;
    bool enabled = true;
  };
  std::vector<NibItem> nibItems;  // nib menus
};

namespace host {

class HostApp;

// Tags of the main menu's items, as the XTensions find them.
namespace menutag {
inline constexpr int kFile = 1;
inline constexpr int kEdit = 2;
inline constexpr int kStyle = 3;
inline constexpr int kItem = 4;
inline constexpr int kPage = 5;
inline constexpr int kLayout = 6;
inline constexpr int kTable = 7;
inline constexpr int kView = 8;
inline constexpr int kWindow = 9;
inline constexpr int kUtilities = 10;
inline constexpr int kHelp = 11;
}  // namespace menutag

// The classic hosts' menu ids, as the add-menu-items record hands them out.
namespace classicmenu {
inline constexpr int32_t kEdit = 2;
inline constexpr int32_t kItem = 4;
inline constexpr int32_t kView = 8;
inline constexpr int32_t kWindow = 9;
inline constexpr int32_t kUtilities = 10;
inline constexpr int32_t kPreferences = 21;   // Edit > Preferences
inline constexpr int32_t kTextStyle = 31;     // Style > Type Style
inline constexpr int32_t kPictureStyle = 32;  // Style > Picture Style
inline constexpr int16_t kTable = 120;         // the Table menu, item 8 of the root menu
inline constexpr int16_t kTableInsert = 121;   // its item 1's submenu
inline constexpr int16_t kTableSelect = 122;   // its item 2's submenu
inline constexpr int16_t kGridlines = 123;     // host 6: the Item menu's Gridlines submenu
}  // namespace classicmenu

class HostMenus {
 public:
  explicit HostMenus(HostApp& app);
  ~HostMenus();
  HostMenus(const HostMenus&) = delete;
  HostMenus& operator=(const HostMenus&) = delete;

  platform::cocoa::Menu& mainMenu() { return *mainMenu_; }

  // Callback 6 to every registration for it that has not had one yet: the main menu in the modern hosts, an
  // xtaddmenuitemsrec of menu ids in the classic ones.
  void addMenuItems();
  // Callback 7, as the host sends it before it shows a menu; clears a pending refresh.
  void updateMenuItems();

  // Classic hosts: the menu with that id (xtmenu 2657), or null.
  XTMenuRec* classicMenu(int32_t id);
  // The maker's sibling XTension 'KTQS' (outside the system): loaded from now on, with an item of this title at the
  // end of the Utilities menu (none for an empty title). Choosing the item is recorded as any host command.
  void addSiblingUtilitiesItem(const std::string& title);
  bool siblingLoaded() const { return siblingLoaded_; }
  // Appends an XTension's item; choosing it sends callback 618 with the command id.
  void appendClassicItem(XTMenuRec& menu, int16_t command, const std::string& title);
  platform::cocoa::MenuItem* classicItem(XTMenuRec& menu, int16_t command);
  // A nib menu handed to an XTension until it releases it (counted as a live "menu").
  XTMenuRec* keepNibMenu(std::unique_ptr<XTMenuRec> menu);
  bool releaseNibMenu(XTMenuRec* menu);

  // xtmenu 832 / 5463: the menus are to be refreshed once the current callback has returned.
  void requestRefresh() { refreshPending_ = true; }
  bool refreshPending() const { return refreshPending_; }

  // xtxmenu 2644: a fresh command id.
  int16_t newCommandId();
  bool issued(int16_t id) const { return issued_.count(id) != 0; }
  // xtxmenu 5631: the item with host id `hostId` belongs to the XTension `xtId` under its own id `ownId`.
  bool registerItem(uint32_t xtId, int32_t ownId, int16_t hostId);
  struct Owner {
    uint32_t xtId = 0;
    int32_t ownId = 0;
  };
  const std::map<int16_t, Owner>& owners() const { return owners_; }

  // Chooses the enabled item with the title, anywhere in the main menu, after callback 7. False, with the reason,
  // when there is no such item or it is disabled.
  bool perform(const std::string& title, std::string* error);

  // The main menu as text, after callback 7.
  std::string describe();

 private:
  void build();
  void buildClassic();

  HostApp& app_;
  std::shared_ptr<platform::cocoa::Menu> mainMenu_;
  std::set<int64_t> sentAddMenuItems_;  // registration tokens that had callback 6
  std::set<int16_t> issued_;
  std::map<int16_t, Owner> owners_;
  int16_t nextCommandId_ = 1000;
  bool refreshPending_ = false;
  std::map<int32_t, XTMenuRec> classicMenus_;
  bool siblingLoaded_ = false;
  std::map<XTMenuRec*, std::unique_ptr<XTMenuRec>> nibMenus_;
};

// The menus of a running host, made at first use.
HostMenus& MenusOf(HostApp& app);
// Drops the host's menus with every item the XTensions left in them; called before the bundles are unloaded.
void ReleaseMenus(HostApp& app);

}  // namespace host
