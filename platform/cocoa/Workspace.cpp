// The workspace: recorded openings and launches, icons, launched applications.
#include "platform/cocoa/Workspace.h"

#include "platform/Record.h"
#include "platform/cocoa/FileManager.h"
#include "platform/cocoa/PanelPaths.h"
#include "platform/cocoa/ProcessList.h"

#include <algorithm>

namespace platform::cocoa {

namespace {

// Answers workspace requests by checking the path and adding an entry to the Record, so a true
// result means recorded, not opened. Paths go through PanelPaths::absolute first, and both the
// check and the entry use the result. The list of launched applications is put together on each
// call from two sources: the simulated paths, kept in one static list shared by the whole process
// until cleared, and the processes ProcessList reports.
std::vector<std::string>& simulated()
{
    static std::vector<std::string> applications;
    return applications;
}

std::string nameOf(const std::string& path)
{
    std::string clean = path;
    // Trailing slashes go first, or the name after the last slash would be empty: "/Apps/Foo.app/"
    // gives "Foo.app". The size test keeps "/" from being emptied here.
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    std::size_t slash = clean.rfind('/');
    return slash == std::string::npos ? clean : clean.substr(slash + 1);
}

std::string withoutExtension(const std::string& name)
{
    std::size_t dot = name.rfind('.');
    // Only the last extension goes, so "Foo.1.app" becomes "Foo.1"; a name whose only dot comes
    // first, such as ".profile", stays whole.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

void record(RecordEntry::Kind kind, std::string target, std::string detail = {},
    std::vector<std::string> arguments = {})
{
    RecordEntry entry;
    entry.kind = kind;
    entry.target = std::move(target);
    entry.detail = std::move(detail);
    entry.arguments = std::move(arguments);
    Record::add(std::move(entry));
}

PropertyValue::Dictionary applicationEntry(const std::string& path, std::int64_t processIdentifier)
{
    return PropertyValue::Dictionary{
        {"NSApplicationPath", path},
        {"NSApplicationName", withoutExtension(nameOf(path))},
        {"NSApplicationProcessIdentifier", processIdentifier},
    };
}

}  // namespace

bool Workspace::openURL(const std::string& url)
{
    if (url.empty())
        return false;
    record(RecordEntry::Kind::OpenURL, url);
    return true;
}

bool Workspace::openFile(const std::string& path)
{
    std::string full = PanelPaths::absolute(path);
    if (full.empty() || !FileManager::fileExists(full))
        return false;
    record(RecordEntry::Kind::OpenFile, full);
    return true;
}

bool Workspace::openFile(const std::string& path, const std::string& application)
{
    std::string full = PanelPaths::absolute(path);
    if (full.empty() || !FileManager::fileExists(full))
        return false;
    // Only an application given with a slash is taken as a path. A bare name is recorded as it
    // stands, since making it absolute would turn it into a path; neither form is checked for
    // existence.
    std::string app = application.find('/') != std::string::npos ? PanelPaths::absolute(application) : application;
    record(RecordEntry::Kind::Launch, app, {}, {full});
    return true;
}

bool Workspace::launchApplication(const std::string& application, const std::vector<std::string>& arguments)
{
    std::string app = PanelPaths::absolute(application);
    if (app.empty() || !FileManager::fileExists(app))
        return false;
    record(RecordEntry::Kind::Launch, app, {}, arguments);
    return true;
}

bool Workspace::selectFile(const std::string& path, const std::string& rootFolder)
{
    std::string full = PanelPaths::absolute(path);
    if (full.empty() || !FileManager::itemExists(full))
        return false;
    // An empty root folder stays empty in the entry, which keeps "no root given" apart from a real
    // folder.
    record(RecordEntry::Kind::Reveal, full, rootFolder.empty() ? std::string() : PanelPaths::absolute(rootFolder));
    return true;
}

Image Workspace::iconForFile(const std::string& path)
{
    return Image("icon of " + nameOf(path), PanelPaths::absolute(path));
}

Image Workspace::iconForFileType(const std::string& type)
{
    return Image("icon of type " + type);
}

std::vector<PropertyValue::Dictionary> Workspace::launchedApplications()
{
    std::vector<PropertyValue::Dictionary> applications;
    // Shared by both loops, so a path declared as simulated hides a running process with the same
    // path, and its entry carries process identifier 0. Paths are compared as exact strings:
    // "/Apps/Foo.app" and "/Apps/Foo.app/" count as two applications.
    std::vector<std::string> seen;
    for (const std::string& path : simulated()) {
        if (std::find(seen.begin(), seen.end(), path) != seen.end())
            continue;
        seen.push_back(path);
        applications.push_back(applicationEntry(path, 0));
    }
    for (const RunningProcess& process : ProcessList::running()) {
        if (process.applicationPath.empty()
            || std::find(seen.begin(), seen.end(), process.applicationPath) != seen.end())
            continue;
        seen.push_back(process.applicationPath);
        applications.push_back(applicationEntry(process.applicationPath, process.processIdentifier));
    }
    return applications;
}

void Workspace::addSimulatedRunningApplication(const std::string& path)
{
    // Kept exactly as given, not made absolute. Adding a path twice does no harm to the listing,
    // which skips repeats.
    simulated().push_back(path);
}

void Workspace::clearSimulatedRunningApplications()
{
    simulated().clear();
}

}  // namespace platform::cocoa
