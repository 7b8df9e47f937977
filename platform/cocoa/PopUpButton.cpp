// Pop-up buttons.
#include "platform/cocoa/PopUpButton.h"

#include "platform/Quoting.h"

namespace platform::cocoa {

PopUpButton::PopUpButton(std::string outletName)
    : Control(std::move(outletName))
{
}

void PopUpButton::addItem(std::string title, int tag)
{
    addItem(PopUpItem{std::move(title), tag, true, false, {}});
}

void PopUpButton::addItem(PopUpItem item)
{
    items_.push_back(std::move(item));
    // Looks at the stored item because `item` has been moved from. Leading separators are passed
    // over, and after selectItem(-1) the next ordinary item added becomes selected.
    if (selected_ < 0 && !items_.back().separator)
        selected_ = static_cast<int>(items_.size()) - 1;
}

void PopUpButton::addSeparator()
{
    items_.push_back(PopUpItem{{}, 0, false, true, {}});
}

void PopUpButton::removeAllItems()
{
    items_.clear();
    selected_ = -1;
}

void PopUpButton::removeItem(int index)
{
    if (index < 0 || index >= numberOfItems())
        return;
    items_.erase(items_.begin() + index);
    // Removing the selected row falls back to row 0. Removing an earlier one shifts the index, so
    // that the same item stays selected: with row 3 selected, removing row 1 leaves 2.
    if (selected_ == index)
        selected_ = items_.empty() ? -1 : 0;
    else if (selected_ > index)
        --selected_;
}

std::string PopUpButton::titleOfSelectedItem() const
{
    return selected_ >= 0 ? items_[static_cast<std::size_t>(selected_)].title : std::string();
}

int PopUpButton::selectedTag() const
{
    // -1 also stands for no selection, so an item whose own tag is -1 cannot be told apart from
    // none.
    return selected_ >= 0 ? items_[static_cast<std::size_t>(selected_)].tag : -1;
}

void PopUpButton::selectItem(int index)
{
    // Unlike choose(), this accepts disabled rows and separators.
    selected_ = index >= 0 && index < numberOfItems() ? index : -1;
}

int PopUpButton::indexOfItemWithTitle(const std::string& title) const
{
    for (int i = 0; i < numberOfItems(); ++i) {
        if (!items_[static_cast<std::size_t>(i)].separator && items_[static_cast<std::size_t>(i)].title == title)
            return i;
    }
    return -1;
}

int PopUpButton::indexOfItemWithTag(int tag) const
{
    for (int i = 0; i < numberOfItems(); ++i) {
        // Separators carry tag 0, the default tag, and would otherwise be found in place of an
        // ordinary item.
        if (!items_[static_cast<std::size_t>(i)].separator && items_[static_cast<std::size_t>(i)].tag == tag)
            return i;
    }
    return -1;
}

bool PopUpButton::selectItemWithTitle(const std::string& title)
{
    int index = indexOfItemWithTitle(title);
    // An unknown title leaves the current selection as it was.
    if (index < 0)
        return false;
    selected_ = index;
    return true;
}

bool PopUpButton::choose(int index)
{
    if (!isEnabled() || index < 0 || index >= numberOfItems())
        return false;
    const PopUpItem& item = items_[static_cast<std::size_t>(index)];
    if (item.separator || !item.enabled)
        return false;
    // Set before the action, so that a handler sees the new choice. Choosing the row already
    // selected runs the action again.
    selected_ = index;
    sendAction();
    return true;
}

std::string PopUpButton::describe() const
{
    return "popup " + quoted(titleOfSelectedItem()) + " (row " + std::to_string(selected_) + " of "
        + std::to_string(items_.size()) + ")" + enabledSuffix();
}

}  // namespace platform::cocoa
