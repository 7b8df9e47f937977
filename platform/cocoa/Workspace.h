// The workspace (NSWorkspace): opening URLs and files, launching applications with an argument vector, revealing
// files in the file browser, file icons, and the launched applications. Nothing is really opened or launched; each
// is recorded, paths made absolute and every argument kept whole (never a command string).
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/Image.h"
#include "platform/cocoa/PropertyValue.h"

#include <string>
#include <vector>

namespace platform::cocoa {

class PLATFORM_API Workspace {
public:
    // Opens a URL with its default application (openURL:); false for an empty one.
    static bool openURL(const std::string& url);
    // Opens a file, or a folder in the file browser, with its default application (openFile:); false, and nothing
    // recorded, when there is nothing at the path.
    static bool openFile(const std::string& path);
    // Opens a file with an application (openFile:withApplication:): recorded as a launch of the application with the
    // file as its one argument; false when the file is missing.
    static bool openFile(const std::string& path, const std::string& application);
    // Launches an application with arguments; false when there is no application at the path.
    static bool launchApplication(const std::string& application, const std::vector<std::string>& arguments = {});
    // Selects a file in a file-browser window (selectFile:inFileViewerRootedAtPath:); false when it is missing.
    static bool selectFile(const std::string& path, const std::string& rootFolder = {});

    // The icon of a file ("icon of NAME"), and of a file type ("icon of type 'unfs'").
    static Image iconForFile(const std::string& path);
    static Image iconForFileType(const std::string& type);

    // The launched applications (launchedApplications), each a dictionary with "NSApplicationPath",
    // "NSApplicationName" and "NSApplicationProcessIdentifier": the simulated ones first, then the running processes
    // whose executable lies inside a folder ending in ".app" (from /proc), each application once.
    static std::vector<PropertyValue::Dictionary> launchedApplications();

    // Applications a test or script declares as running, at the path given.
    static void addSimulatedRunningApplication(const std::string& path);
    static void clearSimulatedRunningApplications();
};

}  // namespace platform::cocoa
