/*
 * Builds and keeps the menu bar of a running host and lets the XTensions extend it. MenusOf makes
 * one HostMenus per HostApp at first use; the constructor builds the main menu and, for hosts that
 * are not modern, menu records found by id and a separate Carbon root menu. addMenuItems then
 * hands the XTensions the main menu or the ids and remembers which registrations it has served.
 * perform and describe send the update callback before they look at the menu.
 */
#include "host/app/host_menus.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "host/app/host_app.h"
#include "host/app/table_menu.h"
#include "platform/carbon/Menus.h"
#include "sdk/callback_codes.h"
#include "sdk/calls/menus.h"

namespace host {

namespace {

using platform::cocoa::Menu;
using platform::cocoa::MenuItem;

// The map is keyed by the host's address, so ReleaseMenus has to run before a HostApp goes away:
// another host made at the same address would otherwise be given the old one's menus.
std::map<const HostApp*, std::unique_ptr<HostMenus>>& AllMenus() {
  static std::map<const HostApp*, std::unique_ptr<HostMenus>> menus;
  return menus;
}

struct TopMenu {
  const char* title;
  int tag;
};

constexpr TopMenu kTopMenus[] = {
    {"File", menutag::kFile},     {"Edit", menutag::kEdit},         {"Style", menutag::kStyle},
    {"Item", menutag::kItem},     {"Page", menutag::kPage},         {"Layout", menutag::kLayout},
    {"Table", menutag::kTable},   {"View", menutag::kView},         {"Window", menutag::kWindow},
    {"Utilities", menutag::kUtilities}, {"Help", menutag::kHelp},
};

}  // namespace

// build has to come first, since buildClassic finds the top-level menus by the tags that build
// sets.
HostMenus::HostMenus(HostApp& app) : app_(app), mainMenu_(Menu::create("Main Menu")) {
  build();
  if (!app_.profile().info().modern) buildClassic();
}

// Nib menus still held here were counted by keepNibMenu and not yet discounted by releaseNibMenu,
// so one is taken off the count for each. Only buildClassic installs a Carbon root menu, hence the
// same test as in the constructor.
HostMenus::~HostMenus() {
  if (!app_.profile().info().modern) platform::carbon::SetRootMenu(nullptr);
  for (std::size_t i = 0; i < nibMenus_.size(); ++i) app_.countObject("menu", -1);
}

void HostMenus::build() {
  for (const TopMenu& top : kTopMenus) {
    auto item = MenuItem::create(top.title);
    item->setTag(top.tag);
    item->setSubmenu(Menu::create(top.title));
    mainMenu_->addItem(item);
  }
}

void HostMenus::buildClassic() {
  // The record shares its Menu with the main menu, so an item added through either shows in both.
  // Map entries stay in place as others are added, which keeps the pointers from classicMenu
  // valid.
  auto keep = [this](int32_t id, const std::shared_ptr<Menu>& menu) {
    XTMenuRec& rec = classicMenus_[id];
    rec.id = id;
    rec.menu = menu;
  };
  auto submenuOf = [this](int tag, const char* title) {
    MenuItem* top = mainMenu_->itemWithTag(tag);
    auto item = MenuItem::create(title);
    item->setSubmenu(Menu::create(title));
    top->submenu()->addItem(item);
    return item->submenu();
  };
  keep(classicmenu::kEdit, mainMenu_->itemWithTag(menutag::kEdit)->submenu());
  keep(classicmenu::kItem, mainMenu_->itemWithTag(menutag::kItem)->submenu());
  keep(classicmenu::kView, mainMenu_->itemWithTag(menutag::kView)->submenu());
  // The host's own View commands come first; the XTensions' items follow them.
  for (const char* title : {"Fit in Window", "50%", "75%", "Actual Size", "200%", "Thumbnails"}) {
    mainMenu_->itemWithTag(menutag::kView)->submenu()->addItem(MenuItem::create(title));
  }
  keep(classicmenu::kWindow, mainMenu_->itemWithTag(menutag::kWindow)->submenu());
  keep(classicmenu::kUtilities, mainMenu_->itemWithTag(menutag::kUtilities)->submenu());
  // The host's own Utilities commands, also ahead of the XTensions' items.
  for (const char* title : {"Check Spelling", "Auxiliary Dictionary...", "Edit Auxiliary...",
                            "Suggested Hyphenation...", "Hyphenation Exceptions..."}) {
    mainMenu_->itemWithTag(menutag::kUtilities)->submenu()->addItem(MenuItem::create(title));
  }
  keep(classicmenu::kPreferences, submenuOf(menutag::kEdit, "Preferences"));
  keep(classicmenu::kTextStyle, submenuOf(menutag::kStyle, "Type Style"));
  // Hosts 7 and 6 keep the text-to-box command among the type styles: item 13 in host 7, item 11 in host 6.
  if (app_.profile().version == HostVersion::k7 || app_.profile().version == HostVersion::k6) {
    const bool six = app_.profile().version == HostVersion::k6;
    for (const char* title : {"Plain", "Bold", "Italic", "Underline", "Word Underline", "Strike Thru", "Outline",
                              "Shadow", "All Caps", "Small Caps", "Superscript", "Subscript"}) {
      // Ten titles come before Superscript, so stopping here makes Text to Box item 11; with
      // Superscript and Subscript added it becomes item 13.
      if (six && std::string_view(title) == "Superscript") break;
      classicMenus_[classicmenu::kTextStyle].menu->addItem(MenuItem::create(title));
    }
    classicMenus_[classicmenu::kTextStyle].menu->addItem(MenuItem::create("Text to Box"));
  }
  keep(classicmenu::kPictureStyle, submenuOf(menutag::kStyle, "Picture Style"));
  // Host 7 labels its picture-fitting commands (410-413) at items 11-14 of its picture Style menu.
  if (app_.profile().version == HostVersion::k7) {
    for (const char* title : {"Color", "Shade", "Negative", "Normal Contrast", "High Contrast", "Posterized",
                              "Other Contrast...", "Normal Screen", "Other Screen...", "Flip Horizontal",
                              "Center Picture", "Stretch Picture To Fit Box", "Scale Picture To Box",
                              "Fit Box To Picture"}) {
      classicMenus_[classicmenu::kPictureStyle].menu->addItem(MenuItem::create(title));
    }
  }

  // The application's root menu as Carbon code walks it: the Table menu is item 8, with submenus at items 1 and 2.
  // Host 6 has no Table menu of its own: the Table and Gridlines menus are submenus of its Item menu.
  namespace carbon = platform::carbon;
  auto root = std::make_unique<carbon::Menu>(0, "Main Menu");
  static const char* const kRootTitles[] = {"Apple", "File", "Edit", "Style", "Item", "Page", "Layout"};
  // These ids count up from 1 in menu order and are not the classicmenu ids: Edit is 3 here but 2
  // there. The Table menu takes no number from this counter, so View gets 8 with or without it in
  // the root.
  int16_t id = 1;
  carbon::Menu* itemMenu = nullptr;
  for (const char* title : kRootTitles) {
    carbon::Menu* menu = root->addItem(title, std::make_unique<carbon::Menu>(id++, title));
    if (std::string_view(title) == "Item") itemMenu = menu;
  }
  auto table = MakeTableMenu(app_, classicmenu::kTable, classicmenu::kTableInsert, classicmenu::kTableSelect);
  if (app_.profile().version == HostVersion::k6) {
    for (const char* title : {"Modify...", "Frame...", "Runaround...", "Content", "Shape"}) itemMenu->addItem(title);
    itemMenu->addItem("Table", std::move(table));
    auto gridlines = std::make_unique<carbon::Menu>(classicmenu::kGridlines, "Gridlines");
    for (const char* title : {"Horizontal Gridlines", "Vertical Gridlines", "Borders", "All Gridlines"}) {
      gridlines->addItem(title);
    }
    itemMenu->addItem("Gridlines", std::move(gridlines));
  } else {
    root->addItem("Table", std::move(table));
  }
  for (const char* title : {"View", "Utilities", "Window", "Help"}) {
    root->addItem(title, std::make_unique<carbon::Menu>(id++, title));
  }
  carbon::SetRootMenu(std::move(root));
  // Items are numbered from 1, so item 1 reads items()[0]; 0, a number past the end or a record
  // with no Menu gives an empty string. The lambda captures nothing, so it does not depend on this
  // object's lifetime.
  carbon::SetMenuHandleItemReader([](XTMenuRec* menu, int item) -> std::string {
    if (menu == nullptr || !menu->menu || item < 1 || item > menu->menu->numberOfItems()) return {};
    return menu->menu->items()[static_cast<std::size_t>(item - 1)]->title();
  });
}

void HostMenus::addSiblingUtilitiesItem(const std::string& title) {
  // Set ahead of the early return, so the sibling counts as loaded even when no item is added, as
  // with an empty title or in a modern host, where classicMenus_ is empty.
  siblingLoaded_ = true;
  XTMenuRec* utilities = classicMenu(classicmenu::kUtilities);
  if (utilities == nullptr || !utilities->menu || title.empty()) return;
  utilities->menu->addItem(platform::cocoa::MenuItem::create(title));
}

XTMenuRec* HostMenus::classicMenu(int32_t id) {
  auto it = classicMenus_.find(id);
  return it == classicMenus_.end() ? nullptr : &it->second;
}

// The command id serves twice: as the tag by which classicItem finds the item again, and as the
// value its action sends. The action keeps a plain pointer to the host, which must outlive the
// item.
void HostMenus::appendClassicItem(XTMenuRec& menu, int16_t command, const std::string& title) {
  HostApp* app = &app_;
  auto item = MenuItem::create(title, [app, command](MenuItem&) {
    xthandlecommandrec rec;
    rec.command = command;
    app->sendCallback(cbcode::kHandleCommand, &rec);
  });
  item->setTag(command);
  menu.menu->addItem(item);
}

MenuItem* HostMenus::classicItem(XTMenuRec& menu, int16_t command) {
  return menu.menu ? menu.menu->itemWithTag(command) : nullptr;
}

// The record is filed under its own address, taken before the move empties the pointer. The caller
// gets that address as a handle; ownership stays here.
XTMenuRec* HostMenus::keepNibMenu(std::unique_ptr<XTMenuRec> menu) {
  XTMenuRec* raw = menu.get();
  nibMenus_[raw] = std::move(menu);
  app_.countObject("menu", +1);
  return raw;
}

// Only the address is compared, so a second release of the same menu returns false and leaves the
// count alone.
bool HostMenus::releaseNibMenu(XTMenuRec* menu) {
  if (nibMenus_.erase(menu) == 0) return false;
  app_.countObject("menu", -1);
  return true;
}

void HostMenus::addMenuItems() {
  if (!app_.profile().info().modern) {
    xtaddmenuitemsrec rec;
    rec.utilitiesMenu = classicmenu::kUtilities;
    rec.viewMenu = classicmenu::kView;
    rec.preferencesMenu = classicmenu::kPreferences;
    rec.textStyleMenu = classicmenu::kTextStyle;
    rec.itemMenu = classicmenu::kItem;
    rec.pictureStyleMenu = classicmenu::kPictureStyle;
    rec.editMenu = classicmenu::kEdit;
    rec.windowMenu = classicmenu::kWindow;
    // Host 6 knows this callback under another number, so registrations are compared with the
    // translated code.
    const int32_t code = app_.profile().callbackCode(cbcode::kAddMenuItems);
    for (int owner = 0; owner < static_cast<int>(app_.xtensions().size()); ++owner) {
      for (const auto& r : app_.callbacks().registrations(owner)) {
        if (r.code != code || sentAddMenuItems_.count(r.token) != 0) continue;
        // The token is noted before the call, so a proc that makes addMenuItems run again is not
        // called a second time.
        sentAddMenuItems_.insert(r.token);
        r.proc(&rec, r.context);
      }
    }
    return;
  }
  // Registrations are copied out before the first call, so a proc may register more callbacks
  // without disturbing the loop; those wait for the next addMenuItems. Owner -1 is included here,
  // unlike in the classic branch.
  std::vector<CallbackRegistration> regs;
  for (int owner = -1; owner < static_cast<int>(app_.xtensions().size()); ++owner) {
    for (const auto& r : app_.callbacks().registrations(owner)) {
      if (r.code == cbcode::kAddMenuItems && sentAddMenuItems_.count(r.token) == 0) regs.push_back(r);
    }
  }
  // Lower priorities are called first and ties keep the order of collection: priorities 5, 0, 5
  // run as 0, then the first 5, then the second.
  std::stable_sort(regs.begin(), regs.end(),
                   [](const CallbackRegistration& a, const CallbackRegistration& b) { return a.priority < b.priority; });
  for (const auto& r : regs) {
    sentAddMenuItems_.insert(r.token);
    xtmainmenurec rec;
    rec.mainMenu = mainMenu_.get();
    r.proc(&rec, r.context);
  }
}

void HostMenus::updateMenuItems() {
  // Cleared before the callback goes out, so a refresh requested during it stays pending.
  refreshPending_ = false;
  xtvoidrec rec;
  app_.sendCallback(cbcode::kUpdateMenuItems, &rec);
}

int16_t HostMenus::newCommandId() {
  // Ids run up from 1000 and never repeat while the host runs; the 16-bit range is far beyond any session.
  const int16_t id = nextCommandId_;
  // The first call returns 1000 and leaves 1001 for the next. The test stops the counter at 32767,
  // the largest value an int16_t holds.
  if (nextCommandId_ < INT16_MAX) ++nextCommandId_;
  issued_.insert(id);
  return id;
}

bool HostMenus::registerItem(uint32_t xtId, int32_t ownId, int16_t hostId) {
  if (!issued(hostId)) return false;
  owners_[hostId] = Owner{xtId, ownId};
  return true;
}

// The update callback comes before the search because it may enable, disable or rename items.
// error is written only on failure, so callers must go by the return value.
bool HostMenus::perform(const std::string& title, std::string* error) {
  updateMenuItems();
  MenuItem* item = mainMenu_->findItem(title);
  if (item == nullptr) {
    *error = "no menu item \"" + title + "\"";
    return false;
  }
  if (!item->isEnabled()) {
    *error = "the menu item \"" + title + "\" is disabled";
    return false;
  }
  if (item->submenu() != nullptr) {
    *error = "\"" + title + "\" is a menu, not a command";
    return false;
  }
  if (!item->perform()) {
    *error = "the menu item \"" + title + "\" does nothing";
    return false;
  }
  return true;
}

std::string HostMenus::describe() {
  updateMenuItems();
  return mainMenu_->describe();
}

HostMenus& MenusOf(HostApp& app) {
  auto& all = AllMenus();
  auto it = all.find(&app);
  // The HostMenus is finished before it enters the map, so code run by its constructor must not
  // ask MenusOf for the same host, which would start building another.
  if (it == all.end()) it = all.emplace(&app, std::make_unique<HostMenus>(app)).first;
  return *it->second;
}

void ReleaseMenus(HostApp& app) { AllMenus().erase(&app); }

}  // namespace host
