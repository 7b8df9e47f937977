// Sounds (NSSound) and the system beep (NSBeep), both recorded instead of heard.
#pragma once

#include "platform/Api.h"

#include <optional>
#include <string>

namespace platform::cocoa {

class PLATFORM_API Sound {
public:
    // A sound resource of the main bundle by name (with or without extension), else a system sound by name
    // ("Basso", "Glass", ...); nothing when there is neither (soundNamed:).
    static std::optional<Sound> named(const std::string& name);
    // The sound of a file; nothing when there is no such file.
    static std::optional<Sound> fromFile(const std::string& path);

    const std::string& name() const { return name_; }
    // The file played, "" for a system sound.
    const std::string& path() const { return path_; }

    // Records the sound as played; always true.
    bool play() const;

    // The system beep.
    static void beep();

private:
    Sound(std::string name, std::string path);
    std::string name_;
    std::string path_;
};

}  // namespace platform::cocoa
