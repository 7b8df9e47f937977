// The save panel answered by the scripted responder and recorded.
#include "platform/cocoa/SavePanel.h"

#include "platform/Record.h"
#include "platform/Responder.h"
#include "platform/RunLoop.h"
#include "platform/cocoa/PanelPaths.h"

namespace platform::cocoa {

// Both ways of running the panel meet in answer(), which takes one scripted answer, turns it into
// an absolute path or a cancel, records the outcome and returns the response. The chosen path
// stays in path_ for path() and url() until the next run.
SavePanel::SavePanel() = default;

std::string SavePanel::url() const
{
    return path_ ? "file://" + *path_ : std::string();
}

int SavePanel::answer(const char* presentation)
{
    // Cleared first, so a cancelled run does not leave the path of an earlier one.
    path_.reset();
    RecordEntry entry;
    entry.kind = RecordEntry::Kind::Panel;
    entry.style = "save";
    entry.presentation = presentation;
    entry.message = message_;
    entry.allowedTypes = allowedFileTypes_;
    entry.directory = directory_;
    // Cancel stands unless a path is chosen below.
    entry.answer = ModalResponse::Cancel;

    std::optional<std::string> chosen;
    auto scripted = Responder::next();
    if (scripted) {
        switch (scripted->kind) {
        case Answer::Kind::Path:
            chosen = scripted->text;
            break;
        case Answer::Kind::ButtonIndex:
            if (scripted->index == 0)
                chosen = directory_ + "/" + name_;
            break;
        case Answer::Kind::ButtonTitle:
            if (scripted->text == prompt_)
                chosen = directory_ + "/" + name_;
            break;
        case Answer::Kind::Cancel:
            break;
        }
        // A button answer that matched nothing cancels with a note; a scripted cancel and an empty
        // queue cancel without one.
        if (!chosen && scripted->kind != Answer::Kind::Cancel)
            entry.note = "scripted " + scripted->describe() + " fits neither button; cancelled";
    }
    if (chosen) {
        std::string full = PanelPaths::absolute(*chosen);
        // The extension is appended, not swapped: with "txt" as the only type, "/tmp/a.pdf"
        // becomes "/tmp/a.pdf.txt".
        if (!allowedFileTypes_.empty() && !PanelPaths::hasAllowedType(full, allowedFileTypes_))
            full += "." + allowedFileTypes_.front();
        path_ = full;
        entry.answer = ModalResponse::OK;
        entry.answerText = full;
    }
    // Read out before the entry is moved into the record.
    int response = entry.answer;
    Record::add(std::move(entry));
    return response;
}

int SavePanel::runModal()
{
    RunLoop::ModeScope modal(RunLoopMode::ModalPanel);
    return answer("");
}

void SavePanel::beginSheetModal(Window&, std::function<void(int)> handler)
{
    // The handler runs before this call returns, with path_ already set and the entry recorded.
    int response = answer("sheet");
    if (handler)
        handler(response);
}

}  // namespace platform::cocoa
