// The classic helpers' host commands: menu commands recorded with the resource file current, the host's resource
// file, code alerts with their parameter text, the error state, colours by name, C string lengths, spread pages.
#include <gtest/gtest.h>

#include "host/app/host_menus.h"
#include "host/groups/host_commands.h"
#include "platform/carbon/Menus.h"
#include "host/groups/host_handles.h"
#include "host/groups/host_strings.h"
#include "host_calls.h"
#include "platform/carbon/Alerts.h"
#include "platform/carbon/Resources.h"
#include "sdk/calls/colours.h"
#include "sdk/calls/host_commands.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/strings.h"

namespace {

// Every test here runs against the k9 build; the rest of the profile keeps its defaults.
host::HostProfile Classic() {
  host::HostProfile p;
  p.version = HostVersion::k9;
  return p;
}

TEST(HostCommandCalls, MenuCommandsAreRecordedWithTheResourceFileCurrent) {
  host::HostApp app{Classic()};
  int16_t file = 0;
  ASSERT_EQ(hostcalls::Fn<xtspell::GetHostResourceFile>(app)(&file), 0);
  EXPECT_EQ(file, 1);
  platform::carbon::OpenResourceFile(7, std::make_unique<platform::carbon::ResourceFile>());
  // The current file is set explicitly after file 7 is opened, so the first command runs with file
  // 1 current whatever opening a file does to that setting.
  platform::carbon::UseResFile(file);
  hostcalls::Fn<xtapplication::RunMenuCommand>(app)((3 << 16) + 215);
  platform::carbon::UseResFile(7);
  // 0x80328 is (8 << 16) + 808, since 0x328 is 808: the upper 16 bits hold 8 and the lower 16 bits
  // hold 808.
  hostcalls::Fn<xtapplication::RunMenuCommand>(app)(0x80328);
  // Closing the file before the log is read shows that an entry keeps the file's number and does
  // not need the file to stay open.
  platform::carbon::CloseResFile(7);
  const auto& run = host::HostCommandsRun();
  // The count is exact, so the log has to be empty when this test starts.
  ASSERT_EQ(run.size(), 2u);
  EXPECT_EQ(run[0].command, (3 << 16) + 215);
  EXPECT_EQ(run[0].resourceFile, 1);
  EXPECT_EQ(run[1].resourceFile, 7);
}

// (8, 808) is in the host's table of commands it carries out; (3, 214) is only recorded; with no layout the
// guides command has nothing to act on and stays recorded.
TEST(HostCommandCalls, KnownCommandsAreCarriedOutOthersRecorded) {
  host::HostApp app{Classic()};
  hostcalls::Fn<xtapplication::RunMenuCommand>(app)((8 << 16) + 808);
  ASSERT_TRUE(hostcalls::Open(app, "status.json"));
  const host::model::Layout* layout = app.model().CurrentLayout();
  ASSERT_NE(layout, nullptr);
  ASSERT_TRUE(layout->display.guides_shown);
  // The command is a toggle: this run hides the guides and the later one shows them again. The
  // unrelated command between them must not change the display.
  hostcalls::Fn<xtapplication::RunMenuCommand>(app)(0x80328);
  EXPECT_FALSE(layout->display.guides_shown);
  hostcalls::Fn<xtapplication::RunMenuCommand>(app)((3 << 16) + 214);
  hostcalls::Fn<xtapplication::RunMenuCommand>(app)(0x80328);
  EXPECT_TRUE(layout->display.guides_shown);
  // Taking the log hands over the entries and leaves it empty, as the last check confirms. The
  // four entries are the run without a layout, the two toggles and the command that is only
  // recorded.
  const std::vector<host::HostCommand> run = host::TakeHostCommandsRun();
  ASSERT_EQ(run.size(), 4u);
  EXPECT_FALSE(run[0].carriedOut);
  EXPECT_TRUE(run[1].carriedOut);
  EXPECT_EQ(run[2].command, (3 << 16) + 214);
  EXPECT_FALSE(run[2].carriedOut);
  EXPECT_TRUE(run[3].carriedOut);
  EXPECT_TRUE(host::HostCommandsRun().empty());
}

TEST(HostCommandCalls, CodeAlertsCarryTheParameterTextOnce) {
  host::HostApp app{Classic()};
  QXString text{u"42"};
  // The parameter text is used up by the next alert. The same alert is shown twice, so the second
  // report can lack "42" only because the first one consumed it.
  hostcalls::Fn<xterror::SetAlertParameter>(app)(0, &text, 0, 0);
  hostcalls::Fn<xterror::ShowCodeAlert>(app)(2, 512, 0);
  hostcalls::Fn<xterror::ShowCodeAlert>(app)(2, 512, 0);
  ASSERT_EQ(app.reports().size(), 2u);
  EXPECT_NE(app.reports()[0].text.find("42"), std::string::npos);
  EXPECT_EQ(app.reports()[1].text.find("42"), std::string::npos);
  hostcalls::Fn<xtxerr::SetErrorState>(app)(8);
  EXPECT_EQ(hostcalls::Fn<xtxerr::GetErrorState>(app)(), 8);
}

TEST(HostCommandCalls, ColoursByNameAndCStringLengths) {
  host::HostApp app{Classic()};
  ASSERT_TRUE(hostcalls::Open(app, "status.json"));
  QXString name{u"Black"};
  const int16_t id = hostcalls::Fn<xtcolor::FindColorByName>(app)(0, &name, 0);
  // A missing colour is reported as -1, so zero and above are real ids. The test stops here on
  // failure because the id is used to ask for the name.
  ASSERT_GE(id, 0);
  QXStringRef back = nullptr;
  ASSERT_EQ(hostcalls::Fn<xtcolor::GetColorName>(app)(0, id, 0, 0, &back), 0);
  EXPECT_EQ(back->text, u"Black");
  // The name comes back as a host string that the caller must release. The local strings are still
  // alive at the final count of zero, so that count covers only strings handed out by the host.
  host::ReleaseHostString(back);
  QXString none{u"No Such Colour"};
  EXPECT_EQ(hostcalls::Fn<xtcolor::FindColorByName>(app)(0, &none, 0), -1);
  EXPECT_EQ(hostcalls::Fn<xtnumstr::CStringLength>(app)("Tallisk"), 7);
  EXPECT_EQ(hostcalls::Fn<xtnumstr::CStringLength>(app)(nullptr), 0);
  EXPECT_EQ(app.liveObjects("string"), 0);
}

TEST(HostCommandCalls, TheRootMenuHasTheTableMenuAtItemEight) {
  host::HostApp app{Classic()};
  // The result is not needed; the call comes first so that the host's menus are in place when the
  // root menu is acquired.
  host::MenusOf(app);
  platform::carbon::MenuRef root = platform::carbon::AcquireRootMenu();
  ASSERT_NE(root, nullptr);
  platform::carbon::MenuRef table = nullptr;
  ASSERT_EQ(platform::carbon::GetMenuItemHierarchicalMenu(root, 8, &table), 0);
  EXPECT_EQ(platform::carbon::GetMenuID(table), host::classicmenu::kTable);
  platform::carbon::MenuRef insert = nullptr;
  platform::carbon::GetMenuItemHierarchicalMenu(table, 1, &insert);
  EXPECT_NE(insert, nullptr);
  // A lower bound rather than an exact count, so the Table menu may gain items without breaking
  // the test.
  EXPECT_GE(platform::carbon::CountMenuItems(table), 17);
  // Only the root was acquired, so only the root is released. It is read once more afterwards,
  // which relies on the menu staying alive when its count drops to zero.
  platform::carbon::ReleaseMenu(root);
  EXPECT_EQ(root->acquired(), 0);
}

}  // namespace
