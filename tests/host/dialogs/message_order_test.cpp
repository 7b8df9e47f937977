// The order in which the framework sends its messages, as a recorded log: opening, pages, focus, pop-ups, updates,
// closing and quitting.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "host/app/host_menus.h"
#include "platform/carbon/Controls.h"
#include "sdk/calls/application.h"
#include "sdk/calls/menus.h"

namespace {

using dialogtest::DialogTest;
using Log = std::vector<std::string>;

// A palette (100) with a tab control 2 holding pages A (101) and B (102), a button 3 and a dynamic list; page A
// has an edit field 1 and a button 2.
class PaletteTest : public DialogTest {
 protected:
  // Page A, page B and the palette each get a procedure here, but none runs until a test opens the
  // palette. That is why the palette's procedure can use the codes of the two page roles.
  PaletteTest() {
    pageA_ = &role(101, [this](xdwapparamrec& p) {
      if (p.message == wapmsg::kDeclare) {
        call<xtxdctledt::DeclareEditField>()(1, 16403, 0, 115, kFieldNoMinimum, kFieldNoMaximum, 26);
        call<xtxdctlbtn::DeclareButton>()(2, 0, 0);
      }
      // The current dialog and window are set only while a procedure runs, so they are read here
      // and kept for the test to check after the open has returned.
      if (p.message == wapmsg::kShown) {
        currentAtShown_ = call<xtxdcore::GetCurrentDialog>()();
        windowAtShown_ = call<xtxddev::GetDialogWindow>()();
      }
    });
    pageB_ = &role(102);
    master_ = &role(100, [this](xdwapparamrec& p) {
      if (p.message == wapmsg::kDeclare) {
        call<xtxdctltab::DeclareTabControl>()(2, 0);
        call<xtxdctlbtn::DeclareButton>()(3, 0, 0);
        call<xtxdctllst::DeclareDynamicList>()(&list_, listflags::kPopup, 0);
      }
      // Adding a page loads it at once, so both pages go through their whole opening sequence
      // inside the palette's init. Selecting index 0 afterwards is what sends page A its shown
      // message.
      if (p.message == wapmsg::kInit) {
        call<xtxdctltab::AddTabPage>()(2, pageA_->code, 0, 0);
        call<xtxdctltab::AddTabPage>()(2, pageB_->code, 0, 0);
        call<xtxdctltab::SelectTabPage>()(2, 0);
      }
      // onButton3 is looked up at the moment of the hit, so a test may set it before or after
      // open(), as long as it does so before the click.
      if (p.message == wapmsg::kItemHit && p.item == 3) onButton3();
      if (p.message == wapmsg::kClose) quittingAtClose_ = call<xtapplication::IsQuitting>()();
    });
  }

  // Opens the palette and checks that the call gave 0. The location is read as top 40, left 400,
  // width 200 and height 120, which makes the bounds 40, 400, 160, 600, since 40 + 120 = 160 and
  // 400 + 200 = 600.
  XDDialog open() {
    XDDialog d = nullptr;
    wlocrec where{0, 40, 400, 200, 120};
    EXPECT_EQ(call<xtxdcore::OpenModelessDialog>()(master_->code, &where, &d), 0);
    return d;
  }

  std::function<void()> onButton3 = [] {};
  dialogtest::Role* master_ = nullptr;
  dialogtest::Role* pageA_ = nullptr;
  dialogtest::Role* pageB_ = nullptr;
  // Stays -1 until the palette's declare message fills in the list's id, so it is usable only
  // after open().
  XDListID list_ = -1;
  XDDialog currentAtShown_ = nullptr;
  XDWindow windowAtShown_ = nullptr;
  // Starts at a value that is neither 0 nor 1, so a test can tell "not quitting" from a close
  // message that never came.
  uint8_t quittingAtClose_ = 0xFF;
};

TEST_F(PaletteTest, OpeningSendsEachDialogItsSequenceAndShowsTheFirstPage) {
  XDDialog d2 = open();
  const Log l = takeLog();
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[0], "master give-resource");
  EXPECT_EQ(l[1], "master nothing");
  EXPECT_EQ(l[2], "master declare");
  EXPECT_EQ(l[3], "master init");
  // Page A is shown only after page B has been loaded too, because the palette selects a page once
  // both are added.
  EXPECT_EQ(l.back(), "A shown");
  EXPECT_EQ(Log(l.begin() + 4, l.end() - 1), (Log{"A give-resource", "A nothing", "A declare", "A init",
                                                  "B give-resource", "B nothing", "B declare", "B init"}));
  // While a page's procedure runs, the page is current and its window is the palette's.
  EXPECT_EQ(currentAtShown_->pageIndex, 0);
  EXPECT_EQ(currentAtShown_->parent, d2);
  EXPECT_EQ(windowAtShown_, d2->window.get());
  EXPECT_EQ(call<xtxdcore::GetCurrentDialog>()(), nullptr) << "nothing stays current after the call";
  EXPECT_EQ(d2->bounds, (Rect{40, 400, 160, 600}));
}

