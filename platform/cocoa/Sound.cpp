// Sounds and the beep, recorded.
#include "platform/cocoa/Sound.h"

#include "platform/Record.h"
#include "platform/cocoa/Bundle.h"
#include "platform/cocoa/FileManager.h"

#include <array>
#include <string_view>

namespace platform::cocoa {

namespace {
// Finds sounds by name or file and records each play instead of making it audible. A name is
// looked up in the main bundle first and in this list last, so a bundle resource hides a system
// sound of the same name. The path found travels with the sound into its record entry.
constexpr std::array<std::string_view, 14> systemSounds{"Basso", "Blow", "Bottle", "Frog", "Funk", "Glass", "Hero",
    "Morse", "Ping", "Pop", "Purr", "Sosumi", "Submarine", "Tink"};
}

Sound::Sound(std::string name, std::string path)
    : name_(std::move(name))
    , path_(std::move(path))
{
}

std::optional<Sound> Sound::named(const std::string& name)
{
    // The name is tried as given first, which covers names that already carry an extension.
    if (auto path = Bundle::main().pathForResource(name))
        return Sound(name, *path);
    // The order decides when several files share a name: "x.aiff" is taken before "x.wav".
    for (const char* extension : {".aiff", ".aif", ".wav", ".caf", ".mp3"}) {
        if (auto path = Bundle::main().pathForResource(name + extension))
            return Sound(name, *path);
    }
    for (std::string_view system : systemSounds) {
        // The match is exact, including case, and the empty path marks a system sound.
        if (system == name)
            return Sound(name, {});
    }
    return std::nullopt;
}

std::optional<Sound> Sound::fromFile(const std::string& path)
{
    bool isDirectory = false;
    if (!FileManager::fileExists(path, &isDirectory) || isDirectory)
        return std::nullopt;
    std::size_t slash = path.rfind('/');
    // The name is the last path component with its extension, so "/a/b.wav" is named "b.wav".
    return Sound(slash == std::string::npos ? path : path.substr(slash + 1), path);
}

bool Sound::play() const
{
    RecordEntry entry;
    entry.kind = RecordEntry::Kind::Sound;
    entry.target = name_;
    entry.detail = path_;
    Record::add(std::move(entry));
    return true;
}

void Sound::beep()
{
    Record::beep();
}

}  // namespace platform::cocoa
