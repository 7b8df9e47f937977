/*
 * Builds a tree of Carbon menus whose enabled tests read the model's current item each time they
 * are asked, so enabling follows the selection without the menu being rebuilt. The tests hold the
 * address of the app, which therefore has to outlive the menu. Titles are looked up from the other
 * end, by searching the root menu's tree for a menu id. The option flip goes from the current item
 * to its table and then notes the change on the item's layout.
 */
#include "host/app/table_menu.h"

#include "host/app/host_app.h"
#include "host/app/host_menus.h"

namespace host {

namespace {

namespace carbon = platform::carbon;

// The position in this array plus one is the item's index in the Select submenu. The "-" is thus
// item 4, the index the submenu's enabled test refuses, so adding or removing a title before it
// means changing that 4 too.
constexpr const char* kSelectItems[] = {"Row",          "Column",        "Cell",
                                        "-",            "Odd Rows",      "Even Rows",
                                        "Odd Columns",  "Even Columns",  "Horizontal Gridlines",
                                        "Vertical Gridlines", "Borders", "All Gridlines"};

// The current item of the current layout.
const model::Item* Current(HostApp& app) {
  const model::Layout* layout = app.model().CurrentLayout();
  return layout != nullptr ? app.model().FindItem(layout->current_item) : nullptr;
}

bool InCell(HostApp& app) {
  const model::Item* item = Current(app);
  return item != nullptr && item->kind == model::ItemKind::kCell;
}

// Wider than InCell: the kind of the item does not matter, only that the model finds a table for
// it.
bool InTable(HostApp& app) {
  const model::Item* item = Current(app);
  return item != nullptr && app.model().TableOfItem(item->id) != model::kNoBox;
}

// Combining takes two hilited cells or more.
bool SeveralCellsHilited(HostApp& app) {
  const model::Item* item = Current(app);
  if (item == nullptr || item->kind != model::ItemKind::kCell) return false;
  return app.model().HilitedCells(item->table_link).size() >= 2;
}

// Searches depth first and counts items from 1. An item without a submenu needs no check in the
// loop, since the null test at the top ends that branch.
const carbon::Menu* FindMenu(const carbon::Menu* menu, int16_t id) {
  if (menu == nullptr) return nullptr;
  if (menu->id() == id) return menu;
  for (int i = 1; i <= menu->count(); ++i) {
    if (const carbon::Menu* found = FindMenu(menu->submenuAt(i), id)) return found;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<carbon::Menu> MakeTableMenu(HostApp& app, int16_t id, int16_t insertId, int16_t selectId) {
  HostApp* a = &app;
  auto table = std::make_unique<carbon::Menu>(id, "Table");
  carbon::Menu* insert = table->addItem("Insert", std::make_unique<carbon::Menu>(insertId, "Insert"));
  insert->addItem("Rows...");
  insert->addItem("Columns...");
  insert->setEnabledTest([a](int) { return InCell(*a); });
  carbon::Menu* select = table->addItem("Select", std::make_unique<carbon::Menu>(selectId, "Select"));
  for (const char* title : kSelectItems) select->addItem(title);
  select->setEnabledTest([a](int index) { return index != 4 && InCell(*a); });
  // The two submenus took positions 1 and 2. Numbered titles such as "Table item 3" fill the gaps
  // so that kCombineSplit lands on 5 and kOption on 17, the indexes the test below switches on.
  for (int item = 3; item <= tablemenu::kItems; ++item) {
    const char* title = item == tablemenu::kCombineSplit ? "Combine/Split Cells"
                        : item == tablemenu::kOption     ? "Table Option"
                                                         : nullptr;
    table->addItem(title != nullptr ? title : "Table item " + std::to_string(item));
  }
  table->setEnabledTest([a](int index) {
    switch (index) {
      case tablemenu::kInsert:
      case tablemenu::kSelect:
        return InCell(*a);
      case tablemenu::kCombineSplit:
        return SeveralCellsHilited(*a);
      default:
        return InTable(*a);
    }
  });
  return table;
}

std::string RootMenuItemTitle(int16_t menuId, int16_t item) {
  const carbon::Menu* menu = FindMenu(carbon::RootMenu(), menuId);
  return menu != nullptr ? menu->itemText(item) : std::string();
}

bool FlipTableOption(HostApp& app) {
  const model::Item* current = Current(app);
  if (current == nullptr) return false;
  model::Table* table = app.model().TableOf(app.model().TableOfItem(current->id));
  if (table == nullptr) return false;
  table->option = !table->option;
  app.model().NoteChanged(current->layout);
  return true;
}

}  // namespace host
