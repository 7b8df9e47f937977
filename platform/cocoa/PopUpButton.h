// A pop-up button (NSPopUpButton): a list of items, one of them selected; choosing an item runs the action.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/Control.h"

#include <string>
#include <vector>

namespace platform::cocoa {

struct PopUpItem {
    std::string title;
    int tag = 0;
    bool enabled = true;
    bool separator = false;
    std::string imageName;
};

class PLATFORM_API PopUpButton : public Control {
public:
    explicit PopUpButton(std::string outletName = {});

    const std::vector<PopUpItem>& items() const { return items_; }
    int numberOfItems() const { return static_cast<int>(items_.size()); }
    // Adds an item; the first item added becomes the selected one.
    void addItem(std::string title, int tag = 0);
    void addItem(PopUpItem item);
    void addSeparator();
    void removeAllItems();
    void removeItem(int index);

    // The selected row, -1 for none.
    int indexOfSelectedItem() const { return selected_; }
    std::string titleOfSelectedItem() const;
    int selectedTag() const;
    // Selects a row (selectItemAtIndex:); an index outside the items selects none. Runs no action.
    void selectItem(int index);
    // Selects the first item with the title; false when there is none.
    bool selectItemWithTitle(const std::string& title);
    int indexOfItemWithTitle(const std::string& title) const;
    int indexOfItemWithTag(int tag) const;

    // A person's choice: selects an enabled, non-separator row and runs the action; false otherwise.
    bool choose(int index);

    std::string describe() const override;

private:
    std::vector<PopUpItem> items_;
    int selected_ = -1;
};

}  // namespace platform::cocoa
