/*
 * Adds the palette's command to a host menu and toggles the palette with it. The base constructor
 * registers two host callbacks that forward to virtual methods: one loads the nib and adds the
 * item, the other refreshes its title. The title and the action both read the stored kPaletteOpen
 * flag rather than asking the window. The destructors take back the item and the registrations.
 */
#include "modern/TalliskMenu.h"

#include "modern/MainXT.h"
#include "modern/TalliskNib.h"
#include "modern/TalliskWindow.h"
#include "platform/cocoa/Alert.h"
#include "sdk/callback_codes.h"
#include "sdk/calls/menus.h"
#include "sdk/glue/xtglue.h"

using platform::cocoa::Menu;
using platform::cocoa::MenuItem;

// Empty until addMenuItems has found the parent submenu; updateMenuItems does nothing while it is
// empty.
std::shared_ptr<MenuItem> gMainMenuItem;

TalliskBaseMenu::TalliskBaseMenu() {
  // Both lambdas call pure virtual methods, so neither callback may fire before the derived object
  // is fully constructed.
  QXPXTCallback& callbacks = QXPXTCallback::sharedInstance();
  addMenuCBObj = callbacks.registerCallback(cbcode::kAddMenuItems, kCallbackFlags1, kCallbackPriority, this,
                                            [this](void* record) { return addMenuItems(record); });
  updateMenuCBObj = callbacks.registerCallback(cbcode::kUpdateMenuItems, kCallbackFlags7, kCallbackPriority, this,
                                               [this](void* record) { return updateMenuItems(record); });
}

TalliskBaseMenu::~TalliskBaseMenu() {
  QXPXTCallback& callbacks = QXPXTCallback::sharedInstance();
  callbacks.unRegisterCallback(addMenuCBObj);
  callbacks.unRegisterCallback(updateMenuCBObj);
  addMenuCBObj.reset();
  updateMenuCBObj.reset();
  // Items are held weakly, so one that is already gone is skipped, as is one that no longer sits
  // in a menu.
  for (const auto& weak : added_) {
    if (auto item = weak.lock(); item && item->menu() != nullptr) item->menu()->removeItem(*item);
  }
}

std::shared_ptr<MenuItem> TalliskBaseMenu::makeItem(Menu& menu, const std::string& name, int32_t id, int position,
                                                    bool shouldRegister, MenuItem::Action action) {
  int16_t hostId = 0;
  XTCall<xtxmenu::NewMenuItemID>(&hostId);
  auto item = MenuItem::create(name, std::move(action), "");
  if (position == -1) {
    menu.addItem(item);
  } else {
    menu.insertItem(item, position);
  }
  item->setTarget(this);
  item->setTag(hostId);
  // `id`, 0 for the palette's item, is used only for this registration; the item itself carries
  // just the host's number.
  if (shouldRegister) XTCall<xtxmenu::RegisterMenuItem>(sXTId, id, int32_t{0}, hostId);
  added_.push_back(item);
  return item;
}

std::shared_ptr<MenuItem> TalliskBaseMenu::insertMenuItemTo(Menu& menu, const std::string& name, int32_t id,
                                                            int position, bool shouldRegister,
                                                            MenuItem::Action action) {
  return makeItem(menu, name, id, position, shouldRegister, std::move(action));
}

std::shared_ptr<Menu> TalliskBaseMenu::insertMenuTo(Menu& parent, const std::string& name, int32_t id, int position,
                                                    bool shouldRegister, std::shared_ptr<MenuItem>* createdMenuItem) {
  return insertMenu(Menu::create(name), parent, name, id, position, shouldRegister, createdMenuItem);
}

std::shared_ptr<Menu> TalliskBaseMenu::insertMenu(std::shared_ptr<Menu> menu, Menu& parent, const std::string& name,
                                                  int32_t id, int position, bool shouldRegister,
                                                  std::shared_ptr<MenuItem>* createdMenuItem) {
  // insertMenuTo passes a menu it has made, so this covers direct callers that pass null.
  if (!menu) menu = Menu::create(name);
  menu->setAutoenablesItems(false);
  menu->setDelegate(parent.delegate());
  auto item = makeItem(parent, name, id, position, shouldRegister, nullptr);
  item->setSubmenu(menu);
  if (createdMenuItem != nullptr) *createdMenuItem = item;
  return menu;
}

// Runs before the base destructor. This global reference would otherwise keep the item, and the
// `this` captured in its action, alive after the object is gone.
TalliskMenu::~TalliskMenu() { gMainMenuItem.reset(); }

int32_t TalliskMenu::addMenuItems(void* record) {
  // The nib comes first, so a failed load shows the alert and adds no command that would have
  // nothing to open.
  if (!LoadTalliskNib(this)) {
    platform::cocoa::Alert alert;
    alert.setMessageText(kNibErrorMessage);
    alert.setInformativeText("");
    alert.addButton("OK");
    alert.runModal();
    return 0;
  }
  const auto* rec = static_cast<const xtmainmenurec*>(record);
  Menu* mainMenu = rec != nullptr ? rec->mainMenu : nullptr;
  MenuItem* parent = mainMenu != nullptr ? mainMenu->itemWithTag(kPaletteMenuParentTag) : nullptr;
  // Without the parent item or its submenu the nib stays loaded, but no command is added.
  if (parent == nullptr || parent->submenu() == nullptr) return 0;
  gMainMenuItem = insertMenuItemTo(*parent->submenu(), kPaletteMenuItemTitle, 0, -1, true,
                                   [this](MenuItem& sender) { talliskMenuAction(sender); });
  return 0;
}

int32_t TalliskMenu::updateMenuItems(void*) {
  if (!gMainMenuItem) return 0;
  gMainMenuItem->setEnabled(true);
  gMainMenuItem->setTitle(globalBool(prefkey::kPaletteOpen) ? kHidePaletteTitle : kShowPaletteTitle);
  return 0;
}

void TalliskMenu::talliskMenuAction(MenuItem&) {
  // The item may still be in the menu after ReleaseTalliskNib; choosing it then does nothing.
  if (!TalliskNibLoaded()) return;
  TalliskWindow* controller = TalliskWindow::sharedWindowInstance();
  if (globalBool(prefkey::kPaletteOpen)) {
    controller->closeTalliskPalette();
  } else {
    controller->openTalliskPalette();
  }
}
