// A window (NSWindow, NSPanel): title, frame, visibility, key and main status, the close box and the title-bar
// buttons, a content view holding the view tree, the field being edited, and sheets. A window counts as not
// visible only once it was closed or ordered out.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/Geometry.h"
#include "platform/cocoa/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::cocoa {

class Window;

enum class WindowButton { Close, Miniaturize, Zoom };

namespace WindowStyle {
constexpr unsigned Titled = 1u << 0;
constexpr unsigned Closable = 1u << 1;
constexpr unsigned Miniaturizable = 1u << 2;
constexpr unsigned Resizable = 1u << 3;
constexpr unsigned UtilityWindow = 1u << 4;
constexpr unsigned Standard = Titled | Closable | Miniaturizable | Resizable;
}  // namespace WindowStyle

struct WindowDelegate {
    std::function<bool(Window&)> shouldClose;  // windowShouldClose: (the close box only)
    std::function<void(Window&)> willClose;    // windowWillClose:
};

class PLATFORM_API Window : public std::enable_shared_from_this<Window> {
public:
    // A new window, not yet visible, known to the application.
    static std::shared_ptr<Window> create(std::string title, Rect frame, unsigned styleMask = WindowStyle::Standard);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int windowNumber() const { return number_; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    Rect frame() const { return frame_; }
    void setFrame(Rect frame, bool display = true);
    void setFrameOrigin(Point origin);
    // Centres the window in the main screen's visible frame: across exactly, upwards so that the space above is half
    // the space below (whole points).
    void center();

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    void setContentView(std::shared_ptr<View> view);
    View* findView(const std::string& outletName);
    template <class T>
    T* find(const std::string& outletName)
    {
        return dynamic_cast<T*>(findView(outletName));
    }

    bool isVisible() const { return visible_; }
    void orderFront();
    void makeKeyAndOrderFront();
    // Hides the window; it stops being key and main.
    void orderOut();
    // Closes the window: an attached sheet ends (its handler runs), the delegate hears willClose, then it is ordered
    // out.
    void close();
    // A click on the close box: nothing (false) without a close box or when the delegate refuses.
    bool performClose();

    bool isKeyWindow() const;
    bool isMainWindow() const;
    void makeKeyWindow();
    void makeMainWindow();
    bool canBecomeKey() const { return canBecomeKey_; }
    void setCanBecomeKey(bool can) { canBecomeKey_ = can; }
    // A panel such as a palette does not become the main window.
    bool canBecomeMain() const { return canBecomeMain_; }
    void setCanBecomeMain(bool can) { canBecomeMain_ = can; }

    unsigned styleMask() const { return styleMask_; }
    void setStyleMask(unsigned mask) { styleMask_ = mask; }
    bool hasCloseBox() const { return (styleMask_ & WindowStyle::Closable) != 0; }
    bool isButtonHidden(WindowButton button) const;
    void setButtonHidden(WindowButton button, bool hidden);

    bool isFloating() const { return floating_; }
    void setFloating(bool floating) { floating_ = floating; }

    // The view being edited, or none; making another one first ends the present edit (false when that edit is
    // refused by its formatter).
    View* firstResponder() const { return firstResponder_; }
    bool makeFirstResponder(View* view);

    const WindowDelegate& delegate() const { return delegate_; }
    void setDelegate(WindowDelegate delegate) { delegate_ = std::move(delegate); }

    // Shows `sheet` attached to this window (beginSheet:completionHandler:); endSheet detaches it, orders it out and
    // calls the handler with the return code. A window holds one sheet at a time; false when it has one.
    bool beginSheet(const std::shared_ptr<Window>& sheet, std::function<void(int returnCode)> handler = nullptr);
    void endSheet(Window& sheet, int returnCode = 0);
    const std::shared_ptr<Window>& attachedSheet() const { return sheet_; }
    Window* sheetParent() const { return sheetParent_; }

private:
    Window(std::string title, Rect frame, unsigned styleMask);

    int number_;
    std::string title_;
    Rect frame_;
    unsigned styleMask_;
    std::shared_ptr<View> contentView_;
    bool visible_ = false;
    bool canBecomeKey_ = true;
    bool canBecomeMain_ = true;
    bool floating_ = false;
    bool buttonHidden_[3] = {false, false, false};
    View* firstResponder_ = nullptr;
    WindowDelegate delegate_;
    std::shared_ptr<Window> sheet_;
    std::function<void(int)> sheetHandler_;
    Window* sheetParent_ = nullptr;
};

}  // namespace platform::cocoa