TEST_F(PaletteTest, ThePublishedControlTreeHoldsItemsAndPages) {
  XDDialog d = open();
  platform::carbon::ControlRef root = nullptr;
  ASSERT_EQ(platform::carbon::GetRootControl(d->window.get(), &root), 0);
  uint16_t count = 0;
  platform::carbon::CountSubControls(root, &count);
  // The palette declares three things, but the root holds two controls: the tab control and the
  // button. The dynamic list has none.
  ASSERT_EQ(count, 2);
  platform::carbon::ControlRef tab = nullptr;
  platform::carbon::ControlID id;
  platform::carbon::GetIndexedSubControl(root, 1, &tab);
  platform::carbon::GetControlID(tab, &id);
  EXPECT_EQ(id.id, 2);
  platform::carbon::CountSubControls(tab, &count);
  EXPECT_EQ(count, 2) << "one control per page";
  platform::carbon::ControlRef page = nullptr;
  platform::carbon::GetIndexedSubControl(tab, 1, &page);
  platform::carbon::CountSubControls(page, &count);
  EXPECT_EQ(count, 2) << "page A's two items";
  platform::carbon::ControlRef none = nullptr;
  // Indexes start at 1, so with two controls 3 is the first one past the end. The call must fail
  // and leave the reference null.
  EXPECT_NE(platform::carbon::GetIndexedSubControl(root, 3, &none), 0);
  EXPECT_EQ(none, nullptr);
}

TEST_F(PaletteTest, ShowingAPageHidesTheOldOneFirstAndTheSamePageSendsNothing) {
  XDDialog d = open();
  dm().clearLog();
  // SelectTabPage takes an item number but no dialog, so it works on the current one. Outside a
  // procedure none is current, hence the palette is set first and restored at the end, which
  // brings back null.
  ASSERT_EQ(call<xtxdcore::SetCurrentDialog>()(d), 0);
  EXPECT_EQ(call<xtxdctltab::SelectTabPage>()(2, 1), 0);
  EXPECT_EQ(takeLog(), (Log{"A hidden", "B shown"}));
  // Page 1 is already shown, so choosing it again succeeds but sends neither a hidden nor a shown
  // message.
  EXPECT_EQ(call<xtxdctltab::SelectTabPage>()(2, 1), 0);
  EXPECT_TRUE(takeLog().empty());
  uint8_t shown = 0;
  call<xtxdctltab::IsTabPageShown>()(2, 1, &shown);
  EXPECT_EQ(shown, 1);
  EXPECT_NE(call<xtxdctltab::SelectTabPage>()(2, 2), 0) << "no third page";
  EXPECT_EQ(call<xtxdcore::RestoreCurrentDialog>()(), 0);
  EXPECT_EQ(call<xtxdcore::GetCurrentDialog>()(), nullptr);
}

