// The save panel (NSSavePanel): message, suggested name, allowed file types, start folder. It takes the next answer
// of the scripted responder: a path confirms it with that path (given the first allowed extension when it has none
// of them); the default button (index 0, or the title of the prompt) confirms it with the start folder and the
// suggested name; anything else, or no answer queued, cancels it.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/OpenPanel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::cocoa {

class Window;

class PLATFORM_API SavePanel {
public:
    SavePanel();

    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    const std::string& prompt() const { return prompt_; }
    void setPrompt(std::string prompt) { prompt_ = std::move(prompt); }
    const std::string& nameFieldStringValue() const { return name_; }
    void setNameFieldStringValue(std::string name) { name_ = std::move(name); }
    const std::vector<std::string>& allowedFileTypes() const { return allowedFileTypes_; }
    void setAllowedFileTypes(std::vector<std::string> types) { allowedFileTypes_ = std::move(types); }
    const std::string& directory() const { return directory_; }
    void setDirectory(std::string folder) { directory_ = std::move(folder); }

    // ModalResponse::OK or Cancel. The run loop is in the modal-panel mode meanwhile.
    int runModal();
    void beginSheetModal(Window& window, std::function<void(int response)> handler);

    // The chosen path (absolute) after OK.
    const std::optional<std::string>& path() const { return path_; }
    std::string url() const;

private:
    int answer(const char* presentation);

    std::string message_;
    std::string prompt_ = "Save";
    std::string name_;
    std::vector<std::string> allowedFileTypes_;
    std::string directory_;
    std::optional<std::string> path_;
};

}  // namespace platform::cocoa
