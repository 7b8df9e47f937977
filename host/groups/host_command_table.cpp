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
// Item > Shape (host/groups/item_commands.cpp).
bool SetShapeRow(HostApp& app, int32_t row);
// Style menu.
bool UpperCaseSelection(HostApp& app);  // host/groups/case_commands.cpp
bool LowerCaseSelection(HostApp& app);
bool TitleCaseSelection(HostApp& app);
bool UpperCaseSelection7(HostApp& app);
bool LowerCaseSelection7(HostApp& app);
bool TitleCaseSelection7(HostApp& app);

namespace {

template <int32_t Row>
bool SetShape(HostApp& app) {
  return SetShapeRow(app, Row);
}

constexpr CarriedOutCommand kCarriedOut[] = {
    {8, 808, &ToggleGuidesShown},
    {148, 2002, &SetContentText},
    {148, 2001, &SetContentPicture},
    {148, 2003, &SetContentNone},
    {120, 17, &FlipTableOption},
    {49, 1501, &SetShape<0>}, {49, 1502, &SetShape<1>}, {49, 1503, &SetShape<2>}, {49, 1504, &SetShape<3>},
    {49, 1505, &SetShape<4>}, {49, 1506, &SetShape<5>}, {49, 1507, &SetShape<6>}, {49, 1508, &SetShape<7>},
    {49, 1509, &SetShape<8>},
    {220, 5651, &UpperCaseSelection},
    {220, 5652, &LowerCaseSelection},
    {220, 5653, &TitleCaseSelection},
    {220, 5751, &UpperCaseSelection7},
    {220, 5752, &LowerCaseSelection7},
    {220, 5753, &TitleCaseSelection7},
};

}  // namespace

const CarriedOutCommand* FindCarriedOutCommand(int16_t menu, int16_t item) {
  for (const CarriedOutCommand& c : kCarriedOut) {
    if (c.menu == menu && c.item == item) return &c;
  }
  return nullptr;
}

}  // namespace host
