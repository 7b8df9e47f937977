// The palette's menu item in the host's menus. TalliskBaseMenu registers the two host menu callbacks (6 add menu
// items, 7 update menu items) through QXPXTCallback and builds menu items; TalliskMenu loads the palette nib, adds
// the item "Orvanel Tallisk..." to the submenu of the main menu's item with tag 9 and keeps its title in step with
// the palette.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modern/TalliskGlobals.h"
#include "platform/cocoa/Menu.h"
#include "sdk/glue/QXPXTCallback.h"

// The main menu's item whose submenu gets the palette's item.
inline constexpr int kPaletteMenuParentTag = 9;

class TalliskBaseMenu {
 public:
  // Registers callback 6 (flags 1) and callback 7 (flags 7), priority 200, with this object as the target.
  TalliskBaseMenu();
  // Takes both registrations back and takes out of the host's menus every item this object added, whose actions
  // would otherwise outlive it.
  virtual ~TalliskBaseMenu();
  TalliskBaseMenu(const TalliskBaseMenu&) = delete;
  TalliskBaseMenu& operator=(const TalliskBaseMenu&) = delete;

  virtual int32_t addMenuItems(void* record) = 0;
  virtual int32_t updateMenuItems(void* record) = 0;

  // A new item with a host command id: appended at position -1, else inserted at that index; its target is this
  // object and its tag the host id; with `shouldRegister` the host is told that it belongs to the XTension under `id`.
  std::shared_ptr<platform::cocoa::MenuItem> insertMenuItemTo(platform::cocoa::Menu& menu, const std::string& name,
                                                              int32_t id, int position, bool shouldRegister,
                                                              platform::cocoa::MenuItem::Action action);
  // A submenu made the same way: a new menu with the title, automatic enabling off and the parent's delegate, under
  // an item without an action; the item is handed back through `createdMenuItem`.
  std::shared_ptr<platform::cocoa::Menu> insertMenuTo(platform::cocoa::Menu& parent, const std::string& name,
                                                      int32_t id, int position, bool shouldRegister,
                                                      std::shared_ptr<platform::cocoa::MenuItem>* createdMenuItem);
  std::shared_ptr<platform::cocoa::Menu> insertMenu(std::shared_ptr<platform::cocoa::Menu> menu,
                                                    platform::cocoa::Menu& parent, const std::string& name,
                                                    int32_t id, int position, bool shouldRegister,
                                                    std::shared_ptr<platform::cocoa::MenuItem>* createdMenuItem);

  QXPXTCallback::Registration addMenuCBObj;
  QXPXTCallback::Registration updateMenuCBObj;

 private:
  std::shared_ptr<platform::cocoa::MenuItem> makeItem(platform::cocoa::Menu& menu, const std::string& name, int32_t id,
                                                      int position, bool shouldRegister,
                                                      platform::cocoa::MenuItem::Action action);
  std::vector<std::weak_ptr<platform::cocoa::MenuItem>> added_;
};

class TalliskMenu : public TalliskBaseMenu, public TalliskGlobalsAccess {
 public:
  TalliskMenu() = default;
  ~TalliskMenu() override;

  // Callback 6: the record holds the host's main menu. Answers 0.
  int32_t addMenuItems(void* record) override;
  // Callback 7: the item reads "Hide Tallisk Palette" while the palette is open, else "Show Tallisk Palette".
  int32_t updateMenuItems(void* record) override;
  // The item's action: closes an open palette, opens a closed one.
  void talliskMenuAction(platform::cocoa::MenuItem& sender);
};

// The palette's menu item while it is in the host's menus.
extern std::shared_ptr<platform::cocoa::MenuItem> gMainMenuItem;

inline constexpr const char* kPaletteMenuItemTitle = "Orvanel Tallisk...";
inline constexpr const char* kHidePaletteTitle = "Hide Tallisk Palette";
inline constexpr const char* kShowPaletteTitle = "Show Tallisk Palette";
inline constexpr const char* kNibErrorMessage = "Error loading Orvanel Tallisk nib file";
