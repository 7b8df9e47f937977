// The Picture pane of the host-9 build over tests/data/layouts/classic_picture_pane.json: the toggles and their
// icons, the pane's states for text and empty boxes, the creator rows acting only on the picture just read, the
// align rows moving the picture and not the box, the paths handed to the Finder and Launch Services whole, the
// sibling's Utilities item, and every host object handed back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_keystrokes.h"
#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_pane_pictures.h"
#include "classic/src/tk5.0_picture_actions.h"
#include "classic/src/tk5.0_tabs.h"
#include "host/app/host_menus.h"
#include "host/dialogs/dialog_groups.h"
#include "palette_host.h"
#include "platform/Record.h"
#include "platform/Responder.h"
#include "platform/carbon/AppleEvents.h"
#include "platform/cocoa/Menu.h"
#include "platform/cocoa/PictureServices.h"
#include "sdk/box_record.h"
#include "sdk/host_version.h"

namespace {

using classictest::PaletteHost;
using platform::RecordEntry;

class PicturePane : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.open("classic_picture_pane.json"));
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
    h.tool(1);
    show("LZW");
    h.click(masteritem::kFirstTabButton + 4);
    ASSERT_EQ(h.shownPane(), "Picture");
  }
  void TearDown() override {
    h.dm().dismissPopup();
    for (const char* kind : {"string", "handle", "box", "file ref", "display list"}) {
      EXPECT_EQ(h.app().liveObjects(kind), 0) << kind;
    }
    EXPECT_EQ(platform::carbon::LiveAliases(), 0);
    EXPECT_EQ(platform::carbon::LiveDescriptors(), 0);
  }
  void show(const std::string& name) { h.selectAndUpdate(name); }
  host::dialogs::Item& item(int32_t n) { return *h.dm().findByName("Picture")->item(n); }
  std::string text(int32_t n) { return host::dialogs::ItemText(item(n)); }
  int32_t icon(int32_t n) {
    const XDMetaListRec* d = item(n).display.get();
    if (d == nullptr) return 0;
    for (const auto& e : d->elements) {
      if (e.kind == host::dialogs::MetaElement::Kind::kIcon) return e.id;
    }
    return 0;
  }
  host::model::Item& model(const std::string& name) { return *h.model().FindItem(h.item(name)); }
  std::vector<RecordEntry> launches() {
    std::vector<RecordEntry> out;
    for (const RecordEntry& e : platform::Record::entries()) {
      if (e.kind == RecordEntry::Kind::Launch || e.kind == RecordEntry::Kind::Reveal) out.push_back(e);
    }
    return out;
  }

  PaletteHost h;
};

// Fault: after a reopen the pane's new dialog shows the resource icons, so the memories start over with them.
TEST_F(PicturePane, TogglesFlipTheBoxAndTheIconsFollowAReopen) {
  EXPECT_EQ(icon(pictitem::kSuppress), 0) << "the resource's own icon";
  Str255 empty{};
  ApplyPictureChange(pictitem::kSuppress, empty, 0);
  EXPECT_TRUE(model("LZW").picture.suppress_print);
  EXPECT_EQ(icon(pictitem::kSuppress), 26616);
  ApplyPictureChange(pictitem::kGreek, empty, 0);
  EXPECT_EQ(icon(pictitem::kGreek), 26630);

  h.chooseMenuItem();  // hide
  h.chooseMenuItem();  // show again: a new dialog
  h.click(masteritem::kFirstTabButton + 4);
  show("LZW");
  EXPECT_EQ(icon(pictitem::kSuppress), 26616) << "a suppressed box shows its icon in the new dialog";
  EXPECT_EQ(icon(pictitem::kGreek), 26630);
  ApplyPictureChange(pictitem::kSuppress, empty, 0);
  EXPECT_FALSE(model("LZW").picture.suppress_print);
  EXPECT_EQ(icon(pictitem::kSuppress), 26615);
}

