// A tab view (NSTabView): items, one selected, and a delegate asked before and told after a selection. The delegate
// hears of a selection only when it changes; selecting the item already selected does nothing.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/TabViewItem.h"
#include "platform/cocoa/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::cocoa {

class TabView;

struct TabViewDelegate {
    std::function<bool(TabView&, TabViewItem&)> shouldSelect;  // tabView:shouldSelectTabViewItem:
    std::function<void(TabView&, TabViewItem&)> didSelect;     // tabView:didSelectTabViewItem:
};

class PLATFORM_API TabView : public View {
public:
    explicit TabView(std::string outletName = {});
    ~TabView() override;

    // Adds an item; the first item added is selected without telling the delegate.
    void addItem(std::shared_ptr<TabViewItem> item);
    const std::vector<std::shared_ptr<TabViewItem>>& items() const { return items_; }
    int numberOfItems() const { return static_cast<int>(items_.size()); }
    int indexOfItemWithIdentifier(const std::string& identifier) const;
    int indexOfItem(const TabViewItem& item) const;

    // The selected item's index, -1 for none.
    int indexOfSelectedItem() const { return selected_; }
    TabViewItem* selectedItem() const;

    // Selects an item (selectTabViewItemAtIndex:, also a person's click on a tab): nothing for an index outside the
    // items or the item already selected; the delegate may refuse; then it is told. True when the selection changed.
    bool selectItem(int index);
    bool selectItemWithIdentifier(const std::string& identifier);

    const TabViewDelegate& delegate() const { return delegate_; }
    void setDelegate(TabViewDelegate delegate) { delegate_ = std::move(delegate); }

    std::vector<View*> childViews() const override;
    bool showsChild(const View* child) const override;
    std::string describe() const override;

private:
    std::vector<std::shared_ptr<TabViewItem>> items_;
    int selected_ = -1;
    TabViewDelegate delegate_;
};

}  // namespace platform::cocoa
