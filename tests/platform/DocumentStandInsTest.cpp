// The stand-ins the Document tab adds: sliders, clicks on path components, a sheet ending with its window, the date
// formatter and the file metadata.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Reset.h"
#include "platform/cocoa/DateFormatter.h"

#include <cstdlib>
#include "platform/cocoa/FileMetadata.h"
#include "platform/cocoa/Geometry.h"
#include "platform/cocoa/PathControl.h"
#include "platform/cocoa/Slider.h"
#include "platform/cocoa/Window.h"

namespace {

using namespace platform::cocoa;

class DocumentStandIns : public ::testing::Test {
 protected:
  void SetUp() override { platform::Reset(); }
  void TearDown() override { platform::Reset(); }
};

TEST_F(DocumentStandIns, ASliderPinsItsValueAndAMoveRunsTheAction) {
  Slider slider("s");
  slider.setRange(10, 1000);
  // Setting the range pins the current value too, so a slider that was given no value reads the
  // minimum.
  EXPECT_EQ(slider.doubleValue(), 10);
  int actions = 0;
  slider.setAction([&](Control&) { ++actions; });
  // A value set by the program is pinned, here 5000 to 1000, but does not run the action.
  slider.setIntValue(5000);
  EXPECT_EQ(slider.intValue(), 1000);
  EXPECT_EQ(actions, 0);
  // The move keeps its fraction: intValue rounds 99.6 to 100, while describe still shows 99.6
  // after the refused move to 50.
  EXPECT_TRUE(slider.slideTo(99.6));
  EXPECT_EQ(slider.intValue(), 100);
  EXPECT_EQ(actions, 1);
  slider.setEnabled(false);
  EXPECT_FALSE(slider.slideTo(50));
  EXPECT_EQ(slider.describe(), "slider 99.6 (10 to 1000) disabled");
}

TEST_F(DocumentStandIns, APathComponentClickGivesThePathUpToIt) {
  PathControl path("p");
  path.setPath("file:///Users/me/My Projects/a.qxp");
  std::string clicked;
  // The handler receives the base type; the cast holds because this action is set on a
  // PathControl.
  path.setAction([&](Control& c) { clicked = static_cast<PathControl&>(c).clickedPath(); });
  EXPECT_TRUE(path.clickComponent(0));
  EXPECT_EQ(clicked, "/");
  // Components count from the root at 0: Users is 1, me 2, My Projects 3 and a.qxp 4, so 5 is
  // already past the end.
  EXPECT_TRUE(path.clickComponent(3));
  EXPECT_EQ(clicked, "/Users/me/My Projects");
  EXPECT_TRUE(path.clickComponent(4));
  EXPECT_EQ(clicked, "/Users/me/My Projects/a.qxp");
  EXPECT_FALSE(path.clickComponent(5));
  EXPECT_FALSE(path.clickComponent(-1));
}

TEST_F(DocumentStandIns, ClosingAWindowEndsItsSheetThroughTheHandler) {
  auto window = Window::create("w", makeRect(0, 0, 100, 100), WindowStyle::Titled | WindowStyle::Closable);
  auto sheet = Window::create("sheet", makeRect(0, 0, 50, 50), WindowStyle::Titled);
  int ended = 0;
  ASSERT_TRUE(window->beginSheet(sheet, [&](int) { ++ended; }));
  // Closing the parent is enough: the handler runs once, the parent lets go of the sheet, and the
  // sheet is hidden.
  window->close();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(window->attachedSheet(), nullptr);
  EXPECT_FALSE(sheet->isVisible());
}

TEST_F(DocumentStandIns, DatesAreFormattedInTheLocaleAndUtc) {
  DateFormatter f;
  f.dateStyle = DateStyle::Long;
  f.timeStyle = DateStyle::Short;
  // 1476000000 is 08:00 UTC on 9 October 2016. U+202F is the narrow no-break space before AM.
  EXPECT_EQ(f.stringFromDate(1476000000), "October 9, 2016 at 8:00\u202FAM");
  f.locale = "de_DE";
  EXPECT_EQ(f.stringFromDate(1476000000), "9. Oktober 2016 um 08:00");
  f.dateStyle = DateStyle::None;
  f.timeStyle = DateStyle::None;
  EXPECT_FALSE(f.stringFromDate(0).has_value());
}

// The picture tab's medium date and short time in the user's zone: an empty zone follows TZ.
TEST_F(DocumentStandIns, AnEmptyZoneIsTheSystems) {
  const char* saved = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer from getenv; afterwards saved only tells
  // whether TZ was set at all.
  const std::string previous = saved != nullptr ? saved : "";
  DateFormatter f;
  f.dateStyle = DateStyle::Medium;
  f.timeStyle = DateStyle::Short;
  f.timeZone = "";
  setenv("TZ", "UTC", 1);
  EXPECT_EQ(f.stringFromDate(1476000000), "Oct 9, 2016, 8:00\u202FAM");
  // The formatter is the same object, so the zone must be looked up at each call. Tokyo is nine
  // hours ahead: 8:00 becomes 17:00.
  setenv("TZ", "Asia/Tokyo", 1);
  EXPECT_EQ(f.stringFromDate(1476000000), "Oct 9, 2016, 5:00\u202FPM");
  if (saved != nullptr) {
    setenv("TZ", previous.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
}

TEST_F(DocumentStandIns, FileFactsComeFromTheFileSystemUnlessGiven) {
  const auto path = std::filesystem::temp_directory_path() / "tallisk-file-facts-test.txt";
  { std::ofstream(path) << "twelve bytes"; }
  const auto facts = FileMetadata::factsForPath(path.string());
  ASSERT_TRUE(facts.has_value());
  EXPECT_EQ(facts->size, 12);
  ASSERT_TRUE(facts->contentChangeDate.has_value());
  EXPECT_TRUE(facts->creationDate.has_value());
  FileFacts given;
  given.size = 7;
  // Given facts replace the whole record and are not merged with the file's: the size becomes 7
  // and the creation date is gone.
  FileMetadata::setSimulatedFacts(path.string(), given);
  EXPECT_EQ(FileMetadata::factsForPath(path.string())->size, 7);
  EXPECT_FALSE(FileMetadata::factsForPath(path.string())->creationDate.has_value());
  // Reset forgets the given facts, so the size is read from the file again.
  platform::Reset();
  EXPECT_EQ(FileMetadata::factsForPath(path.string())->size, 12);
  std::filesystem::remove(path);
  EXPECT_FALSE(FileMetadata::factsForPath(path.string()).has_value());
  EXPECT_FALSE(FileMetadata::factsForPath("").has_value());
}

}  // namespace
