// A path control (NSPathControl): shows the path of a file URL, component by component.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/Control.h"

#include <string>
#include <vector>

namespace platform::cocoa {

class PLATFORM_API PathControl : public Control {
public:
    explicit PathControl(std::string outletName = {});

    // The path shown, "" for none. A "file://" URL is taken as its path.
    const std::string& path() const { return path_; }
    void setPath(std::string path);
    // "file://" followed by the path, "" for none.
    std::string url() const;
    // The components shown: "/" and then each folder and the item's name.
    std::vector<std::string> components() const;
    // The path up to the component a person clicked last (clickedPathComponent), "" for none.
    const std::string& clickedPath() const { return clickedPath_; }
    // A person's click on component `index` (0 the first): the clicked path becomes the path up to it and the action
    // runs; false when there is no such component.
    bool clickComponent(int index);

    std::string describe() const override;

private:
    std::string path_;
    std::string clickedPath_;
};

}  // namespace platform::cocoa
