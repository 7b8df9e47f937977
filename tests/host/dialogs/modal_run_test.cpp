// Modal runs: the pump runs the next commands until the dialog's OK or Cancel, runs nest, OK goes to the shown page,
// the end of the input cancels, and the palette behind takes no clicks meanwhile.
#include <gtest/gtest.h>

#include <deque>

#include "dialog_fixture.h"
#include "sdk/calls/screen.h"

namespace {

using Log = std::vector<std::string>;

class ModalTest : public dialogtest::DialogTest {
 protected:
  ModalTest() {
    host::dialogs::ResourceSet* rs = host::dialogs::ResourceSetOf(&spec_);
    // Names the two dialogs, so that the log and findByName use "prefs" and "about".
    host::dialogs::ParseDialogs(R"({"200": {"name": "prefs"}, "201": {"name": "about"}})", *rs, "more.json");
    about_ = &role(201, [this](xdwapparamrec& p) {
      if (p.message == wapmsg::kDeclare) call<xtxdctlbtn::DeclareButton>()(1, 2, 2);
    });
    prefs_ = &role(200, [this](xdwapparamrec& p) {
      if (p.message == wapmsg::kDeclare) {
        // The last argument decides what a click does, as the logs below show: with 0 the item
        // sends a plain hit, with 2 it ends the run with OK and with 1 it cancels.
        call<xtxdctlbtn::DeclareButton>()(1, 0, 0);
        call<xtxdctlbtn::DeclareButton>()(44, 1, 2);
        call<xtxdctlbtn::DeclareButton>()(45, 0, 1);
      }
      // This call returns only when the inner dialog has ended, so the outer hit is still being
      // handled during the whole nested run.
      if (p.message == wapmsg::kItemHit && p.item == 1) call<xtxdcore::RunModalDialog>()(about_->code, 0, 0);
      if (p.message == wapmsg::kInit) {
        xtscreenstaterec screen;
        call<xtscreen::GetScreenState>()(&screen);
        depthAtInit_.push_back(screen.modalDialogs);
      }
    });
    // Runs one queued step for each call and returns false when none is left, which ends the run
    // as a cancel. The step is taken off the queue before it runs, because it may start a nested
    // run that pumps the same queue; left in place, it would be run again there.
    dm().setPump([this] {
      if (steps_.empty()) return false;
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
      return true;
    });
  }

  void click(const std::string& dialog, int32_t item) {
    std::string error;
    host::dialogs::Dialog* d = dm().findByName(dialog);
    ASSERT_NE(d, nullptr) << dialog;
    EXPECT_TRUE(dm().click(*d, item, &error)) << error;
  }

  dialogtest::Role* prefs_ = nullptr;
  dialogtest::Role* about_ = nullptr;
  std::deque<std::function<void()>> steps_;
  std::vector<int16_t> depthAtInit_;
};

TEST_F(ModalTest, TheDialogsOwnButtonsEndTheRunAndRunsNest) {
  // The first step opens "about" from inside the hit on "prefs", so the second step is pumped by
  // the inner run and ends it. The outer run then goes on and takes the third.
  steps_ = {[this] { click("prefs", 1); }, [this] { click("about", 1); }, [this] { click("prefs", 44); }};
  EXPECT_EQ(call<xtxdcore::RunModalDialog>()(prefs_->code, 7, 0), 0);
  const Log l = takeLog();
  const Log expected = {"prefs give-resource", "prefs nothing", "prefs declare", "prefs init", "prefs hit 1 kind 4",
                        "about give-resource", "about nothing", "about declare", "about init", "about ok",
                        "prefs ok"};
  EXPECT_EQ(l, expected);
  // Only "prefs" records the depth. It reads 1, so a dialog is already counted when its own init
  // arrives.
  EXPECT_EQ(depthAtInit_, (std::vector<int16_t>{1}));
  EXPECT_EQ(dm().modalDepth(), 0);
  EXPECT_TRUE(dm().openDialogs().empty());
}

TEST_F(ModalTest, CancelAndTheEndOfInputCancel) {
  steps_ = {[this] { click("prefs", 45); }};
  call<xtxdcore::RunModalDialog>()(prefs_->code, 0, 0);
  EXPECT_EQ(log().back(), "prefs cancel");
  dm().clearLog();
  // Ends the run from outside the dialog, without a click on a button; the dialog still gets its
  // ok message.
  steps_ = {[this] {
    std::string error;
    EXPECT_TRUE(dm().endModal(/*ok=*/true, &error)) << error;
  }};
  call<xtxdcore::RunModalDialog>()(prefs_->code, 0, 0);
  EXPECT_EQ(log().back(), "prefs ok");
  dm().clearLog();
  steps_.clear();
  call<xtxdcore::RunModalDialog>()(prefs_->code, 0, 0);
  EXPECT_EQ(log().back(), "prefs cancel") << "no more input";
  std::string error;
  // No run is active any more, so there is nothing to end and the call is refused.
  EXPECT_FALSE(dm().endModal(true, &error));
}

TEST_F(ModalTest, ThePaletteBehindTakesNoClicks) {
  dialogtest::Role& palette = role(100);
  wlocrec where{};
  XDDialog d = nullptr;
  call<xtxdcore::OpenModelessDialog>()(palette.code, &where, &d);
  // Gives the palette a button that could be clicked, so the refusal comes from the modal run and
  // not from a missing item.
  d->itemOrNew(3).kind = XDItemKind::kButton;
  bool refused = false;
  steps_ = {[&] {
              std::string error;
              refused = !dm().click(*d, 3, &error);
              EXPECT_NE(error.find("behind the modal dialog prefs"), std::string::npos) << error;
            },
            [this] { click("prefs", 44); }};
  call<xtxdcore::RunModalDialog>()(prefs_->code, 0, 0);
  EXPECT_TRUE(refused);
}

}  // namespace
