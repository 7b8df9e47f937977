// The open panel (NSOpenPanel): message, what may be chosen, the allowed file types and the folder it starts in. It
// takes the next answer of the scripted responder: a path confirms the panel with that item, anything else (or no
// answer queued) cancels it. A path the panel would not offer (missing, of a type not allowed, a folder where folders
// may not be chosen) cancels it too, with a note in the record.
#pragma once

#include "platform/Api.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::cocoa {

class Window;

namespace ModalResponse {
constexpr int Cancel = 0;  // NSModalResponseCancel
constexpr int OK = 1;      // NSModalResponseOK
}  // namespace ModalResponse

class PLATFORM_API OpenPanel {
public:
    OpenPanel();

    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    bool canChooseFiles() const { return canChooseFiles_; }
    void setCanChooseFiles(bool can) { canChooseFiles_ = can; }
    bool canChooseDirectories() const { return canChooseDirectories_; }
    void setCanChooseDirectories(bool can) { canChooseDirectories_ = can; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    // File-name extensions without the dot, e.g. "app"; empty allows every type. A folder whose extension is
    // allowed counts as a file (a bundle).
    const std::vector<std::string>& allowedFileTypes() const { return allowedFileTypes_; }
    void setAllowedFileTypes(std::vector<std::string> types) { allowedFileTypes_ = std::move(types); }
    const std::string& directory() const { return directory_; }
    void setDirectory(std::string folder) { directory_ = std::move(folder); }

    // ModalResponse::OK or Cancel. The run loop is in the modal-panel mode meanwhile.
    int runModal();
    void beginSheetModal(Window& window, std::function<void(int response)> handler);

    // The chosen items (absolute paths) after OK; empty after Cancel.
    const std::vector<std::string>& paths() const { return paths_; }
    std::optional<std::string> path() const;
    // "file://" and the first chosen path; "" for none.
    std::string url() const;

private:
    int answer(const char* presentation);

    std::string message_;
    bool canChooseFiles_ = true;
    bool canChooseDirectories_ = false;
    bool allowsMultipleSelection_ = false;
    std::vector<std::string> allowedFileTypes_;
    std::string directory_;
    std::vector<std::string> paths_;
};

}  // namespace platform::cocoa
