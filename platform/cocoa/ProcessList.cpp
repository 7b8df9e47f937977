// Running processes read from /proc.
#include "platform/cocoa/ProcessList.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <dirent.h>
#include <memory>
#include <unistd.h>

namespace platform::cocoa {

// Lists processes by walking the numeric entries of /proc, resolving each one's exe link and
// deriving the bundle folder from that path by string work alone. running() calls
// applicationAround() for each executable it finds, which climbs from the file upwards, so that
// the first match is the innermost. No state is kept between calls, so a result is a snapshot that
// may soon be outdated.
std::string ProcessList::applicationAround(const std::string& executable)
{
    std::string folder = executable;
    for (;;) {
        std::size_t slash = folder.rfind('/');
        if (slash == std::string::npos || slash == 0)
            return {};
        folder.erase(slash);
        // For "/opt/A.app/B.app/run" the first cut leaves "/opt/A.app/B.app", which is returned.
        if (folder.size() > 4 && folder.compare(folder.size() - 4, 4, ".app") == 0)
            return folder;
    }
}

std::vector<RunningProcess> ProcessList::running()
{
    std::vector<RunningProcess> processes;
    std::unique_ptr<DIR, int (*)(DIR*)> proc(::opendir("/proc"), ::closedir);
    if (!proc)
        return processes;
    while (dirent* entry = ::readdir(proc.get())) {
        std::string name = entry->d_name;
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        char target[4096];
        std::string link = "/proc/" + name + "/exe";
        ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
        // The link of a kernel thread, or of a process this user may not inspect, cannot be read;
        // such processes are left out.
        if (length <= 0)
            continue;
        std::string executable(target, static_cast<std::size_t>(length));
        // Linux adds this suffix once the running file has been unlinked; removing it keeps the
        // former path usable.
        const std::string deleted = " (deleted)";
        if (executable.size() > deleted.size()
            && executable.compare(executable.size() - deleted.size(), deleted.size(), deleted) == 0)
            executable.erase(executable.size() - deleted.size());
        RunningProcess process;
        std::from_chars(name.data(), name.data() + name.size(), process.processIdentifier);
        process.executable = executable;
        process.applicationPath = applicationAround(executable);
        processes.push_back(std::move(process));
    }
    std::sort(processes.begin(), processes.end(),
        [](const RunningProcess& a, const RunningProcess& b) { return a.processIdentifier < b.processIdentifier; });
    return processes;
}

}  // namespace platform::cocoa
