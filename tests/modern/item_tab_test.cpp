// The Item tab against the simulated host: what it shows for each reference point, the edits of X, Y, W and H, the
// plus and minus buttons, the nudge step, table rows and columns, and edits that end after the selection changed.
#include <gtest/gtest.h>

#include "host/app/user_events.h"
#include "modern/DocStatus.h"
#include "modern/TalliskGlobals.h"
#include "modern/TalliskItem.h"
#include "modern/TalliskItemHook.h"
#include "platform/CurrentEvent.h"
#include "platform/KeyCodes.h"
#include "platform/Reset.h"
#include "status_host.h"

namespace {

using platform::cocoa::PropertyValue;
using platform::cocoa::TextField;
using statustest::BoundHost;

// Drives a real tab object against a simulated host and checks three outcomes: the text in the
// fields, the bounds in the host's model, and the host calls and reports made on the way. A test
// selects an item, lets the tab read it with an update, then types, clicks or sends an arrow key
// and compares the model with a rectangle built in page coordinates. Selecting alone does not
// refresh the tab, and several tests use that gap to end an edit on another item than the one it
// began on. The tab, its preferences and the update switch are shared state, so the fixture builds
// and releases them around each test. Derived fixtures make one host call fail to show what is
// then stored and reported.
constexpr Fixed Pt(int v) { return v * 0x10000; }
// The fixture's pasteboard: record coordinates are page coordinates + (36, 72).
constexpr Fixed kTop = Pt(36);
constexpr Fixed kLeft = Pt(72);

// Page coordinates (top, left, bottom, right) in points as record coordinates.
fixedrect Page(int top, int left, int bottom, int right) {
  // Vertical values take the 36 pt offset and horizontal ones the 72 pt offset. Page(100, 100,
  // 200, 300) becomes top 136, left 172, bottom 236 and right 372 pt, so a 200 by 100 pt box keeps
  // its size.
  return {kTop + Pt(top), kLeft + Pt(left), kTop + Pt(bottom), kLeft + Pt(right)};
}

using statustest::Failing;

// The callback table takes functions of two untyped pointers, so this casts the record back to its
// type before passing it to the hook. The second argument is not used.
int32_t Trampoline(void* record, void*) { return preboxmove_callback(static_cast<xtboxmoverec*>(record)); }

// Each test starts with an open document, loaded controls and no edit in progress. Tests reach the
// controls through the tab's own pointers, and read the model directly so that a wrong display
// cannot hide a wrong store.
class ItemTab : public ::testing::Test {
 protected:
  // The profile has to arrive through the constructor because the host is built as a member,
  // before SetUp runs. Derived fixtures use this to name the calls that fail.
  explicit ItemTab(host::HostProfile profile = {}) : h(std::move(profile)) {}

  void SetUp() override {
    platform::Reset();
    ASSERT_TRUE(h.open("item.json"));
    // The preferences are set before the tab is built, because loading the controls already reads
    // them. Several tests count on the resulting defaults, such as a nudge step of 1 pt.
    TalliskGlobals::setPreferencesValue(MergedPreferences(nullptr));
    tab = TalliskItem::sharedInstance();
    view = tab->makeTabView();
    tab->loadItemControls();
  }
  void TearDown() override {
    TalliskItem::releaseSharedInstance();
    TalliskGlobals::releaseGlobalsInstance();
    platform::Reset();
  }

  // Both steps are needed: the selection changes the host only, and the update makes the tab read
  // the new item. Tests that need a stale tab call select on its own.
  void Show(const std::string& name) {
    h.select(name);
    tab->updateItemTab();
  }
  void SetPref(const char* key, PropertyValue v) { tab->setGlobal(v, key); }
  // A person's edit: the whole text replaced by `text`, ended with Return. False when the field refused it.
  bool Type(TextField* field, const std::string& text) {
    EXPECT_TRUE(field->beginEditing());
    if (!text.empty() && !field->insertText(text)) return false;
    // An empty text is typed as a deletion, which clears the field, since there is nothing to
    // insert.
    if (text.empty()) field->deleteBackward();
    const bool ended = field->endEditing();
    // A field that refuses to end is still being edited. Dropping the edit here lets the next call
    // begin a new one, as the nudge test does after its refused value.
    if (!ended) field->abortEditing();
    return ended;
  }
  // Gives record coordinates, offset included, so results compare with Page and not with plain
  // point values.
  fixedrect Bounds(const std::string& name) { return h.model().FindItem(h.item(name))->bounds; }
  // Counts calls made, refused ones included, since the host was built. Tests that start after an
  // earlier store take the count first and compare the difference.
  int Stores() { return h.app().callCount("xtxtbox 3010"); }
  // Checks that each box copy, string, shape and handle the tab obtained from the host was given
  // back, also on the paths where an edit fails or is refused.
  void ExpectNothingLeft() {
    for (const char* kind : {"box", "string", "shape", "handle"}) EXPECT_EQ(h.app().liveObjects(kind), 0) << kind;
  }