TEST_F(PicturePane, EmptyBoxesAndOtherSelections) {
  show("Empty");
  EXPECT_EQ(text(pictitem::kName), "Empty Picture Box");
  for (int32_t n = 1; n <= 29; ++n) {
    const int16_t state = item(n).state;
    const bool enabled = n == 2 || n == 20 || n == 21 || (n >= 9 && n <= 16);
    const int16_t expected = (n >= 3 && n <= 8) || n == 22 || n == 24 ? itemstate::kHidden
                             : enabled                                 ? itemstate::kEnabled
                                                                       : itemstate::kDisabled;
    EXPECT_EQ(state, expected) << n;
  }
  // A TIFF lists no colours: its colour count keeps the reset value, whose low half is 0.
  show("LZW");
  EXPECT_EQ(item(pictitem::kColoursAnchor).state, itemstate::kDisabled);
  show("Vector");
  EXPECT_EQ(item(pictitem::kColoursAnchor).state, itemstate::kEnabled);
  EXPECT_EQ(item(pictitem::kFontsAnchor).state, itemstate::kEnabled);
  // A web layout prints nothing: its boxes cannot suppress their printout.
  EXPECT_EQ(item(pictitem::kSuppress).state, itemstate::kEnabled);
  h.model().CurrentLayout()->kind = host::model::LayoutKind::kWeb;
  show("LZW");
  EXPECT_EQ(item(pictitem::kSuppress).state, itemstate::kDisabled);
}

// A text box hides the facts and disables the toggles and popups; a picture in a table cell cannot fit its box to the
// picture; without the sibling XTension its status row is disabled.
TEST_F(PicturePane, TextBoxesTableCellsAndAnAbsentSibling) {
  auto rowEnabled = [&](XDListID list, std::size_t row) { return h.dm().findList(list)->rows.at(row).enabled; };
  show("Words");
  for (int32_t n = 1; n <= 29; ++n) {
    if (n >= 9 && n <= 16) continue;
    const int16_t expected = (n >= 2 && n <= 8) || n == 22 || n == 24 ? itemstate::kHidden : itemstate::kDisabled;
    EXPECT_EQ(item(n).state, expected) << n;
  }
  ASSERT_TRUE(h.model().SelectOne(h.cell("Grid", 0, 0)));
  h.dm().afterUserEvent(true);
  EXPECT_EQ(G_DOCSTATUS.context, context::kTablePicture);
  EXPECT_EQ(text(pictitem::kName), "ii-gray-72-per-inch.tif");
  EXPECT_FALSE(rowEnabled(g_itemid_pictoolslist, 3));
  EXPECT_TRUE(rowEnabled(g_itemid_pictoolslist, 2));
  show("LZW");
  EXPECT_TRUE(rowEnabled(g_itemid_pictoolslist, 3));
  EXPECT_FALSE(rowEnabled(g_itemid_picstatuslist, 3)) << "no sibling XTension";
}

// Fault: the creator rows act only on the picture whose file was just read, never on an earlier one's file.
TEST_F(PicturePane, TheCreatorRowsOpenOnlyThePictureJustRead) {
  const std::string app = std::string(TALLISK_SOURCE_DIR) + "/tests/data/applications/Picture Editor.app";
  platform::Responder::enqueue(platform::Answer::path(app));
  HandleCreatorPopUpSelection(g_itemid_piccreatorlist, 1);
  ASSERT_EQ(launches().size(), 1u);
  EXPECT_EQ(launches()[0].arguments.size(), 1u);

  model("Photoshop").picture.unusable_reference = true;
  show("Photoshop");
  EXPECT_EQ(G_DOCSTATUS.pict.attributes[picattr::kDiskFile].value, 2);
  platform::Responder::enqueue(platform::Answer::path(app));
  const std::size_t beeps = platform::Record::count(RecordEntry::Kind::Beep);
  HandleCreatorPopUpSelection(g_itemid_piccreatorlist, 1);
  EXPECT_EQ(launches().size(), 1u) << "nothing opened";
  EXPECT_EQ(platform::Record::count(RecordEntry::Kind::Beep), beeps + 1);
}

// The default application of the file is the creator; shortcut rows 0 and 1 reach it.
TEST_F(PicturePane, TheCreatorApplicationOpensThePicture) {
  const std::string app = std::string(TALLISK_SOURCE_DIR) + "/tests/data/applications/Picture Editor.app";
  platform::cocoa::PictureServices::setDefaultApplication("tif", app);
  show("LZW");
  EXPECT_EQ(text(pictitem::kCreator), "Picture Editor");
  LoadCreatorPopUpList(g_itemid_piccreatorlist);
  HandleCreatorPopUpSelection(g_itemid_piccreatorlist, 0);
  ASSERT_EQ(launches().size(), 1u);
  EXPECT_EQ(launches()[0].target, app);
  EXPECT_EQ(launches()[0].arguments,
            std::vector<std::string>{std::string(TALLISK_SOURCE_DIR) + "/tests/data/pictures/classic/ii-lzw-rgb-300-per-cm.tif"});
}

