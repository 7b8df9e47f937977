// Shell commands around the host menu commands the XTensions run (xtapplication 2966).
#include "host/groups/host_commands.h"
#include "host/shell/shell.h"

namespace host {

// Registers one argument-free command that prints a line for each host command taken from
// TakeHostCommandsRun, or a placeholder line when there were none.
void RegisterHostCommandCommands(Shell& shell) {
  shell.addCommand("host-commands", "host-commands", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: host-commands");
    const std::vector<HostCommand> run = TakeHostCommandsRun();
    for (const HostCommand& c : run) {
      // The command number packs two 16-bit halves, printed high half first: 0x00020005 prints as
      // "2 5".
      shell.out() << "host command " << (c.command >> 16) << " " << (c.command & 0xFFFF) << " resource file "
                  << c.resourceFile << (c.carriedOut ? " carried out" : " recorded") << "\n";
    }
    if (run.empty()) shell.out() << "no host commands\n";
    return true;
  });
}

}  // namespace host