  BoundHost h;
  TalliskItem* tab = nullptr;
  // Held for the whole test, while the controls inside it are reached through plain pointers in
  // the tab.
  std::shared_ptr<platform::cocoa::View> view;
};

// The box spans 100 to 300 across and 100 to 200 down, so the centre shows 100 + 200 / 2 = 200 and
// 100 + 100 / 2 = 150. The stored index runs down the left side first: 0 top left, 1 bottom left,
// 2 top right, 3 bottom right, 4 centre.
TEST_F(ItemTab, ShowsEachReferencePointAndTheSizeOfABox) {
  struct Case {
    platform::cocoa::Button* TalliskItem::*button;
    int64_t index;
    const char* x;
    const char* y;
  };
  const Case cases[] = {
      {&TalliskItem::topLeftButton, 0, "100 pt", "100 pt"},     {&TalliskItem::bottomLeftButton, 1, "100 pt", "200 pt"},
      {&TalliskItem::topRightButton, 2, "300 pt", "100 pt"},    {&TalliskItem::bottomRightButton, 3, "300 pt", "200 pt"},
      {&TalliskItem::centerButton, 4, "200 pt", "150 pt"},
  };
  Show("Box");
  for (const Case& c : cases) {
    platform::cocoa::Button* button = tab->*c.button;
    // No update follows the click, so the click itself has to store the index and rewrite X and Y.
    // W and H do not depend on the point.
    ASSERT_TRUE(button->performClick());
    EXPECT_EQ(tab->globalInteger(prefkey::kItemProxyPoint), c.index);
    EXPECT_EQ(tab->xField->stringValue(), c.x) << c.index;
    EXPECT_EQ(tab->yField->stringValue(), c.y) << c.index;
    EXPECT_EQ(tab->wField->stringValue(), "200 pt");
    EXPECT_EQ(tab->hField->stringValue(), "100 pt");
    for (auto* other : {tab->topLeftButton, tab->bottomLeftButton, tab->topRightButton, tab->bottomRightButton,
                        tab->centerButton}) {
      // The five buttons act as one choice: the clicked one is on with the filled dot, and the
      // other four must be switched off.
      EXPECT_EQ(other->isOn(), other == button) << c.index;
      EXPECT_EQ(other->imageName(), other == button ? kReferenceDotImage : kReferenceDotEmptyImage) << c.index;
    }
  }
  EXPECT_FALSE(tab->itemPanelBackgroundView->isHidden());
  EXPECT_TRUE(tab->noItemTextField->isHidden());
  EXPECT_EQ(tab->noItemTextField->backgroundStyle(), 2);
  ExpectNothingLeft();
}

TEST_F(ItemTab, FieldsShowTheDocumentsUnits) {
  h.model().CurrentLayout()->horizontal_unit = host::model::MeasureUnit::kInches;
  h.model().CurrentLayout()->vertical_unit = host::model::MeasureUnit::kMillimetres;
  Show("Box");
  // X is 100 / 72 = 1.389 inches and W is 200 / 72 = 2.778. Y uses the vertical unit, 100 x 25.4 /
  // 72 = 35.278 mm. The nudge step follows the horizontal unit: 1 / 72 = 0.014 inches.
  EXPECT_EQ(tab->xField->stringValue(), "1.389\"");
  EXPECT_EQ(tab->wField->stringValue(), "2.778\"");
  EXPECT_EQ(tab->yField->stringValue(), "35.278 mm");
  EXPECT_EQ(tab->nudgeField->stringValue(), "0.014\"");
}

TEST_F(ItemTab, TheStoredReferencePointIsChosenAtLoad) {
  TalliskItem::releaseSharedInstance();
  SetPref(prefkey::kItemProxyPoint, int64_t{3});
  tab = TalliskItem::sharedInstance();
  view = tab->makeTabView();
  tab->loadItemControls();
  // No update has run on the rebuilt tab, so this state comes from loadItemControls reading the
  // stored index 3.
  EXPECT_TRUE(tab->bottomRightButton->isOn());
  EXPECT_EQ(tab->bottomRightButton->imageName(), kReferenceDotImage);
  EXPECT_FALSE(tab->topLeftButton->isOn());
  EXPECT_EQ(tab->topLeftButton->imageName(), kReferenceDotEmptyImage);
}

// A position edit moves the box so that the chosen point lands on the value; a size edit keeps
// that point in place. With the centre chosen, Y 300 on a box 100 high gives 250 to 350, and H 50
// about the middle at 150 gives 125 to 175. With the bottom left chosen, H 60 keeps the bottom at
// 200 and raises the top to 140. A typed unit wins over the document's, so 1in is 72 pt.
TEST_F(ItemTab, EditsMoveAndResizeAboutTheReferencePoint) {
  struct Case {
    int64_t point;
    MeasurementEditField* TalliskItem::*field;
    const char* text;
    fixedrect bounds;
  };
  const Case cases[] = {
      {0, &TalliskItem::xField, "150", Page(100, 150, 200, 350)},
      {4, &TalliskItem::yField, "300", Page(250, 100, 350, 300)},
      {3, &TalliskItem::wField, "150", Page(100, 150, 200, 300)},  // the bottom-right corner stays
      {0, &TalliskItem::wField, "150", Page(100, 100, 200, 250)},
      {4, &TalliskItem::hField, "50", Page(125, 100, 175, 300)},
      {1, &TalliskItem::hField, "60", Page(140, 100, 200, 300)},
      {2, &TalliskItem::yField, "1in", Page(72, 100, 172, 300)},
  };
  for (const Case& c : cases) {
    // Each case starts from the same rectangle, as the edit before it has changed the box. The
    // model is set behind the tab's back, so Show must follow before typing.
    h.model().SetBounds(h.item("Box"), Page(100, 100, 200, 300));
    SetPref(prefkey::kItemProxyPoint, c.point);
    Show("Box");
    ASSERT_TRUE(Type(tab->*c.field, c.text)) << c.text;
    EXPECT_EQ(Bounds("Box"), c.bounds) << c.point << " " << c.text;
    // The switch is 0 while a field is edited. It must be 1 again after each edit, or later
    // updates would be skipped.
    EXPECT_EQ(updateItemPanel, 1);
  }
  EXPECT_TRUE(h.app().reports().empty());
  ExpectNothingLeft();
}

TEST_F(ItemTab, AResizedRotatedBoxKeepsItsReferencePoint) {
  for (int64_t point = 0; point <= 4; ++point) {
    h.model().SetBounds(h.item("Rotated"), Page(250, 100, 350, 300));
    SetPref(prefkey::kItemProxyPoint, point);
    Show("Rotated");
    // The state holds the reference point as shown, after rotation. Keeping the unrotated corner
    // instead would let the visible point drift when the size changes and the centre moves.
    const Fixed x = G_CURSTATE.X;
    const Fixed y = G_CURSTATE.Y;
    ASSERT_TRUE(Type(tab->wField, "150")) << point;
    EXPECT_EQ(G_CURSTATE.W, Pt(150)) << point;
    // Turning the point back and forth rounds, so two units of 1/65536 pt are allowed. The typed
    // size involves no rotation and must be exact.
    EXPECT_NEAR(G_CURSTATE.X, x, 2) << point;
    EXPECT_NEAR(G_CURSTATE.Y, y, 2) << point;
    ASSERT_TRUE(Type(tab->hField, "40")) << point;
    EXPECT_EQ(G_CURSTATE.H, Pt(40)) << point;
    EXPECT_NEAR(G_CURSTATE.X, x, 2) << point;
    EXPECT_NEAR(G_CURSTATE.Y, y, 2) << point;
  }
  // Turned a quarter about its centre (300, 200): the top-left corner shows at (150, 400).
  h.model().SetBounds(h.item("Rotated"), Page(250, 100, 350, 300));
  SetPref(prefkey::kItemProxyPoint, int64_t{0});
  Show("Rotated");
  EXPECT_EQ(tab->xField->stringValue(), "150 pt");
  EXPECT_EQ(tab->yField->stringValue(), "400 pt");
  ASSERT_TRUE(Type(tab->xField, "50"));
  EXPECT_EQ(tab->xField->stringValue(), "50 pt");
  // Going from X 150 to 50 shifts the shown corner by -100 pt, and the unrotated bounds take the
  // same shift: left 100 to 0, right 300 to 200. Top and bottom stay.
  EXPECT_EQ(Bounds("Rotated"), Page(250, 0, 350, 200));
  ExpectNothingLeft();
}

TEST_F(ItemTab, PlusAndMinusStepByTheNudgeStepAndATenthWithOption) {
  SetPref(prefkey::kItemNudgeAmount, "2pt");
  struct Case {
    platform::cocoa::Button* TalliskItem::*button;
    bool option;
    fixedrect bounds;
  };
  // 2 pt is 131072 units, and a tenth of that is 13107.2, which rounds to 13107 or 0x3333.
  const Fixed tenth = 0x3333;  // FixDiv(2 pt, 10)
  const fixedrect start = Page(100, 100, 200, 300);
  const Case cases[] = {
      {&TalliskItem::xPlus, false, {start.top, start.left + Pt(2), start.bottom, start.right + Pt(2)}},
      {&TalliskItem::xMinus, true, {start.top, start.left - tenth, start.bottom, start.right - tenth}},
      {&TalliskItem::yPlus, true, {start.top + tenth, start.left, start.bottom + tenth, start.right}},
      {&TalliskItem::yMinus, false, {start.top - Pt(2), start.left, start.bottom - Pt(2), start.right}},
      {&TalliskItem::wPlus, false, {start.top, start.left, start.bottom, start.right + Pt(2)}},
      {&TalliskItem::wMinus, true, {start.top, start.left, start.bottom, start.right - tenth}},
      {&TalliskItem::hPlus, true, {start.top, start.left, start.bottom + tenth, start.right}},
      {&TalliskItem::hMinus, false, {start.top, start.left, start.bottom - Pt(2), start.right}},
  };
  for (const Case& c : cases) {
    h.model().SetBounds(h.item("Box"), start);
    Show("Box");
    // The key event serves only to carry the modifier; its type is then changed to a mouse press.
    // The button reads Option from the current event, so the scope has to stay alive across the
    // click.
    auto event = platform::KeyCodes::keyDown("a", c.option ? platform::ModifierFlag::Option : 0);
    event->type = platform::EventType::LeftMouseDown;
    platform::CurrentEvent::Scope scope(*event);
    ASSERT_TRUE((tab->*c.button)->performClick());
    EXPECT_EQ(Bounds("Box"), c.bounds) << (tab->*c.button)->outletName() << " option " << c.option;
  }
  ExpectNothingLeft();
}

// A step shown in a coarse unit still moves by exactly the step.
TEST_F(ItemTab, PlusIsExactInEveryUnit) {
  h.model().CurrentLayout()->horizontal_unit = host::model::MeasureUnit::kCentimetres;
  h.model().SetBounds(h.item("Box"), {kTop + Pt(100), kLeft + 0x1234567, kTop + Pt(200), kLeft + 0x2234567});
  Show("Box");
  ASSERT_TRUE(tab->xPlus->performClick());
  EXPECT_EQ(Bounds("Box").left, kLeft + 0x1234567 + Pt(1));
  ASSERT_TRUE(tab->xPlus->performClick());
  EXPECT_EQ(Bounds("Box").left, kLeft + 0x1234567 + Pt(2));
}

TEST_F(ItemTab, AStepOfTenThousandPointsOrANegativeOneIsShownAndSavedAsOnePoint) {
  struct Case {
    const char* stored;
    const char* shown;
    const char* kept;  // the preference afterwards
  };
  // A readable step outside the range is replaced in the preference too, while 9999pt is kept as
  // written. Text that is no measurement shows 1 pt but stays stored, so abc survives. A step in
  // range keeps its own unit in the preference even though the field shows points: 0.5 mm reads
  // 1.417 pt.
  const Case cases[] = {
      {"10000pt", "1 pt", "1 pt"}, {"20000pt", "1 pt", "1 pt"}, {"-3pt", "1 pt", "1 pt"},
      {"9999pt", "9999 pt", "9999pt"}, {"abc", "1 pt", "abc"}, {"0.5 mm", "1.417 pt", "0.5 mm"},
  };
  for (const Case& c : cases) {
    SetPref(prefkey::kItemNudgeAmount, c.stored);
    Show("Box");
    EXPECT_EQ(tab->nudgeField->stringValue(), c.shown) << c.stored;
    EXPECT_EQ(tab->globalString(prefkey::kItemNudgeAmount), c.kept) << c.stored;
  }
  // The plus button steps by what is shown.
  SetPref(prefkey::kItemNudgeAmount, "-3pt");
  h.model().SetBounds(h.item("Box"), Page(100, 100, 200, 300));
  // The test runs no update between storing -3pt and this click, so the click has to apply the 1
  // pt fallback itself and must not move the box 3 pt to the left.
  ASSERT_TRUE(tab->xPlus->performClick());
  EXPECT_EQ(Bounds("Box"), Page(100, 101, 200, 301));
}

TEST_F(ItemTab, TheNudgeFieldRefusesTenThousandPointsAndKeepsLess) {
  Show("Box");
  // Typing is stricter than loading: a stored value that is too large is replaced without a
  // report, while a typed one is refused, leaves the preference alone and reports once.
  EXPECT_FALSE(Type(tab->nudgeField, "10000pt"));
  EXPECT_EQ(tab->globalString(prefkey::kItemNudgeAmount), "1pt");
  ASSERT_EQ(h.app().reports().size(), 1u);
  EXPECT_EQ(h.app().reports()[0].code, 26);
  EXPECT_TRUE(Type(tab->nudgeField, "9999pt"));
  EXPECT_EQ(tab->globalString(prefkey::kItemNudgeAmount), "9999 pt");
  // Saved in points to a thousandth.
  EXPECT_TRUE(Type(tab->nudgeField, "1 cm"));
  EXPECT_EQ(tab->globalString(prefkey::kItemNudgeAmount), "28.346 pt");
  // 1 cm is 28.34646 pt, or 0x1C58B1 units, but the saved text is 28.346 pt. Half a thousandth of
  // a point is about 32.8 units, which gives the tolerance of 33.
  EXPECT_NEAR(tab->nudgeAmountAsFixed(), 0x1C58B1, 33);
  EXPECT_EQ(updateItemPanel, 1);
}

TEST_F(ItemTab, EmptyingTheNudgeFieldStoresTheItemUnchanged) {
  Show("Box");
  const fixedrect was = Bounds("Box");
  const int before = Stores();
  EXPECT_TRUE(Type(tab->nudgeField, ""));
  // An empty step is not an error. The edit still runs through one store of the selected item with
  // its bounds unchanged, and the former step remains.
  EXPECT_EQ(Stores(), before + 1);
  EXPECT_EQ(Bounds("Box"), was);
  EXPECT_EQ(tab->globalString(prefkey::kItemNudgeAmount), "1pt");
  EXPECT_TRUE(h.app().reports().empty());
}

TEST_F(ItemTab, EveryRowOfTheNudgePopUpSetsItsStep) {
  struct Case {
    int row;
    Fixed step;
  };
  const Case cases[] = {{1, Pt(72)}, {2, Pt(54)}, {3, Pt(36)}, {4, Pt(18)}, {5, Pt(9)}, {7, Pt(2)}, {8, Pt(1)},
                        {9, 0x8000}, {10, 0x4000}, {11, 0x199A}, {13, 0x1C58B1}, {14, 0xE2C59}, {15, 0x5AB57},
                        {16, 0x2D5AB}, {17, 0x16AD6}};
  for (const Case& c : cases) {
    // No row stands for 7 pt, so a choice that had no effect would show up here instead of passing
    // on the step left by the row before.
    SetPref(prefkey::kItemNudgeAmount, "7pt");
    ASSERT_TRUE(tab->nudgePopUp->choose(c.row)) << c.row;
    // The comparison is exact, unlike the one for typed steps: the row's own text, such as 0.5 mm,
    // is stored and converted when read, so no rounding to thousandths of a point comes in. A
    // tenth of a point is 6553.6 units and becomes 0x199A.
    EXPECT_EQ(tab->nudgeAmountAsFixed(), c.step) << c.row << " " << tab->globalString(prefkey::kItemNudgeAmount);
  }
  EXPECT_EQ(tab->globalString(prefkey::kItemNudgeAmount), "0.5 mm");
  // The title and the separators choose nothing.
  SetPref(prefkey::kItemNudgeAmount, "7pt");
  for (int row : {0, 6, 12}) {
    tab->nudgePopUp->choose(row);
    EXPECT_EQ(tab->nudgeAmountAsFixed(), Pt(7)) << row;
  }
}

TEST_F(ItemTab, TableRowsAndColumnsAreRoundedAndAnEqualCountChangesNothing) {
  ASSERT_TRUE(h.model().SelectTableAsItem(h.item("Grid")));
  h.tool(0);
  tab->updateItemTab();
  ASSERT_EQ(G_DOCSTATUS.status, DocStatusCode::kTableAsItem);
  EXPECT_FALSE(tab->itemTableControlsBackgroundView->isHidden());
  EXPECT_TRUE(tab->itemPanelBackgroundView->isHidden());
  EXPECT_EQ(tab->tableRowsField->stringValue(), "2");
  EXPECT_EQ(tab->tableColumnsField->stringValue(), "3");
  // A reference into the live model, so the counts below reflect each edit without being fetched
  // again.
  const host::model::Table& table = *h.model().TableOf(h.item("Grid"));

  struct Case {
    MeasurementEditField* TalliskItem::*field;
    Fixed value;
    int rows;
    int columns;
  };
  // The cases build on each other, starting from 2 rows and 3 columns. Counts round to the nearest
  // whole with halves going up: 0x28000 is 2.5 and gives 3, while 0x37FFF is one unit below 3.5
  // and also gives 3, which equals the present count.
  const Case cases[] = {
      {&TalliskItem::tableRowsField, 0x28000, 3, 3},     // 2.5 rounds up
      {&TalliskItem::tableRowsField, 0x37FFF, 3, 3},     // just below 3.5: equal, nothing changes
      {&TalliskItem::tableRowsField, Pt(1), 1, 3},
      {&TalliskItem::tableColumnsField, 0x48000, 1, 5},  // 4.5 rounds up
      {&TalliskItem::tableColumnsField, Pt(2), 1, 2},
  };
  for (const Case& c : cases) {
    const fixedrect was = Bounds("Grid");
    const bool same = table.rows == c.rows && table.columns == c.columns;
    (tab->*c.field)->setFixedValue(c.value);
    // The end of the edit is delivered by hand so that an exact fraction reaches the rounding,
    // without going through typed text.
    tab->controlTextDidEndEditing(*(tab->*c.field));
    EXPECT_EQ(table.rows, c.rows) << c.value;
    EXPECT_EQ(table.columns, c.columns) << c.value;
    if (same) {
      EXPECT_EQ(Bounds("Grid"), was) << c.value;
    }
    tab->updateItemTab();
  }
  // Typed counts come through the field.
  ASSERT_TRUE(Type(tab->tableRowsField, "4"));
  EXPECT_EQ(table.rows, 4);
  EXPECT_FALSE(Type(tab->tableRowsField, "1000"));
  EXPECT_EQ(table.rows, 4);
  // Row and column changes do not pass through the box store that X, Y, W and H use.
  EXPECT_EQ(Stores(), 0);
  ExpectNothingLeft();
}

TEST_F(ItemTab, ANegativeWidthIsRefusedByTheHostWithOneReport) {
  Show("Box");
  const fixedrect was = Bounds("Box");
  // The field takes a negative length, so the edit ends normally and the refusal comes from the
  // host. Afterwards the field has to show the real width again, not the typed one.
  ASSERT_TRUE(Type(tab->wField, "-5pt"));
  EXPECT_EQ(Bounds("Box"), was);
  ASSERT_EQ(h.app().reports().size(), 1u);
  EXPECT_EQ(h.app().reports()[0].text, "The host refused the change.");
  EXPECT_EQ(tab->wField->stringValue(), "200 pt");
  ExpectNothingLeft();
}

TEST_F(ItemTab, AnEditEndingAfterTheSelectionWentAwayResumesTheUpdates) {
  Show("Box");
  ASSERT_TRUE(tab->xField->beginEditing());
  ASSERT_TRUE(tab->xField->insertText("5"));
  EXPECT_EQ(updateItemPanel, 0);
  h.model().ClearSelection(h.model().current_layout());
  tab->updateItemTab();  // a tick while editing leaves the tab alone
  EXPECT_TRUE(tab->noItemTextField->isHidden());
  const int before = Stores();
  // Ending the edit has no item to apply to. It must still succeed and switch the updates back on,
  // or the tab would stay frozen on the box that is no longer selected.
  ASSERT_TRUE(tab->xField->endEditing());
  EXPECT_EQ(updateItemPanel, 1);
  EXPECT_EQ(Stores(), before);
  tab->updateItemTab();
  EXPECT_FALSE(tab->noItemTextField->isHidden());
  EXPECT_TRUE(tab->itemPanelBackgroundView->isHidden());
}

// An edit dropped without its end does not keep the tab from updating.
TEST_F(ItemTab, AnAbortedEditDoesNotStopTheTab) {
  Show("Box");
  ASSERT_TRUE(tab->xField->beginEditing());
  ASSERT_TRUE(tab->xField->insertText("5"));
  tab->xField->abortEditing();
  // Were the updates still held, X would not change to the 400 pt of the new item.
  Show("Far");
  EXPECT_EQ(tab->xField->stringValue(), "400 pt");
}

TEST_F(ItemTab, AnEditAppliesToTheItemSelectedWhenItEnds) {
  Show("Box");
  EXPECT_EQ(tab->xField->stringValue(), "100 pt");
  ASSERT_TRUE(tab->xField->beginEditing());
  ASSERT_TRUE(tab->xField->insertText("150"));
  h.select("Far");  // at X 400
  ASSERT_TRUE(tab->xField->endEditing());
  // The typed X is applied to the other item's own geometry: it was 100 wide and 50 high at X 400,
  // and keeps that size at X 150. Using the state read from the first box would have given it the
  // wrong size.
  EXPECT_EQ(Bounds("Far"), Page(100, 150, 150, 250));
  EXPECT_EQ(Bounds("Box"), Page(100, 100, 200, 300));
  EXPECT_EQ(tab->xField->stringValue(), "150 pt");

  // W on the same terms: the other dimension is the new item's.
  ASSERT_TRUE(tab->wField->beginEditing());
  ASSERT_TRUE(tab->wField->insertText("60"));
  h.select("Box");
  ASSERT_TRUE(tab->wField->endEditing());
  EXPECT_EQ(Bounds("Box"), Page(100, 100, 200, 160));
}

// A line reaches the geometry steps when an edit begun on a box ends on it: its resize stores five more rounds.
TEST_F(ItemTab, ALineResizeStoresFiveMoreRounds) {
  Show("Box");
  ASSERT_TRUE(tab->wField->beginEditing());
  ASSERT_TRUE(tab->wField->insertText("120"));
  h.select("Curve");
  const int before = Stores();
  ASSERT_TRUE(tab->wField->endEditing());
  // One store for the first resize, five for the rounds and one closing store make seven. The
  // refused case further down shows that the closing store does not depend on the rounds.
  EXPECT_EQ(Stores(), before + 1 + 5 + 1);
  EXPECT_EQ(Bounds("Curve"), Page(550, 100, 600, 220));
  EXPECT_TRUE(h.app().reports().empty());
  ExpectNothingLeft();
}

TEST_F(ItemTab, TheTabShowsNoGeometryForLinesOrSeveralItems) {
  for (const char* name : {"Curve", "Rule"}) {
    Show(name);
    EXPECT_FALSE(tab->noItemTextField->isHidden()) << name;
    EXPECT_TRUE(tab->itemPanelBackgroundView->isHidden()) << name;
    // Only the geometry goes away; the search controls stay as long as a document is open.
    EXPECT_FALSE(tab->itemFindControlsBackgroundView->isHidden()) << name;
  }
  const host::model::BoxId both[] = {h.item("Box"), h.item("Far")};
  ASSERT_TRUE(h.model().Select(h.model().current_layout(), both));
  tab->updateItemTab();
  EXPECT_FALSE(tab->noItemTextField->isHidden());
}

TEST_F(ItemTab, WithoutADocumentTheSearchControlsHideToo) {
  Show("Box");
  ASSERT_TRUE(h.model().CloseProject(h.model().current_project()));
  tab->updateItemTab();
  EXPECT_FALSE(tab->noItemTextField->isHidden());
  EXPECT_TRUE(tab->itemFindControlsBackgroundView->isHidden());
}

// With the switch on, the hook gives the move the size of the nudge step, and the host still
// chooses the direction. The same presses are made with the switch off before and after, to show
// that the host's 1 pt step comes back.
TEST_F(ItemTab, TheArrowKeyHookReplacesTheHostsStepWhenSwitchedOn) {
  h.app().callbacks().add(0, cbcode::kPreBoxMove, &Trampoline, kCallbackFlags7, kCallbackPriority, nullptr);
  SetPref(prefkey::kItemNudgeAmount, "5pt");
  h.select("Box");
  auto press = [&](const char* key, std::uint64_t modifiers, host::ArrowKey arrow) {
    platform::CurrentEvent::Scope scope(*platform::KeyCodes::keyDown(key, modifiers));
    host::BeginUserEvent(h.app());
    const fixedrect was = Bounds("Box");
    EXPECT_TRUE(host::MoveSelectionByArrow(h.app(), arrow, (modifiers & platform::ModifierFlag::Option) != 0));
    const fixedrect now = Bounds("Box");
    // The vertical difference comes first, as in the rectangles, so {0, -5 pt} is a move to the
    // left.
    return fixedpoint{now.top - was.top, now.left - was.left};
  };
  // Off: the host's own step.
  EXPECT_EQ(press("Left", 0, host::ArrowKey::kLeft), (fixedpoint{0, -Pt(1)}));
  ASSERT_TRUE(tab->setNudgeInQuarkButton->performClick());
  EXPECT_TRUE(tab->setNudgeInQuarkButton->isOn());
  EXPECT_EQ(press("Left", 0, host::ArrowKey::kLeft), (fixedpoint{0, -Pt(5)}));
  EXPECT_EQ(press("Down", 0, host::ArrowKey::kDown), (fixedpoint{Pt(5), 0}));
  // Option takes a tenth of the step here too: 5 pt / 10 is half a point, 0x8000, and upwards is
  // negative.
  EXPECT_EQ(press("Up", platform::ModifierFlag::Option, host::ArrowKey::kUp), (fixedpoint{-0x8000, 0}));
  // The host state byte set during the event leaves the host's step.
  {
    platform::CurrentEvent::Scope scope(*platform::KeyCodes::keyDown("Right", 0));
    host::BeginUserEvent(h.app());
    h.app().setHostState(1);
    const Fixed left = Bounds("Box").left;
    host::MoveSelectionByArrow(h.app(), host::ArrowKey::kRight, false);
    EXPECT_EQ(Bounds("Box").left, left + Pt(1));
  }
  // A step of 0 leaves the items where they are.
  SetPref(prefkey::kItemNudgeAmount, "0pt");
  // Zero counts as a valid step and does not fall back to 1 pt as a negative one does. It also
  // shows that the state byte set in the previous event no longer holds the hook back.
  EXPECT_EQ(press("Right", 0, host::ArrowKey::kRight), (fixedpoint{0, 0}));
  ASSERT_TRUE(tab->setNudgeInQuarkButton->performClick());
  EXPECT_EQ(press("Right", 0, host::ArrowKey::kRight), (fixedpoint{0, Pt(1)}));
}

TEST_F(ItemTab, TheHookReplacesBothDiagonalDeltasAndClearsTheRecordsFields) {
  ASSERT_TRUE(tab->setNudgeInQuarkButton->performClick());
  SetPref(prefkey::kItemNudgeAmount, "3pt");
  struct Case {
    const char* key;
    std::uint64_t modifiers;
    Fixed dh, dv;
    Fixed wantH, wantV;
  };
  // The record's deltas supply only their signs; the size comes from the step. Both axes are
  // replaced although the key names one direction. With Option, 3 pt is 196608 units and a tenth
  // is 19660.8, which rounds up to 0x4CCD.
  const Case cases[] = {
      {"Left", 0, -Pt(1), Pt(1), -Pt(3), Pt(3)},
      {"Up", platform::ModifierFlag::Option, Pt(2), -Pt(2), 0x4CCD, -0x4CCD},
      {"a", 0, -Pt(1), Pt(1), -Pt(1), Pt(1)},  // not an arrow key: left alone
  };
  for (const Case& c : cases) {
    platform::CurrentEvent::Scope scope(*platform::KeyCodes::keyDown(c.key, c.modifiers));
    xtboxmoverec rec;
    rec.dh = c.dh;
    rec.dv = c.dv;
    rec.moveFlags = 0x1234;
    rec.moveByte = 7;
    EXPECT_EQ(preboxmove_callback(&rec), 0);
    EXPECT_EQ(rec.dh, c.wantH) << c.key;
    EXPECT_EQ(rec.dv, c.wantV) << c.key;
    // The two fields are cleared for the letter key as well, so this does not depend on the deltas
    // having been replaced.
    EXPECT_EQ(rec.moveFlags, 0) << c.key;
    EXPECT_EQ(rec.moveByte, 0) << c.key;
  }
}

// The key is an arrow, so only the absence of the tab can keep the deltas as they were. The hook
// still returns 0 and clears the record.
TEST(ItemHook, WithoutTheTabTheHookOnlyClearsTheRecord) {
  platform::Reset();
  TalliskItem::releaseSharedInstance();
  platform::CurrentEvent::Scope scope(*platform::KeyCodes::keyDown("Left", 0));
  xtboxmoverec rec;
  rec.dh = -Pt(1);
  rec.moveFlags = 3;
  rec.moveByte = 1;
  EXPECT_EQ(preboxmove_callback(&rec), 0);
  EXPECT_EQ(rec.dh, -Pt(1));
  EXPECT_EQ(rec.moveFlags, 0);
  EXPECT_EQ(rec.moveByte, 0);
}

class ItemTabCopyFails : public ItemTab {
 protected:
  ItemTabCopyFails() : ItemTab(Failing({"xtxtbox 3008"})) {}
};

TEST_F(ItemTabCopyFails, NoRecordMeansNoStoreAndTheNoItemText) {
  h.select("Box");
  tab->updateItemTab();
  EXPECT_FALSE(tab->noItemTextField->isHidden());
  EXPECT_TRUE(tab->itemPanelBackgroundView->isHidden());
  // An edit that still ends in a field: nothing is stored.
  ASSERT_TRUE(tab->xField->beginEditing());
  ASSERT_TRUE(tab->xField->insertText("150"));
  ASSERT_TRUE(tab->xField->endEditing());
  EXPECT_EQ(Stores(), 0);
  EXPECT_EQ(updateItemPanel, 1);
  ExpectNothingLeft();
}

class ItemTabNoShape : public ItemTab {
 protected:
  ItemTabNoShape() : ItemTab(Failing({"xtshape 1295"})) {}
};

TEST_F(ItemTabNoShape, ALineWithoutAShapeIsNeitherMovedNorResized) {
  // X and W take different paths, a move and a resize, and both have to stop before storing when
  // the line's shape cannot be had.
  for (MeasurementEditField* TalliskItem::*field : {&TalliskItem::xField, &TalliskItem::wField}) {
    Show("Box");
    ASSERT_TRUE((tab->*field)->beginEditing());
    ASSERT_TRUE((tab->*field)->insertText("120"));
    h.select("Curve");
    const fixedrect was = Bounds("Curve");
    ASSERT_TRUE((tab->*field)->endEditing());
    EXPECT_EQ(Stores(), 0);
    EXPECT_EQ(Bounds("Curve"), was);
  }
  ExpectNothingLeft();
}

class ItemTabStoresRefused : public ItemTab {
 protected:
  ItemTabStoresRefused() : ItemTab(Failing({"xtxtbox 3010"})) {}
};

TEST_F(ItemTabStoresRefused, ARefusedFirstLineStoreSkipsTheRoundsAndIsReportedOnce) {
  Show("Box");
  ASSERT_TRUE(tab->wField->beginEditing());
  ASSERT_TRUE(tab->wField->insertText("120"));
  h.select("Curve");
  const fixedrect was = Bounds("Curve");
  ASSERT_TRUE(tab->wField->endEditing());
  // The first store and the closing one are both tried and both refused, while the five rounds
  // between them are skipped. Two refusals still give one report.
  EXPECT_EQ(Stores(), 2);
  EXPECT_EQ(Bounds("Curve"), was);
  ASSERT_EQ(h.app().reports().size(), 1u);
  EXPECT_EQ(h.app().reports()[0].code, 1);
  ExpectNothingLeft();
}

}  // namespace
