// The document's colours in the host's order, their spaces and components, screen RGB, which can be edited, the New
// Color dialog answered from the shell; the item look and rotation carried by the classic box record.
#include <gtest/gtest.h>

#include "host/groups/box_image.h"
#include "host/groups/colour_calls.h"
#include "host/groups/item_commands.h"
#include "host_calls.h"
#include "sdk/calls/colours.h"
#include "sdk/calls/host_commands.h"
#include "sdk/calls/items.h"

namespace {

// Version 9 unless a test asks for another, as the modern record test does with 2016.
host::HostProfile Classic(HostVersion v = HostVersion::k9) {
  host::HostProfile p;
  p.version = v;
  return p;
}

// Walks the list as a client would, handing each id back to get the next one. The limit of 100
// stops the walk if the end mark never comes, so a broken list fails a comparison instead of
// hanging the test.
std::vector<int16_t> ColourIds(host::HostApp& app) {
  auto first = hostcalls::Fn<xtcolor::FirstColor>(app);
  auto next = hostcalls::Fn<xtcolor::NextColor>(app);
  std::vector<int16_t> ids;
  for (int16_t id = first(0, 0); id != colourid::kEndOfList && ids.size() < 100; id = next(0, 0, id)) ids.push_back(id);
  return ids;
}

// Goes through three calls: the colour's spec and component buffer, their conversion to QRGB for
// XDSP, and the reading of the components. The components start at 1, a value none of the tests
// expects, so a call that writes nothing shows up. The checks are EXPECT because the fatal ASSERT
// forms cannot be used in a function that returns a value.
xtrgbcomponents ScreenRGB(host::HostApp& app, int16_t id) {
  xtcolorspec spec, out;
  xtcolorbuffer buffer;
  xtrgbcomponents rgb{1, 1, 1};
  EXPECT_EQ(hostcalls::Fn<xtcolor::GetColorSpec>(app)(0, id, 1, &spec, &buffer), 0);
  EXPECT_EQ(hostcalls::Fn<xtcx::ConvertColor>(app)(&spec, &buffer, FourCC("QRGB"), FourCC("XDSP"), &out, 0x10000, 0), 0);
  EXPECT_EQ(hostcalls::Fn<xtcc::GetRGBComponents>(app)(FourCC("QRGB"), &out, &rgb), 0);
  return rgb;
}

// Searches the current layout, so a document must be open first.
host::model::BoxId model_id(host::HostApp& app, const char* name) { return app.model().FindItemByName(app.model().current_layout(), name); }

TEST(ColourCalls, TheListRunsInIdOrderAndEndsAtMinusFour) {
  host::HostApp app{Classic()};
  EXPECT_EQ(hostcalls::Fn<xtcolor::FirstColor>(app)(0, 0), colourid::kEndOfList);  // no document
  ASSERT_TRUE(hostcalls::Open(app, "colours.json"));
  const std::vector<int16_t> want{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(ColourIds(app), want);
  // An id that is not in the list ends the walk just as the last colour does, so a caller needs
  // only one stop condition.
  EXPECT_EQ(hostcalls::Fn<xtcolor::NextColor>(app)(0, 0, 77), colourid::kEndOfList);
}

TEST(ColourCalls, ScreenRGBAndEditing) {
  host::HostApp app{Classic()};
  ASSERT_TRUE(hostcalls::Open(app, "colours.json"));
  // Components are 16 bits wide. An 8-bit value from the file is multiplied by 257, which repeats
  // the byte: 128 becomes 0x8080 and 255 becomes 0xFFFF, so full intensity stays full. Editability
  // does not follow from the colour values, as Black and Registration give the same RGB but differ
  // in the last column.
  const struct {
    int16_t id;
    uint16_t r, g, b;
    int32_t editable;
  } cases[] = {{0, 0xFFFF, 0xFFFF, 0xFFFF, 1},  // White (CMYK 0)
               {1, 0, 0, 0, 1},                 // Black
               {2, 0, 0xFFFF, 0xFFFF, 1},       // Cyan
               {5, 0, 0, 0, 0},                 // Registration cannot be edited
               {6, 0xFFFF, 0, 0, 1},            // Red (RGB)
               {9, 0, 128 * 257, 128 * 257, 1}, // Teal from the file
               {10, 200 * 257, 10 * 257, 10 * 257, 0}};
  for (const auto& c : cases) {
    const xtrgbcomponents rgb = ScreenRGB(app, c.id);
    EXPECT_EQ(rgb.red, c.r) << c.id;
    EXPECT_EQ(rgb.green, c.g) << c.id;
    EXPECT_EQ(rgb.blue, c.b) << c.id;
    EXPECT_EQ(hostcalls::Fn<xtcolor::IsColorEditable>(app)(0, c.id, 100), c.editable) << c.id;
  }
  // For ids that name no single colour of the document the two calls differ: the editable query
  // simply answers 0, while asking for the spec is an error.
  for (int16_t special : {colourid::kNone, colourid::kMixed, int16_t{99}}) {
    EXPECT_EQ(hostcalls::Fn<xtcolor::IsColorEditable>(app)(0, special, 100), 0);
    xtcolorspec spec;
    EXPECT_NE(hostcalls::Fn<xtcolor::GetColorSpec>(app)(0, special, 1, &spec, nullptr), 0);
  }
}

TEST(ColourCalls, TheNewColorDialogTakesTheQueuedAnswerOrIsCancelled) {
  host::HostApp app{Classic()};
  ASSERT_TRUE(hostcalls::Open(app, "colours.json"));
  auto dialog = hostcalls::Fn<xtcolorlist::NewColorDialog>(app);
  // With nothing queued the dialog counts as cancelled and gives -1. A refused name gives the same
  // answer, so the result alone does not tell the two apart.
  EXPECT_EQ(dialog(), -1);
  // Answers are used in the order they were queued, one for each run of the dialog: Sky is made
  // first, then Teal is refused.
  host::QueueNewColourAnswer({"Sky", 10, 20, 250});
  host::QueueNewColourAnswer({"Teal", 1, 2, 3});  // the name is taken: refused
  const int16_t made = dialog();
  // The document's ids run from 0 to 10, so the new colour gets 11 and comes last in the list.
  EXPECT_EQ(made, 11);
  EXPECT_EQ(dialog(), -1);
  const xtrgbcomponents rgb = ScreenRGB(app, made);
  EXPECT_EQ(rgb.blue, 250 * 257);
  EXPECT_EQ(ColourIds(app).back(), made);
  EXPECT_EQ(hostcalls::Fn<xtcolorlist::EditColorDialog>(app)(made), 0);
  const auto& runs = host::ColourDialogsRun();
  // Cancelled and refused runs are recorded too: the empty queue, Sky, Teal and the edit dialog
  // make four. Entry 1 is therefore Sky and entry 3 the edit.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[1].colour, made);
  EXPECT_EQ(runs[3].dialog, "edit");
}

TEST(ItemLook, TheClassicRecordCarriesTheLookBothWays) {
  host::HostApp app{Classic()};
  ASSERT_TRUE(hostcalls::Open(app, "colours.json"));
  const boxid box = model_id(app, "Box");
  // The angle is set in the model before the copy is taken, because the record shows the item as
  // it was when CopyBox ran.
  app.model().FindItem(box)->angle = IntToFixed(30);
  BOX* rec = hostcalls::Fn<xtxtbox::CopyBox>(app)(0, box, 0);
  ASSERT_NE(rec, nullptr);
  BoxView v(*rec, kBoxLayoutHost9);
  EXPECT_EQ(v.fixedAt(0x0E), IntToFixed(30));
  EXPECT_EQ(v.int16At(0xBE), 6);                      // Red
  // The record holds a fraction, not a percentage: 40 / 100 is 0.4 in Fixed.
  EXPECT_EQ(v.fixedAt(0xB6), FixDiv(IntToFixed(40), IntToFixed(100)));
  EXPECT_EQ(v.fixedAt(0x2A), IntToFixed(2));
  EXPECT_EQ(v.int16At(0x3A), 9);                      // Teal
  EXPECT_EQ(v.int16At(0x30), 1);                      // Dotted
  EXPECT_EQ(v.fixedAt(0xA2), IntToFixed(12));         // twice the radius
  EXPECT_EQ(v.byteAt(0x3C), 0);
  EXPECT_EQ(v.fixedAt(0x12), IntToFixed(10));
  EXPECT_EQ(v.itemFlags() & 1, 0);
  // Back: no background by the colour id alone, a wider frame, a rectangle again.
  v.setInt16At(0xBE, colourid::kNone);
  // The setters change only the copied record. Nothing reaches the item until StoreBox below, and
  // each field set here is then checked in the model.
  v.setFixedAt(0x2A, IntToFixed(4));
  v.setShape(boxshape::kRectangle);
  v.setByteAt(0x3C, 1);
  v.setFixedAt(0x0E, IntToFixed(-45));
  ASSERT_EQ(hostcalls::Fn<xtxtbox::StoreBox>(app)(rec, box, 0, 1), 0);
  // The copy belongs to the caller even after it was stored, and the count of live boxes at the
  // end shows that it is gone.
  hostcalls::Fn<xtxtbox::DisposeBox>(app)(rec, 1);
  const host::model::Item* item = app.model().FindItem(box);
  EXPECT_TRUE(item->look.background_none);
  EXPECT_EQ(item->look.frame_width, IntToFixed(4));
  EXPECT_EQ(item->look.runaround, 1);
  EXPECT_EQ(item->shape, host::model::Shape::kRectangle);
  EXPECT_EQ(item->angle, IntToFixed(-45));
  EXPECT_EQ(app.liveObjects("box"), 0);
}

TEST(ItemLook, ModernRecordsLeaveTheLookAlone) {
  host::HostApp app{Classic(HostVersion::k2016)};
  ASSERT_TRUE(hostcalls::Open(app, "colours.json"));
  const host::model::Item* item = app.model().FindItem(model_id(app, "Box"));
  // A copy by value, since item points into the model and would show any change on both sides of
  // the comparison.
  const host::model::ItemLook before = item->look;
  BOX* rec = hostcalls::Fn<xtxtbox::CopyBox>(app)(0, item->id, 0);
  // The record goes back unchanged, so a difference in the look could come only from the round
  // trip itself.
  ASSERT_EQ(hostcalls::Fn<xtxtbox::StoreBox>(app)(rec, item->id, 0, 1), 0);
  hostcalls::Fn<xtxtbox::DisposeBox>(app)(rec, 1);
  EXPECT_EQ(app.model().FindItem(item->id)->look, before);
}

TEST(ItemCommands, ContentAndShapeCommandsActOnTheCurrentItem) {
  host::HostApp app{Classic()};
  ASSERT_TRUE(hostcalls::Open(app, "colours.json"));
  auto run = hostcalls::Fn<xtapplication::RunMenuCommand>(app);
  const host::model::BoxId box = model_id(app, "Box");
  // A command packs the menu number into the upper 16 bits and the item number into the lower
  // ones. It names no box, so the test relies on Box being the current item after opening.
  run((148 << 16) + 2001);
  EXPECT_EQ(app.model().FindItem(box)->content, host::model::Content::kPicture);
  // Shape commands count up from 1501: offset 4 gives the oval, and offset 7, tried next, would
  // give a line.
  run((49 << 16) + 1501 + 4);
  EXPECT_EQ(app.model().FindItem(box)->shape, host::model::Shape::kOval);
  run((49 << 16) + 1501 + 7);  // a box does not become a line
  EXPECT_EQ(app.model().FindItem(box)->shape, host::model::Shape::kOval);
  EXPECT_EQ(hostcalls::Fn<xtbox::RewrapItem>(app)(box, 2, 1), 0);
  EXPECT_NE(hostcalls::Fn<xtbox::RewrapItem>(app)(9999, 2, 1), 0);
  // The call for item 9999 failed and left no entry, so only the successful rewrap is listed.
  ASSERT_EQ(host::RewrappedItems().size(), 1u);
}

}  // namespace
