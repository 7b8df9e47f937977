// The open panel answered by the scripted responder and recorded.
#include "platform/cocoa/OpenPanel.h"

#include "platform/Record.h"
#include "platform/Responder.h"
#include "platform/RunLoop.h"
#include "platform/cocoa/FileManager.h"
#include "platform/cocoa/PanelPaths.h"

namespace platform::cocoa {

OpenPanel::OpenPanel() = default;

std::optional<std::string> OpenPanel::path() const
{
    if (paths_.empty())
        return std::nullopt;
    return paths_.front();
}

std::string OpenPanel::url() const
{
    return paths_.empty() ? std::string() : "file://" + paths_.front();
}

int OpenPanel::answer(const char* presentation)
{
    // Clears the choice of an earlier run, so that a cancel leaves no old path behind.
    paths_.clear();
    RecordEntry entry;
    entry.kind = RecordEntry::Kind::Panel;
    entry.style = "open";
    entry.presentation = presentation;
    entry.message = message_;
    entry.allowedTypes = allowedFileTypes_;
    entry.directory = directory_;
    // Cancel is the starting answer, and only the branch that accepts a path changes it; the
    // refusals just add a note.
    entry.answer = ModalResponse::Cancel;

    auto scripted = Responder::next();
    if (scripted && scripted->kind == Answer::Kind::Path) {
        std::string chosen = PanelPaths::absolute(scripted->text);
        bool isDirectory = false;
        bool typeAllowed = PanelPaths::hasAllowedType(chosen, allowedFileTypes_);
        // The first failed test supplies the note. A folder such as "Foo.app" with "app" allowed
        // passes even if folders may not be chosen, because the folder test applies only to an
        // empty type list.
        if (!FileManager::fileExists(chosen, &isDirectory))
            entry.note = "scripted path " + chosen + " does not exist; cancelled";
        else if (!typeAllowed)
            entry.note = "scripted path " + chosen + " is not of an allowed type; cancelled";
        else if (isDirectory && !canChooseDirectories_ && allowedFileTypes_.empty())
            entry.note = "scripted path " + chosen + " is a folder; cancelled";
        else if (!isDirectory && !canChooseFiles_)
            entry.note = "scripted path " + chosen + " is a file; cancelled";
        else {
            paths_.push_back(chosen);
            entry.answer = ModalResponse::OK;
            entry.answerText = chosen;
        }
    } else if (scripted && scripted->kind != Answer::Kind::Cancel) {
        // An explicit cancel or an empty queue is an ordinary cancel and gets no note; another
        // kind of answer does.
        entry.note = "scripted " + scripted->describe() + " is no path; cancelled";
    }
    // The response is read before the entry is moved into the record.
    int response = entry.answer;
    Record::add(std::move(entry));
    return response;
}

int OpenPanel::runModal()
{
    // The scope object must live until answer() returns, since it holds the modal-panel mode.
    RunLoop::ModeScope modal(RunLoopMode::ModalPanel);
    return answer("");
}

void OpenPanel::beginSheetModal(Window&, std::function<void(int)> handler)
{
    // The handler runs before this function returns, after the record is written and paths_ is
    // set, so it can read the chosen path. The run loop mode is not changed here.
    int response = answer("sheet");
    if (handler)
        handler(response);
}

}  // namespace platform::cocoa