TEST_F(PaletteTest, FocusLossComesBeforeTheNextHitThePageHidingAndTheCall) {
  XDDialog d = open();
  XDDialog a = nullptr;
  call<xtxdcore::SetCurrentDialog>()(d);
  // The page is a dialog of its own. Clicks on page A's items go to this pointer, not to the
  // palette's.
  call<xtxdctltab::GetTabPageDialog>()(2, 0, &a);
  call<xtxdcore::RestoreCurrentDialog>()();
  ASSERT_NE(a, nullptr);
  dm().clearLog();
  std::string error;
  ASSERT_TRUE(dm().click(*a, 1, &error)) << error;
  ASSERT_TRUE(dm().click(*a, 2, &error)) << error;
  // The click on button 2 takes the focus from field 1 first, so the procedure hears of the loss
  // before it handles the hit.
  EXPECT_EQ(takeLog(), (Log{"A gained-focus 1", "A lost-focus 1", "A hit 2 kind 4"}));

  // Each part of this test begins by clicking field 1 again, because the part before it took the
  // focus away.
  ASSERT_TRUE(dm().click(*a, 1, &error));
  call<xtxdcore::SetCurrentDialog>()(a);
  EXPECT_EQ(call<xtxdcore::HasFocus>()(1), 1);
  dm().clearLog();
  // With -1 as the item, no field of page A keeps the focus.
  call<xtxdcore::SetFocus>()(-1, 7, 0);
  EXPECT_EQ(takeLog(), (Log{"A lost-focus 1"})) << "sent before the call returns";
  EXPECT_EQ(call<xtxdcore::HasFocus>()(1), 0);
  call<xtxdcore::RestoreCurrentDialog>()();

  ASSERT_TRUE(dm().click(*a, 1, &error));
  dm().clearLog();
  call<xtxdcore::SetCurrentDialog>()(d);
  call<xtxdctltab::SelectTabPage>()(2, 1);
  call<xtxdcore::RestoreCurrentDialog>()();
  // The focus loss reaches page A while it is still the shown page; only then is it hidden and
  // page B shown.
  EXPECT_EQ(takeLog(), (Log{"A lost-focus 1", "A hidden", "B shown"}));
  EXPECT_FALSE(dm().click(*a, 2, &error)) << "a hidden page takes no clicks";
}

TEST_F(PaletteTest, APopUpStaysOpenUntilAChoosableRowIsChosen) {
  // Builds four rows from inside the button's hit: 0 can be chosen, 1 is the separator, 2 is
  // disabled and 3 can be chosen. The separator takes an index of its own, so the row disabled is
  // 2, not 1.
  onButton3 = [this] {
    auto addRow = call<xtxdctllst::AddRow>();
    int32_t row = -1;
    addRow(list_, listrow::kAtEnd, &row);
    call<xtxdctllst::AddSeparator>()(list_, listrow::kAtEnd, 0);
    addRow(list_, listrow::kAtEnd, &row);
    call<xtxdctllst::EnableRow>()(list_, row, 0);
    addRow(list_, listrow::kAtEnd, &row);
    XDPoint at{10, 10};
    EXPECT_EQ(call<xtxdctllst::PopUpList>()(list_, -1, &at), 0);
  };
  XDDialog d = open();
  EXPECT_GE(list_, 10000) << "list ids never equal an item number";
  std::string error;
  ASSERT_TRUE(dm().click(*d, 3, &error)) << error;
  ASSERT_NE(dm().popup(), nullptr);
  // PopUpList was given -1 and no item number, so the anchor is the button whose hit was being
  // handled.
  EXPECT_EQ(dm().popup()->anchorItem, 3);
  dm().clearLog();
  // Row 1 is the separator, 2 is disabled, 4 is one past the last row and -1 is no row. Each is
  // refused and the pop-up stays open.
  for (int32_t row : {1, 2, 4, -1}) EXPECT_FALSE(dm().choosePopupRow(row, &error)) << row;
  EXPECT_TRUE(log().empty()) << "separators, disabled and missing rows send nothing";
  ASSERT_NE(dm().popup(), nullptr);
  EXPECT_TRUE(dm().choosePopupRow(3, &error)) << error;
  // A chosen row arrives as a hit whose item number is the list's id. The procedure can tell it
  // from a hit on a real item only because the two number ranges do not overlap.
  EXPECT_EQ(takeLog(), (Log{"master hit " + std::to_string(list_) + " kind 24 row 3"}));
  EXPECT_EQ(dm().popup(), nullptr);
  // Row 0 could be chosen, but the choice of row 3 has closed the pop-up, so there is nothing left
  // to choose from.
  EXPECT_FALSE(dm().choosePopupRow(0, &error));

  // Checking leaves exactly one row checked; -1 none.
  host::dialogs::List* l = dm().findList(list_);
  ASSERT_NE(l, nullptr);
  auto check = call<xtxdctllst::CheckRow>();
  check(list_, 0);
  check(list_, 3);
  EXPECT_FALSE(l->rows[0].checked);
  EXPECT_TRUE(l->rows[3].checked);
  check(list_, -1);
  for (const auto& r : l->rows) EXPECT_FALSE(r.checked);
  EXPECT_NE(check(list_, 9), 0);
}

