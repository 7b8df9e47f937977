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

// Host 6 numbers the Item menu's content and shape commands from 1901 and 1401.
constexpr uint8_t kBefore6 = groupbuilds::kAll & ~groupbuilds::kHost6;
constexpr uint8_t kHost6 = groupbuilds::kHost6;

constexpr CarriedOutCommand kCarriedOut[] = {
    {8, 808, &ToggleGuidesShown},
    {148, 2002, &SetContentText, kBefore6},
    {148, 2001, &SetContentPicture, kBefore6},
    {148, 2003, &SetContentNone, kBefore6},
    {148, 1902, &SetContentText, kHost6},
    {148, 1901, &SetContentPicture, kHost6},
    {148, 1903, &SetContentNone, kHost6},
    {120, 17, &FlipTableOption},
    {49, 1501, &SetShape<0>, kBefore6}, {49, 1502, &SetShape<1>, kBefore6}, {49, 1503, &SetShape<2>, kBefore6},
    {49, 1504, &SetShape<3>, kBefore6}, {49, 1505, &SetShape<4>, kBefore6}, {49, 1506, &SetShape<5>, kBefore6},
    {49, 1507, &SetShape<6>, kBefore6}, {49, 1508, &SetShape<7>, kBefore6}, {49, 1509, &SetShape<8>, kBefore6},
    {49, 1401, &SetShape<0>, kHost6}, {49, 1402, &SetShape<1>, kHost6}, {49, 1403, &SetShape<2>, kHost6},
    {49, 1404, &SetShape<3>, kHost6}, {49, 1405, &SetShape<4>, kHost6}, {49, 1406, &SetShape<5>, kHost6},
    {49, 1407, &SetShape<6>, kHost6}, {49, 1408, &SetShape<7>, kHost6}, {49, 1409, &SetShape<8>, kHost6},
    {220, 5651, &UpperCaseSelection},
    {220, 5652, &LowerCaseSelection},
    {220, 5653, &TitleCaseSelection},
    {220, 5751, &UpperCaseSelection7},
    {220, 5752, &LowerCaseSelection7},
    {220, 5753, &TitleCaseSelection7},
};

}  // namespace

const CarriedOutCommand* FindCarriedOutCommand(int16_t menu, int16_t item, uint8_t hostBuild) {
  for (const CarriedOutCommand& c : kCarriedOut) {
    if (c.menu == menu && c.item == item && (c.hosts & hostBuild) != 0) return &c;
  }
  return nullptr;
}

}  // namespace host
