// Alerts rebuilt as windows for drawing.
#include "platform/cocoa/AlertWindow.h"

#include "platform/Record.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/Image.h"
#include "platform/cocoa/ImageView.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/Window.h"
#include "platform/cocoa/WindowDrawing.h"
#include "platform/cocoa/WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform::cocoa {

namespace {

// The text column starts at 96, which is the 20 margin, the 64 wide icon and a gap of 12, so its
// width comes out at 420 - 96 - 20 = 304.
constexpr double kWidth = 420;
constexpr double kTextLeft = 96;
constexpr double kTextWidth = kWidth - kTextLeft - 20;
constexpr double kButtonHeight = 24;

// The height a text takes wrapped to the alert's text width: whole lines of the controls' font, with room to spare.
double wrappedHeight(const std::string& text)
{
    if (text.empty())
        return 0;
    Size line = WindowDrawing::measureText(text);
    // Divides by 280 rather than the full 304, which leaves slack for lines that break early at a
    // word: a text 600 wide gives ceil(600 / 280) = 3 lines.
    double lines = std::max(1.0, std::ceil(line.width / (kTextWidth - 24)));
    return lines * line.height + 4;
}

}  // namespace

std::shared_ptr<Window> AlertWindow::make(const RecordEntry& alert)
{
    if (alert.kind != RecordEntry::Kind::Alert)
        return nullptr;
    std::vector<std::string> buttons = alert.buttons.empty() ? std::vector<std::string>{"OK"} : alert.buttons;
    double message = std::max(16.0, wrappedHeight(alert.message));
    double informative = wrappedHeight(alert.informative);
    double textHeight = message + (informative > 0 ? 8 + informative : 0);
    // With two short texts the icon's 64 is the taller part, so the content is 20 + 64 + 20 + 24 +
    // 20 = 148 and the frame 170 high. The views are placed from the content height, not the
    // frame's.
    double content = 20 + std::max(64.0, textHeight) + 20 + kButtonHeight + 20;
    auto window = Window::create("", makeRect(0, 0, kWidth, content + 22), WindowStyle::Titled);
    View& view = *window->contentView();

    auto icon = std::make_shared<ImageView>("alertIcon");
    icon->setImage(Image::named(alert.style == "critical" ? ImageName::Caution : ImageName::ApplicationIcon));
    icon->setFrame(makeRect(20, content - 20 - 64, 64, 64));
    view.addSubview(icon);

    auto messageField = std::make_shared<TextField>("alertMessage", alert.message, false);
    messageField->setFrame(makeRect(kTextLeft, content - 20 - message, kTextWidth, message));
    view.addSubview(messageField);
    if (informative > 0) {
        auto informativeField = std::make_shared<TextField>("alertInformative", alert.informative, false);
        // y grows upwards, so what lies above and the field's own height are taken off the content
        // height: with content 148, message 16 and informative 20, the message sits at 112 and
        // this field at 84.
        informativeField->setFrame(makeRect(kTextLeft, content - 20 - message - 8 - informative, kTextWidth, informative));
        view.addSubview(informativeField);
    }

    // The first button is the default, at the right; the others follow leftwards.
    double right = kWidth - 20;
    // With titles that fit the minimum width of 80, button 0 spans 320 to 400 and button 1 spans
    // 228 to 308, leaving a gap of 12.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        double width = std::max(80.0, std::ceil(WindowDrawing::measureText(buttons[i]).width) + 28);
        auto button = std::make_shared<Button>("alertButton" + std::to_string(i), buttons[i]);
        if (i == 0)
            button->setKeyEquivalent("\r");
        button->setFrame(makeRect(right - width, 20, width, kButtonHeight));
        view.addSubview(button);
        right -= width + 12;
    }
    return window;
}

std::shared_ptr<Window> AlertWindow::lastShown()
{
    const auto& entries = Record::entries();
    // Searches from the newest entry back; each call builds a new window.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->kind == RecordEntry::Kind::Alert)
            return make(*it);
    }
    return nullptr;
}

}  // namespace platform::cocoa
