// One tab of a tab view (NSTabViewItem): an identifier, a label and the view it shows.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/View.h"

#include <memory>
#include <string>

namespace platform::cocoa {

class PLATFORM_API TabViewItem {
public:
    TabViewItem(std::string identifier, std::string label, std::shared_ptr<View> view = nullptr);

    const std::string& identifier() const { return identifier_; }
    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }
    const std::shared_ptr<View>& view() const { return view_; }

private:
    friend class TabView;
    std::string identifier_;
    std::string label_;
    std::shared_ptr<View> view_;
};

}  // namespace platform::cocoa
