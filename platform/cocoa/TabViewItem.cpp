// Tab view items.
#include "platform/cocoa/TabViewItem.h"

namespace platform::cocoa {

// Fills in an empty view when none is given, so TabView can use the view without a null check.
TabViewItem::TabViewItem(std::string identifier, std::string label, std::shared_ptr<View> view)
    : identifier_(std::move(identifier))
    , label_(std::move(label))
    , view_(view ? std::move(view) : std::make_shared<View>())
{
}

}  // namespace platform::cocoa
