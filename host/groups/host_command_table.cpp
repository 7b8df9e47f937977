// The table of host menu commands the simulated host carries out. To add one: write its function in the file of
// the subsystem it acts on (`bool DoSomething(HostApp&)`, answering false when it did nothing), declare it below and
// add its (menu, item) row to kCarriedOut.
#include "host/groups/host_command_table.h"

namespace host {

// View menu.
bool ToggleGuidesShown(HostApp& app);  // host/groups/view_commands.cpp
// Item > Content.
bool SetContentText(HostApp& app);     // host/groups/content_commands.cpp
bool SetContentPicture(HostApp& app);
bool SetContentNone(HostApp& app);
// Table menu (classic hosts).
bool FlipTableOption(HostApp& app);    // host/app/table_menu.cpp

namespace {

constexpr CarriedOutCommand kCarriedOut[] = {
    {8, 808, &ToggleGuidesShown},
    {148, 2002, &SetContentText},
    {148, 2001, &SetContentPicture},
    {148, 2003, &SetContentNone},
    {120, 17, &FlipTableOption},
};

}  // namespace

const CarriedOutCommand* FindCarriedOutCommand(int16_t menu, int16_t item) {
  for (const CarriedOutCommand& c : kCarriedOut) {
    if (c.menu == menu && c.item == item) return &c;
  }
  return nullptr;
}

}  // namespace host
