// Path controls.
#include "platform/cocoa/PathControl.h"

#include "platform/Quoting.h"

namespace platform::cocoa {

PathControl::PathControl(std::string outletName)
    : Control(std::move(outletName))
{
}

void PathControl::setPath(std::string path)
{
    if (path.rfind("file://", 0) == 0)
        path.erase(0, 7);
    path_ = std::move(path);
}

bool PathControl::clickComponent(int index)
{
    const std::vector<std::string> parts = components();
    if (index < 0 || index >= static_cast<int>(parts.size()))
        return false;
    // For "/a/b" the components are "/", "a" and "b". Index 2 builds "/", then "/a", then "/a/b";
    // no second slash follows the root.
    std::string path;
    for (int i = 0; i <= index; ++i) {
        const std::string& part = parts[static_cast<std::size_t>(i)];
        if (part == "/")
            path = "/";
        else
            path += (path.empty() || path.back() == '/' ? "" : "/") + part;
    }
    // Stored before the action runs, so that a handler can read clickedPath().
    clickedPath_ = path;
    sendAction();
    return true;
}

std::string PathControl::url() const
{
    return path_.empty() ? std::string() : "file://" + path_;
}

std::vector<std::string> PathControl::components() const
{
    std::vector<std::string> parts;
    if (path_.empty())
        return parts;
    if (path_.front() == '/')
        parts.emplace_back("/");
    std::size_t start = 0;
    while (start < path_.size()) {
        std::size_t end = path_.find('/', start);
        if (end == std::string::npos)
            end = path_.size();
        // An empty stretch comes from a leading, doubled or trailing slash and adds no component.
        if (end > start)
            parts.push_back(path_.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string PathControl::describe() const
{
    return "path " + quoted(path_) + enabledSuffix();
}

}  // namespace platform::cocoa
