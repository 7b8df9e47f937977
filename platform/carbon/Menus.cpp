/*
 * Keeps one menu tree for the whole process and answers menu calls by walking it. SetRootMenu
 * hands the tree over, and each item owns its submenu, so the plain pointers given out point into
 * the tree and last only as long as it does. The Menu accessors check the 1-based item number
 * themselves, so the free functions pass it on and add a null test. XTMenuRec handles take a
 * second route, which leaves the tree alone and asks the reader installed by
 * SetMenuHandleItemReader.
 */
#include "platform/carbon/Menus.h"

#include "platform/PascalStrings.h"

namespace platform::carbon {

namespace {

std::unique_ptr<Menu>& Root() {
    static std::unique_ptr<Menu> root;
    return root;
}

}  // namespace

Menu* Menu::addItem(std::string text, std::unique_ptr<Menu> submenu) {
    items_.push_back(Item{std::move(text), std::move(submenu)});
    // The submenu lives on the heap, so this pointer stays good when items_ grows and moves its
    // items; it is null when no submenu was given.
    return items_.back().submenu.get();
}

Menu* Menu::submenuAt(int index) const {
    if (index < 1 || index > count()) return nullptr;
    return items_[static_cast<std::size_t>(index - 1)].submenu.get();
}

const std::string& Menu::itemText(int index) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (index < 1 || index > count()) return none;
    return items_[static_cast<std::size_t>(index - 1)].text;
}

bool Menu::itemEnabled(int index) const {
    // The range test comes first, so the host's function is not asked about an item that does not
    // exist.
    if (index < 1 || index > count()) return false;
    return !enabledTest_ || enabledTest_(index);
}

MenuRef AcquireRootMenu() {
    Menu* root = Root().get();
    if (root != nullptr) root->acquire();
    return root;
}

void ReleaseMenu(MenuRef menu) {
    // Only the count changes: reaching zero frees nothing, as Root() owns the tree.
    if (menu != nullptr) menu->release();
}

OSStatus GetMenuItemHierarchicalMenu(MenuRef menu, uint16_t item, MenuRef* outSubmenu) {
    if (outSubmenu == nullptr) return paramErr;
    *outSubmenu = menu == nullptr ? nullptr : menu->submenuAt(item);
    // An item without a submenu still gives noErr, with null in outSubmenu; only a null argument
    // gives paramErr.
    return menu == nullptr ? paramErr : noErr;
}

int16_t GetMenuID(MenuRef menu) { return menu == nullptr ? 0 : menu->id(); }

uint16_t CountMenuItems(MenuRef menu) { return menu == nullptr ? 0 : static_cast<uint16_t>(menu->count()); }

bool IsMenuItemEnabled(MenuRef menu, uint16_t item) { return menu != nullptr && menu->itemEnabled(item); }

namespace {

// Searches depth first, testing a menu before its submenus, so the first match in item order wins
// when ids repeat. Items without a submenu pass null, which ends the recursion.
MenuRef FindMenu(MenuRef menu, int16_t id) {
    if (menu == nullptr) return nullptr;
    if (menu->id() == id) return menu;
    for (int i = 1; i <= menu->count(); ++i) {
        if (MenuRef found = FindMenu(menu->submenuAt(i), id)) return found;
    }
    return nullptr;
}

}  // namespace

MenuRef GetMenuHandle(int16_t menuId) {
    Menu* root = Root().get();
    if (root == nullptr) return nullptr;
    // Starts at the root's submenus, so the root's own id is not compared.
    for (int i = 1; i <= root->count(); ++i) {
        if (MenuRef found = FindMenu(root->submenuAt(i), menuId)) return found;
    }
    return nullptr;
}

void GetMenuItemLabel(MenuRef menu, uint16_t item, unsigned char* text) {
    if (text == nullptr) return;
    text[0] = 0;
    if (menu == nullptr) return;
    if (!PascalStrings::fromPlatformString(menu->itemText(item), PascalEncoding::kMacRoman, text, 256)) text[0] = 0;
}

MenuRef GetSubMenuHandle(MenuRef menu, uint16_t item) { return menu == nullptr ? nullptr : menu->submenuAt(item); }

void GetItemMark(MenuRef menu, uint16_t item, int16_t* mark) {
    if (mark == nullptr) return;
    const MenuRef sub = GetSubMenuHandle(menu, item);
    *mark = sub == nullptr ? int16_t{0} : sub->id();
}

// Destroys the previous tree, and with it every MenuRef taken from it.
void SetRootMenu(std::unique_ptr<Menu> root) { Root() = std::move(root); }

MenuRef RootMenu() { return Root().get(); }

namespace {
std::function<std::string(XTMenuRec*, int)>& ItemReader() {
    static std::function<std::string(XTMenuRec*, int)> reader;
    return reader;
}
}  // namespace

void GetMenuItemText(XTMenuRec* menu, uint16_t item, unsigned char* text) {
    if (text == nullptr) return;
    text[0] = 0;
    // Calling an empty std::function throws, so a missing reader gives the empty string set above.
    if (menu == nullptr || !ItemReader()) return;
    const std::string utf8 = ItemReader()(menu, item);
    if (!PascalStrings::fromPlatformString(utf8, PascalEncoding::kMacRoman, text, 256)) text[0] = 0;
}

void SetMenuHandleItemReader(std::function<std::string(XTMenuRec*, int)> reader) {
    ItemReader() = std::move(reader);
}

}  // namespace platform::carbon
