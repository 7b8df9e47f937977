// An alert (NSAlert): style, message, informative text and buttons, the first the default. Run modally or as a
// sheet, it takes the next answer of the scripted responder (a button by index or title; "cancel" takes a button
// titled "Cancel"), or its default button when none is queued, and it is recorded with the answer it got.
#pragma once

#include "platform/Api.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::cocoa {

class Window;

enum class AlertStyle { Warning, Informational, Critical };

class PLATFORM_API Alert {
public:
    // The answers of runModal: the first button 1000, the second 1001, ...
    static constexpr int FirstButtonReturn = 1000;
    static constexpr int SecondButtonReturn = 1001;
    static constexpr int ThirdButtonReturn = 1002;

    Alert();

    AlertStyle style() const { return style_; }
    void setStyle(AlertStyle style) { style_ = style; }
    const std::string& messageText() const { return message_; }
    void setMessageText(std::string text) { message_ = std::move(text); }
    const std::string& informativeText() const { return informative_; }
    void setInformativeText(std::string text) { informative_ = std::move(text); }

    // Adds a button after the others; the answer is its index.
    int addButton(std::string title);
    const std::vector<std::string>& buttons() const { return buttons_; }

    // Shows the alert and answers FirstButtonReturn + the index of the button given. An alert without buttons gets
    // an "OK" button. The run loop is in the modal-panel mode meanwhile.
    int runModal();

    // Shows the alert as a sheet on the window and calls the handler with the answer (as runModal's).
    void beginSheetModal(Window& window, std::function<void(int returnCode)> handler);

private:
    int answer(const char* presentation);

    AlertStyle style_ = AlertStyle::Warning;
    std::string message_;
    std::string informative_;
    std::vector<std::string> buttons_;
};

PLATFORM_API const char* alertStyleName(AlertStyle style);

}  // namespace platform::cocoa