// Shortcuts 6 and 7 are the creator popup's rows: open with the creator, open with a chosen application; neither acts
// while the popup is disabled (a missing picture).
TEST_F(PicturePane, ShortcutsSixAndSevenReachTheCreatorRows) {
  const std::string app = std::string(TALLISK_SOURCE_DIR) + "/tests/data/applications/Picture Editor.app";
  const std::string tif = std::string(TALLISK_SOURCE_DIR) + "/tests/data/pictures/classic/ii-lzw-rgb-300-per-cm.tif";
  platform::cocoa::PictureServices::setDefaultApplication("tif", app);
  show("LZW");
  EXPECT_EQ(HandleTalliskShortcut(6), 1);
  platform::Responder::enqueue(platform::Answer::path(app));
  EXPECT_EQ(HandleTalliskShortcut(7), 1);
  ASSERT_EQ(launches().size(), 2u);
  for (const RecordEntry& e : launches()) {
    EXPECT_EQ(e.target, app);
    EXPECT_EQ(e.arguments, std::vector<std::string>{tif});
  }
  show("Gone");
  EXPECT_EQ(HandleTalliskShortcut(6), 0);
  EXPECT_EQ(HandleTalliskShortcut(7), 0);
  EXPECT_EQ(launches().size(), 2u) << "a missing picture opens nothing";
}

TEST_F(PicturePane, AlignRowsMoveThePictureNotTheBox) {
  const fixedrect before = model("LZW").bounds;
  auto offsets = [&] {
    BOX rec;
    rec.bytes = model("LZW").record;
    const BoxView v(rec, kBoxLayout);
    return std::pair<Fixed, Fixed>{v.fixedAt(kBoxLayout.pictOffsetH), v.fixedAt(kBoxLayout.pictOffsetV)};
  };
  // Right and bottom put the picture's far edges on the box's (100 pt wide and high).
  HandlePicToolsPopUpSelection(g_itemid_pictoolslist, 7);
  BOX rec;
  rec.bytes = model("LZW").record;  // as stored: with the picture rectangle the copy was given
  const fixedrect pict = BoxView(rec, kBoxLayout).pictRect();
  ASSERT_GT(pict.right - pict.left, 0);
  EXPECT_NEAR(offsets().first, IntToFixed(100) - (pict.right - pict.left), 2);
  HandlePicToolsPopUpSelection(g_itemid_pictoolslist, 8);
  EXPECT_NEAR(offsets().second, IntToFixed(100) - (pict.bottom - pict.top), 2);
  HandlePicToolsPopUpSelection(g_itemid_pictoolslist, 5);
  HandlePicToolsPopUpSelection(g_itemid_pictoolslist, 6);
  EXPECT_EQ(offsets(), (std::pair<Fixed, Fixed>{0, 0}));
  EXPECT_TRUE(model("LZW").bounds == before);
}

// A rotated box aligns its picture as if it were not rotated, and keeps its rotation and skew; a refused store
// leaves them too, with the refusal reported once.
TEST_F(PicturePane, AlignRowsTreatARotatedBoxAsUnrotated) {
  auto offsets = [&](const std::string& name) {
    BOX rec;
    rec.bytes = model(name).record;
    const BoxView v(rec, kBoxLayout);
    return std::pair<Fixed, Fixed>{v.fixedAt(kBoxLayout.pictOffsetH), v.fixedAt(kBoxLayout.pictOffsetV)};
  };
  for (int32_t row : {7, 8}) {
    show("LZW");
    HandlePicToolsPopUpSelection(g_itemid_pictoolslist, row);
    show("Turned");
    HandlePicToolsPopUpSelection(g_itemid_pictoolslist, row);
  }
  EXPECT_EQ(offsets("Turned"), offsets("LZW"));
  EXPECT_EQ(model("Turned").angle, IntToFixed(30));
  EXPECT_EQ(model("Turned").skew, IntToFixed(10));

  const std::size_t reports = h.app().reports().size();
  model("Turned").refuse_stores = 2;
  HandlePicToolsPopUpSelection(g_itemid_pictoolslist, 5);
  EXPECT_EQ(model("Turned").angle, IntToFixed(30));
  EXPECT_EQ(model("Turned").skew, IntToFixed(10));
  EXPECT_EQ(h.app().reports().size(), reports + 1);
}

