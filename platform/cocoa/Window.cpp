// Windows: frame, visibility, key and main status, closing, first responder, sheets.
#include "platform/cocoa/Window.h"

#include "platform/Record.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/Screen.h"
#include "platform/cocoa/TextField.h"

#include <cmath>

namespace platform::cocoa {

Window::Window(std::string title, Rect frame, unsigned styleMask)
    : number_(Application::shared().nextWindowNumber())
    , title_(std::move(title))
    , frame_(frame)
    , styleMask_(styleMask)
    , contentView_(std::make_shared<View>())
{
    contentView_->attachToWindow(this);
}

std::shared_ptr<Window> Window::create(std::string title, Rect frame, unsigned styleMask)
{
    // The constructor is private, which rules out make_shared. The application is told here
    // because the shared pointer it receives does not exist yet inside the constructor.
    std::shared_ptr<Window> window(new Window(std::move(title), frame, styleMask));
    Application::shared().windowCreated(window);
    return window;
}

Window::~Window()
{
    if (contentView_)
        contentView_->attachToWindow(nullptr);
    if (sheet_)
        sheet_->sheetParent_ = nullptr;
    Application::shared().windowDestroyed(this);
}

void Window::setFrame(Rect frame, bool)
{
    frame_ = frame;
}

void Window::setFrameOrigin(Point origin)
{
    frame_.origin = origin;
}

void Window::center()
{
    Rect visible = Screen::visibleFrame();
    double x = visible.origin.x + std::floor((visible.size.width - frame_.size.width) / 2);
    // With 900 points of visible height and a window of 300, 600 are free: 400 go below and 200
    // above.
    double y = visible.origin.y + std::floor((visible.size.height - frame_.size.height) * 2 / 3);
    frame_.origin = Point{x, y};
}

void Window::setContentView(std::shared_ptr<View> view)
{
    if (contentView_)
        contentView_->attachToWindow(nullptr);
    contentView_ = view ? std::move(view) : std::make_shared<View>();
    // Leaving a former superview clears the view's window, so this must come before attaching to
    // the new one. A null view was replaced by an empty one above.
    contentView_->removeFromSuperview();
    contentView_->attachToWindow(this);
}

View* Window::findView(const std::string& outletName)
{
    return contentView_ ? contentView_->findView(outletName) : nullptr;
}

void Window::orderFront()
{
    visible_ = true;
}

void Window::makeKeyAndOrderFront()
{
    visible_ = true;
    makeKeyWindow();
}

void Window::orderOut()
{
    // The answer is ignored: the window is hidden even when the formatter refuses the edit.
    if (firstResponder_)
        makeFirstResponder(nullptr);
    visible_ = false;
    Application::shared().windowOrderedOut(this);
}

void Window::close()
{
    // The sheet's handler or willClose may release the last other reference to this window, which
    // is still used below.
    auto keep = shared_from_this();
    // An attached sheet ends with the window, through its handler, so that its owner sees it go.
    if (sheet_)
        endSheet(*sheet_);
    if (delegate_.willClose) {
        // Calls a copy, because the handler may set a new delegate and so destroy the function
        // that is running.
        auto willClose = delegate_.willClose;
        willClose(*this);
    }
    orderOut();
}

bool Window::performClose()
{
    if (!hasCloseBox() || isButtonHidden(WindowButton::Close)) {
        Record::beep();
        return false;
    }
    // Without a shouldClose handler the window closes. A refusal by the delegate makes no beep,
    // unlike a missing or hidden close box.
    if (delegate_.shouldClose && !delegate_.shouldClose(*this))
        return false;
    close();
    return true;
}

bool Window::isKeyWindow() const
{
    return Application::shared().keyWindow().get() == this;
}

bool Window::isMainWindow() const
{
    return Application::shared().mainWindow().get() == this;
}

void Window::makeKeyWindow()
{
    if (!canBecomeKey_)
        return;
    Application::shared().setKeyWindow(this);
    // A window that cannot become main, such as a palette, takes key status and leaves the main
    // window as it was.
    if (canBecomeMain_)
        Application::shared().setMainWindow(this);
}

void Window::makeMainWindow()
{
    if (canBecomeMain_)
        Application::shared().setMainWindow(this);
}

bool Window::isButtonHidden(WindowButton button) const
{
    return buttonHidden_[static_cast<int>(button)];
}

void Window::setButtonHidden(WindowButton button, bool hidden)
{
    buttonHidden_[static_cast<int>(button)] = hidden;
}

bool Window::makeFirstResponder(View* view)
{
    if (view == firstResponder_)
        return true;
    View* previous = firstResponder_;
    // Cleared before the edit ends, because ending it runs the delegate and the action. If they
    // call back into this method, the same edit is not ended a second time. A refusal puts the
    // field back.
    firstResponder_ = nullptr;
    if (auto* field = dynamic_cast<TextField*>(previous); field && field->isEditing()) {
        if (!field->endEditing(EditingEnd::Other)) {
            firstResponder_ = previous;
            return false;
        }
    }
    firstResponder_ = view;
    return true;
}

bool Window::beginSheet(const std::shared_ptr<Window>& sheet, std::function<void(int)> handler)
{
    // Refuses a null sheet, a second sheet and the window itself. A sheet that is accepted becomes
    // visible but is not made key here.
    if (!sheet || sheet_ || sheet.get() == this)
        return false;
    sheet_ = sheet;
    sheetHandler_ = std::move(handler);
    sheet->sheetParent_ = this;
    sheet->visible_ = true;
    return true;
}

void Window::endSheet(Window& sheet, int returnCode)
{
    if (sheet_.get() != &sheet)
        return;
    // Holds the sheet through the reset, since `sheet` may refer to the object sheet_ owns, as it
    // does when close calls. The links are cleared before the handler runs, so the handler can
    // already begin another sheet; the old one is ordered out only after it returns.
    auto keep = sheet_;
    auto handler = std::move(sheetHandler_);
    sheet_.reset();
    sheetHandler_ = nullptr;
    sheet.sheetParent_ = nullptr;
    if (handler)
        handler(returnCode);
    sheet.orderOut();
}

}  // namespace platform::cocoa
