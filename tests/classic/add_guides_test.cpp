// The Add Guides dialog of the host-9 build, opened from the View pane's guide popups and run modally: previews,
// OK and Cancel, repeats and the range of the first position.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "classic/src/tk5.0_main.h"
#include "host/dialogs/field_editing.h"
#include "palette_host.h"

namespace {

using classictest::PaletteHost;
using host::dialogs::FieldEnding;
using host::model::Guide;

// One guide reduced to what the tests compare. Page1 calls it tagged when its owner is KTQR, the
// mark a previewed guide carries until OK clears it.
struct Seen {
  double position;  // points from the page's top (horizontal) or left (vertical) edge
  bool tagged;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// gtest uses this when a comparison fails, so a previewed guide at 72 prints as "72 tagged".
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << s.position << (s.tagged ? " tagged" : "");
}

class AddGuides : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.open("document.json"));
    layout = h.model().CurrentLayout();
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
    h.click(12);
    ASSERT_EQ(h.shownPane(), "View");
    // The dialog is modal, so a test cannot act between opening and closing it. The pump runs one
    // queued step per call from inside the dialog and returns false once none is left. A step
    // leaves the queue before it runs, so it cannot be run twice.
    h.dm().setPump([this] {
      if (steps.empty()) return false;
      auto step = std::move(steps.front());
      steps.pop_front();
      step();
      return true;
    });
  }
  void TearDown() override {
    // The pump captures the fixture and reads steps, which is destroyed before h, so it has to be
    // taken out here.
    h.dm().setPump(nullptr);
    for (const char* kind : {"string", "handle"}) EXPECT_EQ(h.app().liveObjects(kind), 0) << kind;
  }

  // Opens the dialog from the horizontal (anchor 12) or vertical (14) guides popup; the steps run inside it.
  void Run(int32_t anchor) {
    std::string error;
    ASSERT_TRUE(h.dm().click(*h.dm().findByName("View"), anchor, &error)) << error;
    // Returns only when the dialog has ended; everything the test queued beforehand runs within
    // this call.
    ASSERT_TRUE(h.dm().choosePopupRow(0, &error)) << error;
    EXPECT_TRUE(steps.empty()) << "the dialog ended before its steps ran";
    EXPECT_EQ(h.dm().modalDepth(), 0);
    h.dm().afterUserEvent(false);
  }
  // Only queues the typing. The text is copied into the step but page is kept as a bare pointer,
  // so pass a string literal.
  void Type(const char* page, int32_t item, std::string text) {
    steps.push_back([this, page, item, text] {
      std::string error;
      EXPECT_TRUE(host::dialogs::TypeInField(h.dm(), *h.dm().findByName(page), item, text, FieldEnding::kLeave, true,
                                             &error))
          << error;
    });
  }
  void Click(const char* page, int32_t item) {
    steps.push_back([this, page, item] {
      std::string error;
      EXPECT_TRUE(h.dm().click(*h.dm().findByName(page), item, &error)) << error;
    });
  }
  void Preview() {
    steps.push_back([this] {
      std::string error;
      EXPECT_TRUE(h.dm().preview(&error)) << error;
    });
  }
  void Check(std::function<void()> f) { steps.push_back(std::move(f)); }
  // Queue this last for each Run: true stands for OK, false for Cancel. A step queued after it
  // would be left over, and Run expects an empty queue.
  void End(bool ok) {
    steps.push_back([this, ok] {
      std::string error;
      EXPECT_TRUE(h.dm().endModal(ok, &error)) << error;
    });
  }

  std::vector<Seen> Page1(uint8_t direction) {
    std::vector<Seen> out;
    // Stored positions count from the pasteboard's edge, so the slop is subtracted: a guide stored
    // at slop + 72 pt is reported as 72.
    const Fixed origin = direction == host::model::kGuideHorizontal ? layout->slop_length : layout->slop_width;
    for (const Guide* g : layout->guides.Of(1, direction, host::model::kGuideOfPage)) {
      out.push_back({FixedToFloat64(FixSub(g->position(), origin)), g->owner() == FourCC("KTQR")});
    }
    return out;
  }
  std::vector<Seen> Horizontal() { return Page1(host::model::kGuideHorizontal); }
  std::vector<Seen> Vertical() { return Page1(host::model::kGuideVertical); }

  PaletteHost h;
  host::model::Layout* layout = nullptr;
  std::deque<std::function<void()>> steps;
};

TEST_F(AddGuides, ASecondPreviewReplacesTheFirstAndOkLeavesExactlyItsGuidesUntagged) {
  Type("addhorguides", 4, "72");
  Preview();
  // Reads the guides while the dialog is still open, which is when the preview tag can be seen.
  Check([this] { EXPECT_EQ(Horizontal(), (std::vector<Seen>{{72, true}})); });
  Type("addhorguides", 4, "100");
  Preview();
  Check([this] { EXPECT_EQ(Horizontal(), (std::vector<Seen>{{100, true}})); });
  End(true);
  Run(12);
  EXPECT_EQ(Horizontal(), (std::vector<Seen>{{100, false}}));
  EXPECT_TRUE(Vertical().empty());
}

