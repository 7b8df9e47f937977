// One thing the product did that a person would see or hear: an alert or sheet shown (with the answer it got), a
// panel run, a beep, a URL or file opened, a file revealed in the file browser, an application launched (with its
// argument vector), a sound played.
#pragma once

#include "platform/Api.h"

#include <string>
#include <vector>

namespace platform {

struct PLATFORM_API RecordEntry {
    enum class Kind {
        Alert,     // a modal alert, or an alert run as a sheet
        Panel,     // an open or save panel
        Beep,
        OpenURL,   // a URL opened with its default application
        OpenFile,  // a file or folder opened with its default application (a folder opens in the file browser)
        Reveal,    // a file selected in a file-browser window
        Launch,    // an application launched with arguments
        Sound,     // a sound played
    };

    Kind kind = Kind::Beep;

    // Alert: "warning", "informational" or "critical"; Panel: "open" or "save".
    std::string style;
    // Alert: message text; Panel: the panel's message.
    std::string message;
    // Alert: informative text.
    std::string informative;
    // Alert: the button titles in order (the first is the default).
    std::vector<std::string> buttons;
    // Alert: the index of the button given; Panel: 1 confirmed, 0 cancelled.
    int answer = -1;
    // Alert: the title of the button given; Panel: the chosen path ("" when cancelled).
    std::string answerText;
    // Alert or Panel: "sheet" for one shown as a sheet, "" otherwise.
    std::string presentation;
    // Panel: the allowed file types.
    std::vector<std::string> allowedTypes;
    // Panel: the folder it started in.
    std::string directory;
    // Why a scripted answer was not taken as given ("" when it was, or when no answer was scripted).
    std::string note;
    // OpenURL: the URL; OpenFile, Reveal: the path; Launch: the application; Sound: the sound's name.
    std::string target;
    // Reveal: the root folder of the browser window ("" for none); Sound: the file played ("" for a system sound);
    // OpenFile: the application asked to open it ("" for the default one).
    std::string detail;
    // Launch: the argument vector handed to the application, each entry one argument.
    std::vector<std::string> arguments;

    // One line of stable text, e.g. `alert critical "Message" "" ["OK"] -> 0 "OK"`.
    std::string describe() const;
};

PLATFORM_API const char* recordKindName(RecordEntry::Kind kind);

}  // namespace platform