TEST_F(PicturePane, PathRowsRevealEachFolderDownToTheVolume) {
  platform::cocoa::PictureServices::mountVolume(std::string(TALLISK_SOURCE_DIR) + "/tests/data", "Fixtures");
  show("LZW");
  EXPECT_EQ(std::string(pstr::View(G_DOCSTATUS.pict.pathText)), "Fixtures:pictures:classic:ii-lzw-rgb-300-per-cm.tif");
  LoadPicturePathListToPopUp(g_itemid_picpathlist);
  for (int32_t row = 0; row < 4; ++row) HandlePicturePathPopUpSelection(g_itemid_picpathlist, row);
  const std::string data = std::string(TALLISK_SOURCE_DIR) + "/tests/data";
  std::vector<std::string> revealed;
  for (const RecordEntry& e : launches()) revealed.push_back(e.target);
  EXPECT_EQ(revealed, (std::vector<std::string>{data + "/pictures/classic/ii-lzw-rgb-300-per-cm.tif",
                                                data + "/pictures/classic", data + "/pictures", data}));
  // Without a Finder the reveal beeps.
  platform::carbon::SetFinderRunning(false);
  const std::size_t beeps = platform::Record::count(RecordEntry::Kind::Beep);
  HandlePicturePathPopUpSelection(g_itemid_picpathlist, 0);
  EXPECT_EQ(platform::Record::count(RecordEntry::Kind::Beep), beeps + 1);
  EXPECT_EQ(launches().size(), 4u);
}

TEST_F(PicturePane, SiblingUtilitiesItemIsFoundByItsFirstSixteenCharacters) {
  struct Case {
    const char* title;
    bool found;
  };
  const Case cases[] = {{"Orvanel Zentrova", false}, {"Orvanel Zentrova…", true}, {"Orvanel Zentrova Pro", true},
                        {"Orvanel Zentrov", false}};
  for (const Case& c : cases) {
    host::HostMenus& menus = host::MenusOf(h.app());
    XTMenuRec* utilities = menus.classicMenu(host::classicmenu::kUtilities);
    ASSERT_NE(utilities, nullptr);
    while (utilities->menu->numberOfItems() > 0) utilities->menu->removeItemAtIndex(0);
    menus.addSiblingUtilitiesItem(c.title);
    EXPECT_EQ(GetZentrovaMenuPosition() != 0, c.found) << c.title;
  }
}

// G8: a picture path with spaces, quotes, ";", "$(...)" and a leading "-" reaches the launch as one argument.
TEST(PicturePaneG8, APathReachesTheLaunchWhole) {
  // A folder of this run's own: other builds run the same test at the same time.
  std::string pattern = (std::filesystem::temp_directory_path() / "tallisk-g8-pictures-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  // Removed however the test ends, a failed assertion included.
  struct Removal {
    std::filesystem::path folder;
    ~Removal() {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  } removal{folder};
  const std::string name = "-x a;b $(touch hacked) 'q\" c.tif";
  std::filesystem::copy_file(std::filesystem::path(TALLISK_SOURCE_DIR) / "tests/data/pictures/classic/ii-lzw-rgb-300-per-cm.tif",
                             folder / name);
  {
    std::ofstream layout(folder / "layout.json");
    layout << R"({"format": "tallisk-layout", "version": 1, "project": "G8", "layouts": [{"name": "L",
      "page": {"width": 612, "height": 792}, "spreads": [{"pages": 1, "items": [
      {"kind": "picture", "name": "Odd", "bounds": [36, 36, 136, 136], "picture": "-x a;b $(touch hacked) 'q\" c.tif"}]}]}]})";
  }
  {
    PaletteHost h;
    ASSERT_TRUE(h.open((folder / "layout.json").string()));
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
    h.tool(1);
    h.selectAndUpdate("Odd");
    h.click(masteritem::kFirstTabButton + 4);
    h.selectAndUpdate("Odd");
    platform::Responder::enqueue(
        platform::Answer::path(std::string(TALLISK_SOURCE_DIR) + "/tests/data/applications/Picture Editor.app"));
    HandleCreatorPopUpSelection(g_itemid_piccreatorlist, 1);
    const auto launched = platform::Record::entries(RecordEntry::Kind::Launch);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].arguments, std::vector<std::string>{(folder / name).string()});
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "hacked"));
}

}  // namespace