TEST_F(AddGuides, OkConfirmsTheOtherDirectionsPreviewAndCancelRemovesOnlyPreviews) {
  // A guide without an owner, put in directly at 50 pt from the page's top. It stands for one the
  // user already had and has to survive both Cancel and OK.
  layout->guides.AddAt(1, host::model::kGuideHorizontal, host::model::kGuideOfPage,
                       FixAdd(layout->slop_length, IntToFixed(50)));
  Type("addverguides", 4, "36");
  Preview();
  // Changes to the horizontal page without closing the dialog, so the vertical preview is still
  // pending when the dialog ends.
  Check([this] { h.dm().selectPage(*h.dm().findByName("addguides"), 4, 0); });
  Type("addhorguides", 4, "72");
  Preview();
  End(false);
  Run(14);
  EXPECT_EQ(Horizontal(), (std::vector<Seen>{{50, false}})) << "Cancel leaves the guides as they were";
  EXPECT_TRUE(Vertical().empty());

  Type("addverguides", 4, "36");
  Preview();
  Check([this] { h.dm().selectPage(*h.dm().findByName("addguides"), 4, 0); });
  // This time the horizontal value is typed but not previewed: OK has to add it and also confirm
  // the vertical preview.
  Type("addhorguides", 4, "72");
  End(true);
  Run(14);
  EXPECT_EQ(Horizontal(), (std::vector<Seen>{{50, false}, {72, false}}));
  EXPECT_EQ(Vertical(), (std::vector<Seen>{{36, false}})) << "the vertical preview is made the user's in place";
}

TEST_F(AddGuides, RepeatsSkipPositionsOffThePageAndTheThresholdIsZeroUnlessAsked) {
  // Item 6 turns repeating on, field 8 is the number of repeats after the first guide and field 10
  // their spacing. Four repeats therefore make five candidate positions.
  Type("addhorguides", 4, "750");
  Click("addhorguides", 6);
  Type("addhorguides", 8, "4");
  Type("addhorguides", 10, "20");
  End(true);
  Run(12);
  // 750, 770, 790; 810 and 830 lie below the 792 pt page.
  EXPECT_EQ(Horizontal(), (std::vector<Seen>{{750, false}, {770, false}, {790, false}}));
  for (const Guide* g : layout->guides.Of(1, host::model::kGuideHorizontal, host::model::kGuideOfPage)) {
    EXPECT_EQ(g->threshold(), 0);
  }

  // Position 0, the page's very edge, is accepted, and three repeats of 18 pt give four guides.
  Type("addverguides", 4, "0");
  Click("addverguides", 6);
  Type("addverguides", 8, "3");
  Type("addverguides", 10, "18");
  // Item 12 turns the threshold on; 150% is then stored as 1.5 in fixed point.
  Click("addverguides", 12);
  Type("addverguides", 14, "150%");
  End(true);
  Run(14);
  EXPECT_EQ(Vertical(), (std::vector<Seen>{{0, false}, {18, false}, {36, false}, {54, false}}));
  for (const Guide* g : layout->guides.Of(1, host::model::kGuideVertical, host::model::kGuideOfPage)) {
    EXPECT_EQ(g->threshold(), fixed::kOne * 3 / 2);
  }
}

TEST_F(AddGuides, AFirstPositionOffThePageOrAnEmptyFieldAddsAndRedrawsNothing) {
  // The count is taken before the dialogs open, so equality afterwards shows that neither OK
  // caused a redraw.
  const int redraws = h.app().callCount("xtpage 870");
  Type("addhorguides", 4, "-1");
  Preview();
  End(true);
  Run(12);
  EXPECT_TRUE(Horizontal().empty());
  EXPECT_EQ(h.app().callCount("xtpage 870"), redraws);
  End(true);  // field 4 left empty
  Run(12);
  EXPECT_TRUE(Horizontal().empty());
  EXPECT_EQ(h.app().callCount("xtpage 870"), redraws);
  EXPECT_EQ(layout->guides.size(), 0u);
}

TEST_F(AddGuides, SpreadGuidesMayLieOnThePasteboardWithinTheSlop) {
  // Switches the page's items 1 and 2 from page to spread guides. It has to be queued again for
  // each dialog, and the page is looked up when the step runs, once the dialog is open.
  auto onSpread = [this] {
    steps.push_back([this] {
      XDDialogRec* page = h.dm().findByName("addhorguides");
      page->item(1)->setValue(0);
      page->item(2)->setValue(1);
    });
  };
  onSpread();
  Type("addhorguides", 4, "-20");
  End(true);
  Run(12);
  onSpread();
  Type("addhorguides", 4, "-40");  // beyond the 36 pt pasteboard
  End(true);
  Run(12);
  // Only -20 is within the 36 pt slop; -40 is refused, so one guide remains, stored at slop - 20
  // and without an owner.
  const auto spread = layout->guides.Of(1, host::model::kGuideHorizontal, host::model::kGuideOfSpread);
  ASSERT_EQ(spread.size(), 1u);
  EXPECT_EQ(spread[0]->position(), FixAdd(layout->slop_length, IntToFixed(-20)));
  EXPECT_EQ(spread[0]->owner(), FourCC());
  EXPECT_TRUE(Horizontal().empty());
}

}  // namespace
