// The shell's classic commands over a palette of the test's own: printing, DIALOG:ITEM clicks, pop-ups that stay
// open, the close box, keys through the current event record, and the update after layout commands.
#include <gtest/gtest.h>

#include <sstream>

#include "dialog_fixture.h"
#include "host/groups/host_strings.h"
#include "host/shell/shell.h"
#include "sdk/calls/application.h"
#include "sdk/calls/metalists.h"

namespace {

// Plays a palette, dialog 100, whose tab control shows dialog 101 as a pane. Both procedures
// declare their items, fill them on init and note what reaches them in the members below, which
// the tests compare with the shell's printed output.
class ClassicShellTest : public dialogtest::DialogTest {
 protected:
  ClassicShellTest() : shell_(app_, out_, err_) {
    page_ = &role(101, [this](xdwapparamrec& p) {
      if (p.message == wapmsg::kDeclare) {
        call<xtxdctledt::DeclareEditField>()(1, 16403, 0, 115, kFieldNoMinimum, kFieldNoMaximum, 26);
        call<xtxdctlbtn::DeclareCheckBox>()(2, 0);
      }
      // The value is 16.16 fixed point: 12 << 16 is 12 points, printed as "12 pt".
      if (p.message == wapmsg::kInit) call<xtxdctledt::SetField>()(1, nullptr, 12 << 16);
      if (p.message == wapmsg::kItemHit && p.eventKind == wapevent::kKeyDown) keyChar_ = EventCharacter(*p.event);
    });
    master_ = &role(100, [this](xdwapparamrec& p) {
      if (p.message == wapmsg::kDeclare) {
        call<xtxdctltab::DeclareTabControl>()(2, 0);
        call<xtxdctlbtn::DeclareButton>()(3, 0, 0);
        call<xtxdctlpcb::DeclarePCB>()(15, 0, 138, 0);
        // The host writes the list's id into list_, so later hits on the list are recognised by
        // comparing with this member, not with a fixed item number.
        call<xtxdctllst::DeclareDynamicList>()(&list_, listflags::kPopup, 0);
      }
      if (p.message == wapmsg::kInit) {
        // The pane is attached by its procedure's code, so page_ must be set before the palette
        // opens and this init message arrives.
        call<xtxdctltab::AddTabPage>()(2, page_->code, 0, 0);
        call<xtxdctltab::SelectTabPage>()(2, 0);
        call<xtxdctlbtn::SetButtonValue>()(3, 1);
      }
      if (p.message == wapmsg::kItemHit && p.item == 15) popUp();
      if (p.message == wapmsg::kItemHit && p.item == list_) chosen_ = p.row;
      if (p.message == wapmsg::kUpdate) ++updates_;
    });
    wlocrec where{0, 40, 400, 120, 200};
    // Opening runs the declare and init messages through the procedures above. The log is cleared
    // afterwards so that tests see just what their own commands cause.
    XDDialog d = nullptr;
    call<xtxdcore::OpenModelessDialog>()(master_->code, &where, &d);
    dm().clearLog();
  }

  // Builds three rows: 0 with a text and a check mark, 1 a separator, 2 blank. The pop-up is still
  // open when this returns; the choice comes later as an item hit on list_ carrying the row.
  void popUp() {
    auto add = call<xtxdctllst::AddRow>();
    int32_t row = -1;
    add(list_, listrow::kAtEnd, &row);
    XDMetaList ml = nullptr;
    call<xtxmetalist::NewMetaList>()(&ml);
    QXString text{u"Context panes"};
    call<xtxmetalist::AddTextElement>()(ml, kMetaListGroup, 2, metastyle::kValueRow, 0, &text);
    call<xtxdctllst::SetRowDisplayList>()(list_, row, ml);
    call<xtxdctllst::AddSeparator>()(list_, listrow::kAtEnd, 0);
    add(list_, listrow::kAtEnd, &row);
    call<xtxdctllst::CheckRow>()(list_, 0);
    XDPoint at{0, 0};
    call<xtxdctllst::PopUpList>()(list_, -1, &at);
  }

  // Empties both streams first, so the text compared after a command is that command's alone.
  bool run(const std::string& line) {
    out_.str("");
    err_.str("");
    return shell_.execute(line);
  }

