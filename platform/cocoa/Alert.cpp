// Alerts answered by the scripted responder and recorded.
#include "platform/cocoa/Alert.h"

#include "platform/Record.h"
#include "platform/Responder.h"
#include "platform/RunLoop.h"

namespace platform::cocoa {

Alert::Alert() = default;

// Answers the button's position from 0, the same number a ButtonIndex answer refers to.
int Alert::addButton(std::string title)
{
    buttons_.push_back(std::move(title));
    return static_cast<int>(buttons_.size()) - 1;
}

const char* alertStyleName(AlertStyle style)
{
    switch (style) {
    case AlertStyle::Warning:
        return "warning";
    case AlertStyle::Informational:
        return "informational";
    case AlertStyle::Critical:
        return "critical";
    }
    // Reached only by a value outside the enumerators.
    return "warning";
}

int Alert::answer(const char* presentation)
{
    // Guarantees that index 0 exists, as the default answer below reads it.
    if (buttons_.empty())
        buttons_.push_back("OK");
    RecordEntry entry;
    entry.kind = RecordEntry::Kind::Alert;
    entry.style = alertStyleName(style_);
    entry.presentation = presentation;
    entry.message = message_;
    entry.informative = informative_;
    entry.buttons = buttons_;

    int index = 0;
    // With no scripted answer the first button is taken and no note is written.
    if (auto scripted = Responder::next()) {
        auto indexOfTitle = [this](const std::string& title) {
            // Titles must match exactly; of two equal ones the first wins.
            for (std::size_t i = 0; i < buttons_.size(); ++i) {
                if (buttons_[i] == title)
                    return static_cast<int>(i);
            }
            return -1;
        };
        int wanted = -1;
        switch (scripted->kind) {
        case Answer::Kind::ButtonIndex:
            wanted = scripted->index >= 0 && scripted->index < static_cast<int>(buttons_.size()) ? scripted->index : -1;
            break;
        case Answer::Kind::ButtonTitle:
            wanted = indexOfTitle(scripted->text);
            break;
        case Answer::Kind::Cancel:
            // Found by its literal title, so an alert without a "Cancel" button falls back to the
            // default with a note.
            wanted = indexOfTitle("Cancel");
            break;
        // A path can fit no button, so it also ends in the default with a note.
        case Answer::Kind::Path:
            break;
        }
        if (wanted >= 0)
            index = wanted;
        else
            entry.note = "scripted " + scripted->describe() + " fits no button; the default was taken";
    }
    entry.answer = index;
    entry.answerText = buttons_[static_cast<std::size_t>(index)];
    Record::add(std::move(entry));
    // With buttons "Save" and "Cancel", a Cancel answer has index 1 and returns FirstButtonReturn
    // + 1.
    return FirstButtonReturn + index;
}

int Alert::runModal()
{
    // The named object lives until the answer has been computed, so the mode covers all of it.
    RunLoop::ModeScope modal(RunLoopMode::ModalPanel);
    return answer("");
}

void Alert::beginSheetModal(Window&, std::function<void(int)> handler)
{
    // The sheet is answered at once, so the handler runs before this method returns.
    int code = answer("sheet");
    if (handler)
        handler(code);
}

}  // namespace platform::cocoa
