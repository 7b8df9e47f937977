// The application: windows, key and main window, events, launch and termination.
#include "platform/cocoa/Application.h"

#include "platform/Clock.h"
#include "platform/CurrentEvent.h"
#include "platform/cocoa/EventMonitor.h"
#include "platform/cocoa/UiScript.h"
#include "platform/cocoa/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

namespace platform::cocoa {

Application& Application::shared()
{
    // Never destroyed: windows held by other static objects still tell it when they go, at exit.
    static Application* application = new Application;
    return *application;
}

std::vector<std::shared_ptr<Window>> Application::windows() const
{
    // The list holds strong pointers, so the windows in it stay alive as long as the caller keeps
    // it.
    std::vector<std::shared_ptr<Window>> alive;
    for (const auto& weak : windows_) {
        if (auto window = weak.lock())
            alive.push_back(window);
    }
    return alive;
}

namespace {
// Compares addresses and does not touch the wanted window, so a pointer whose window has expired
// simply finds nothing.
std::shared_ptr<Window> strongOf(const std::vector<std::weak_ptr<Window>>& windows, const Window* wanted)
{
    if (!wanted)
        return nullptr;
    for (const auto& weak : windows) {
        auto window = weak.lock();
        if (window.get() == wanted)
            return window;
    }
    return nullptr;
}
}  // namespace

std::shared_ptr<Window> Application::keyWindow() const
{
    return strongOf(windows_, key_);
}

std::shared_ptr<Window> Application::mainWindow() const
{
    return strongOf(windows_, main_);
}

std::shared_ptr<Window> Application::windowWithNumber(int number) const
{
    for (const auto& window : windows()) {
        if (window->windowNumber() == number)
            return window;
    }
    return nullptr;
}

std::shared_ptr<Window> Application::windowWithTitle(const std::string& title) const
{
    // A visible window wins over hidden ones with the same title; failing that, the earliest
    // created hidden one is given.
    std::shared_ptr<Window> hidden;
    for (const auto& window : windows()) {
        if (window->title() != title)
            continue;
        if (window->isVisible())
            return window;
        if (!hidden)
            hidden = window;
    }
    return hidden;
}

std::optional<Event> Application::sendEvent(const Event& event)
{
    // Set before dispatching, so that code called by a monitor can already ask for the current
    // event.
    CurrentEvent::set(event);
    return EventMonitor::dispatch(event);
}

void Application::terminate()
{
    if (terminating_)
        return;
    // Only raises the flag. run reads it after launching, and calls the delegate's willTerminate
    // itself.
    terminating_ = true;
}

void Application::windowCreated(const std::shared_ptr<Window>& window)
{
    // Entries of destroyed windows are dropped here, when the next window is created, since
    // windowDestroyed leaves them in the list.
    std::erase_if(windows_, [](const std::weak_ptr<Window>& weak) { return weak.expired(); });
    windows_.push_back(window);
}

void Application::setKeyWindow(Window* window)
{
    key_ = window;
}

void Application::setMainWindow(Window* window)
{
    main_ = window;
}

void Application::windowOrderedOut(Window* window)
{
    // Main is cleared first, so the search for a new key window below cannot pick the window just
    // ordered out.
    if (main_ == window)
        main_ = nullptr;
    if (key_ != window)
        return;
    key_ = nullptr;
    if (auto main = mainWindow(); main && main->isVisible() && main->canBecomeKey())
        key_ = main.get();
}

void Application::windowDestroyed(Window* window)
{
    // Only addresses are compared, as the window is going away. Unlike ordering out, this hands
    // the key state to no other window.
    if (key_ == window)
        key_ = nullptr;
    if (main_ == window)
        main_ = nullptr;
}

void Application::reset()
{
    // Forgets the windows without closing them: those held elsewhere live on but are no longer
    // found here.
    windows_.clear();
    key_ = nullptr;
    main_ = nullptr;
    active_ = true;
    terminating_ = false;
    nextWindowNumber_ = 1;
    delegate_ = ApplicationDelegate{};
}

int Application::run(int argc, char** argv)
{
    std::optional<std::string> scriptPath;
    // The environment is read first, so a path on the command line replaces it, and of several the
    // last wins. An empty variable counts as unset.
    if (const char* fromEnvironment = std::getenv("TALLISK_UI_SCRIPT"); fromEnvironment && *fromEnvironment)
        scriptPath = fromEnvironment;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ui-script") == 0) {
            if (i + 1 >= argc) {
                std::cerr << "--ui-script needs a file\n";
                return 2;
            }
            scriptPath = argv[++i];
        } else if (std::strncmp(argv[i], "--ui-script=", 12) == 0) {
            scriptPath = argv[i] + 12;
        } else if (std::strcmp(argv[i], "--interactive") == 0) {
            Clock::setInteractive(true);
        }
    }

    // Opened before the delegate is called, so an unreadable script ends with status 2 and nothing
    // launched.
    std::ifstream scriptFile;
    if (scriptPath) {
        scriptFile.open(*scriptPath);
        if (!scriptFile) {
            std::cerr << "cannot read the UI script " << *scriptPath << "\n";
            return 2;
        }
    }

    if (delegate_.didFinishLaunching) {
        // Calls a copy, so the handler stays alive even if it replaces the delegate or resets the
        // application while it runs.
        auto didFinishLaunching = delegate_.didFinishLaunching;
        didFinishLaunching();
    }
    int status = 0;
    // Terminating during launch skips the script, but willTerminate is still called and the status
    // is 0.
    if (!terminating_) {
        UiScript script;
        status = script.run(scriptPath ? static_cast<std::istream&>(scriptFile) : std::cin, std::cout) ? 0 : 1;
    }
    if (delegate_.willTerminate) {
        auto willTerminate = delegate_.willTerminate;
        willTerminate();
    }
    return status;
}

}  // namespace platform::cocoa
