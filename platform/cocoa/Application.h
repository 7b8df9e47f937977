// The application (NSApp): its windows, the key and main window, whether it is the active application, events sent
// through the local monitors, and its launch: run() takes the UI script (UiScript) from the command line or the
// environment, finishes launching and plays the script.
#pragma once

#include "platform/Api.h"
#include "platform/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::cocoa {

class Window;

struct ApplicationDelegate {
    std::function<void()> didFinishLaunching;  // applicationDidFinishLaunching:
    std::function<void()> willTerminate;       // applicationWillTerminate:
};

class PLATFORM_API Application {
public:
    static Application& shared();

    // The windows that exist, in the order they were made.
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const;
    std::shared_ptr<Window> mainWindow() const;
    std::shared_ptr<Window> windowWithNumber(int number) const;
    // The first window with the title, visible ones first.
    std::shared_ptr<Window> windowWithTitle(const std::string& title) const;

    // Whether this is the active application (the shell can switch it off to stand for another one in front).
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // Hands a person's event to the application: it becomes the current event, passes the local monitors, and the
    // answer is the event that is left for the rest of the application (nothing when a monitor swallowed it).
    std::optional<Event> sendEvent(const Event& event);

    void setDelegate(ApplicationDelegate delegate) { delegate_ = std::move(delegate); }
    const ApplicationDelegate& delegate() const { return delegate_; }

    // The launch (NSApplicationMain): the delegate's didFinishLaunching, then the UI script named by
    // `--ui-script FILE` or $TALLISK_UI_SCRIPT, or, without one, the commands on standard input; then the
    // delegate's willTerminate. `--interactive` uses the real clock. The answer is the exit status: 0, or 1 when a
    // script line failed, 2 for a bad command line or an unreadable script.
    int run(int argc, char** argv);

    // Asks the application to end; the script stops after the command running.
    void terminate();
    bool isTerminating() const { return terminating_; }

    // Known windows are told by Window; not for product code.
    void windowCreated(const std::shared_ptr<Window>& window);
    void setKeyWindow(Window* window);
    void setMainWindow(Window* window);
    void windowOrderedOut(Window* window);
    void windowDestroyed(Window* window);
    int nextWindowNumber() { return nextWindowNumber_++; }

    // Forgets every window, the key and main window and the delegate; active again, not terminating.
    void reset();

private:
    Application() = default;

    std::vector<std::weak_ptr<Window>> windows_;
    Window* key_ = nullptr;
    Window* main_ = nullptr;
    bool active_ = true;
    bool terminating_ = false;
    int nextWindowNumber_ = 1;
    ApplicationDelegate delegate_;
};

}  // namespace platform::cocoa