TEST_F(PaletteTest, UpdatesFollowLayoutEventsOnlyAndNeverARefreshInsideACall) {
  XDDialog d = open();
  onButton3 = [this] { call<xtmenu::RefreshMenus>()(1); };
  int menuUpdates = 0;
  // The callback gets the address of menuUpdates as its context, adds one to it and returns 0, so
  // the count shows how often the host asked for a menu update.
  app_.callbacks().add(-1, cbcode::kUpdateMenuItems, [](void*, void* n) { return ++*static_cast<int*>(n), 0; }, 7,
                       200, &menuUpdates);
  dm().clearLog();
  std::string error;
  ASSERT_TRUE(dm().click(*d, 3, &error));
  EXPECT_EQ(takeLog(), (Log{"master hit 3 kind 4"})) << "no update from inside the refresh";
  EXPECT_EQ(menuUpdates, 0);
  // The idle message goes to the shown page alone; neither the palette nor page B gets one.
  dm().afterUserEvent(/*inLayout=*/false);
  EXPECT_EQ(takeLog(), (Log{"A idle"}));
  EXPECT_EQ(menuUpdates, 1) << "the refresh asked for comes after the event";
  // A layout event adds the palette's update, sent before the idle. The menu count stays at 1
  // because the refresh asked for was used up by the event before.
  dm().afterUserEvent(/*inLayout=*/true);
  EXPECT_EQ(takeLog(), (Log{"master update", "A idle"}));
  EXPECT_EQ(menuUpdates, 1);
}

TEST_F(PaletteTest, CloseAfterFocusLossAndQuitTellsThePaletteItQuits) {
  XDDialog d = open();
  XDDialog a = d->items.at(2).pages.at(0);
  std::string error;
  ASSERT_TRUE(dm().click(*a, 1, &error));
  dm().clearLog();
  dm().close(*d);
  // Page A hears of the focus loss but gets no close message of its own; the palette's is the only
  // one sent.
  EXPECT_EQ(takeLog(), (Log{"A lost-focus 1", "master close"}));
  EXPECT_EQ(quittingAtClose_, 0);
  EXPECT_TRUE(dm().openDialogs().empty());

  // Closing ended the first palette and its pages, so both pointers must be fetched again after
  // reopening.
  d = open();
  a = d->items.at(2).pages.at(0);
  ASSERT_TRUE(dm().click(*a, 1, &error));
  dm().clearLog();
  app_.quit();
  EXPECT_EQ(quittingAtClose_, 1);
}

TEST_F(PaletteTest, CloseCurrentFromTheProcedureClosesThePaletteThroughItsCloseMessage) {
  onButton3 = [this] { call<xtxdcore::CloseCurrentDialog>()(0, 0, 0); };
  XDDialog d = open();
  dm().clearLog();
  std::string error;
  ASSERT_TRUE(dm().click(*d, 3, &error));
  // The close message follows the hit that asked for it, and the click still counts as taken
  // although its palette is gone.
  EXPECT_EQ(takeLog(), (Log{"master hit 3 kind 4", "master close"}));
  EXPECT_TRUE(dm().openDialogs().empty());
  EXPECT_NE(call<xtxdcore::SetCurrentDialog>()(d), 0) << "a closed dialog cannot be made current";
}

class FailingOpenTest : public DialogTest {
 protected:
  // Static, because the profile must be ready before the base class is constructed and no member
  // exists by then. The entry names the refused call by its group and number.
  static host::HostProfile Failing() {
    host::HostProfile p = Classic();
    p.failingCalls.insert("xtxdcore 1488");
    return p;
  }
  FailingOpenTest() : DialogTest(Failing()) {}
};

TEST_F(FailingOpenTest, AFailedOpenSendsNothing) {
  dialogtest::Role& r = role(100);
  // Starts as a pointer that is not null, so the check below proves that the failed open itself
  // wrote null.
  XDDialog d = reinterpret_cast<XDDialog>(1);
  wlocrec where{};
  EXPECT_NE(call<xtxdcore::OpenModelessDialog>()(r.code, &where, &d), 0);
  EXPECT_EQ(d, nullptr);
  EXPECT_TRUE(log().empty());
}

}  // namespace