  // The streams are declared ahead of shell_, which is constructed with them, since members are
  // initialised in declaration order.
  std::ostringstream out_, err_;
  host::Shell shell_;
  dialogtest::Role* master_ = nullptr;
  dialogtest::Role* page_ = nullptr;
  XDListID list_ = -1;
  int32_t chosen_ = -1;
  int updates_ = 0;
  uint8_t keyChar_ = 0;
};

// The pane's items follow the palette's own under the pane's resource name, A. The pop-up list is
// declared too but is not among the printed items. Clicking the field gives it the focus, and an
// unknown item, an unknown dialog and a name without an item all fail.
TEST_F(ClassicShellTest, PalettePrintsTheShownItemsOfThePaletteAndItsPane) {
  ASSERT_TRUE(run("palette"));
  EXPECT_EQ(out_.str(),
            "palette \"Palette\" dialog 100 bounds 40 400 240 520 open\n"
            "master:2 tab page 0\n"
            "master:3 button \"\" on\n"
            "master:15 pcb 0\n"
            "A:1 edit \"12 pt\"\n"
            "A:2 check \"\" off\n");
  ASSERT_TRUE(run("click A:1"));
  ASSERT_TRUE(run("palette"));
  EXPECT_NE(out_.str().find("A:1 edit \"12 pt\" focus\n"), std::string::npos);
  EXPECT_FALSE(run("click A:9"));
  EXPECT_EQ(err_.str(), "error: no item A:9\n");
  EXPECT_FALSE(run("click nowhere:1"));
  EXPECT_FALSE(run("click master"));
}

TEST_F(ClassicShellTest, APopUpOpensOnceAndItsRowIsChosenLater) {
  ASSERT_TRUE(run("popup-rows master:15"));
  EXPECT_EQ(out_.str(), "0 \"Context panes\" checked\n1 ---\n2 \"\"\n");
  ASSERT_TRUE(run("dialogs"));
  EXPECT_NE(out_.str().find("pop-up master:15 list " + std::to_string(list_)), std::string::npos);
  // The refused separator sends no hit, so chosen_ keeps its starting -1.
  EXPECT_FALSE(run("choose master:15 1")) << "a separator";
  EXPECT_EQ(chosen_, -1);
  EXPECT_TRUE(run("choose master:15 \"Context panes\"")) << err_.str();
  EXPECT_EQ(chosen_, 0);
  EXPECT_EQ(dm().popup(), nullptr);
  // Choosing with the list closed clicks first.
  EXPECT_TRUE(run("choose master:15 2")) << err_.str();
  EXPECT_EQ(chosen_, 2);
  EXPECT_FALSE(run("popup-rows master:3")) << "a button opens no pop-up";
}

// A click leaves the update count at 0, the tool command raises it to 1, and printing the palette
// leaves it there.
TEST_F(ClassicShellTest, LayoutCommandsUpdateThePaletteAndDialogCommandsDoNot) {
  ASSERT_TRUE(run("click master:3"));
  EXPECT_EQ(updates_, 0);
  ASSERT_TRUE(run("tool content"));
  EXPECT_EQ(updates_, 1);
  ASSERT_TRUE(run("palette"));
  EXPECT_EQ(updates_, 1);
}

TEST_F(ClassicShellTest, KeysFillTheEventRecordAndGoToTheFocusedField) {
  ASSERT_TRUE(run("key a"));
  EXPECT_EQ(out_.str(), "key a: to the layout\n");
  // Without a focused field the key went to the layout; this click gives A:1 the focus. The next
  // key then reaches the pane's procedure as an item hit whose event yields 'B', the shifted
  // letter.
  ASSERT_TRUE(run("click A:1"));
  ASSERT_TRUE(run("key b shift"));
  EXPECT_EQ(out_.str(), "key b shift: to the field A:1\n");
  EXPECT_EQ(keyChar_, 'B');
  EXPECT_EQ(call<xtapplication::GetCurrentEvent>()()->what, eventkind::kNull) << "a null event between keys";
}

TEST_F(ClassicShellTest, TheCloseBoxClosesThePalette) {
  ASSERT_TRUE(run("click A:1"));
  // Drops the messages of the click, so the log starts with the close: the field loses its focus
  // before the palette gets its close message.
  dm().clearLog();
  ASSERT_TRUE(run("close-box"));
  EXPECT_EQ(log().front(), "A lost-focus 1");
  EXPECT_EQ(log()[1], "master close");
  ASSERT_TRUE(run("palette"));
  EXPECT_EQ(out_.str(), "no palette is open\n");
  EXPECT_FALSE(run("close-box"));
  EXPECT_EQ(app_.liveObjects("display list"), 0);
  EXPECT_EQ(app_.liveObjects("string"), 0);
}

}  // namespace
