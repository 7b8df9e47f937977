// The host-6 build's own text commands over tests/data/layouts/textplus_roman.json: every case row done by the
// XTension with its Mac OS Roman tables, and the special characters, inserted over the selection as one undo step.
#include <gtest/gtest.h>

#include <string>

#include "classic/editions/tk3.2_special_chars.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_textplus_commands.h"
#include "classic_host.h"
#include "host/groups/undo_records.h"
#include "host/model/text_utf.h"

namespace {

using classictest::ClassicHost;

using classictest::Host6;

class Host6Text : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.open("textplus_roman.json")); }
  host::model::Story& story(const char* name) { return *h.model().StoryOf(h.item(name)); }
  std::string text(const char* name) { return host::model::Utf16ToUtf8(story(name).text); }
  void select(const char* name, int32_t start, int32_t end) {
    h.select(name);
    story(name).Select(start, end);
    G_DOCSTATUS.box = static_cast<int32_t>(h.item(name));
  }
  ClassicHost h{Host6()};
};

// Title case starts a word at the story's start and after a space, quote, apostrophe, bracket, hyphen or slash.
TEST_F(Host6Text, EveryCaseRowUsesTheBuildsOwnTables) {
  const struct {
    int32_t row;
    const char* want;
  } steps[] = {
      {2, "ÿes. école æon øØ ΑΩ"},
      {3, "ÿES. ÉCOLE ÆON øØ ΑΩ"},
      {1, "ÿes. École Æon øØ ΑΩ"},
      {0, "ÿes. École æon øØ ΑΩ"},
  };
  int undoSteps = 0;
  for (const auto& step : steps) {
    select("Roman", 0, 20);
    HandleChangeCase(step.row);
    EXPECT_EQ(text("Roman"), step.want) << step.row;
    EXPECT_EQ(host::UndoStepCount(h.model()), ++undoSteps) << step.row;
  }
  while (host::UndoLastStep(h.model())) {
  }
  EXPECT_EQ(text("Roman"), "ÿES. ÉCOLE ÆON øØ ΑΩ");
}

TEST_F(Host6Text, ASpecialCharacterReplacesTheSelectionAsOneUndoStep) {
  select("Word", 0, 3);
  HandleInsertSpecialChar(0);
  EXPECT_EQ(text("Word"), "Ä");
  EXPECT_EQ(story("Word").sel_start, 1);
  EXPECT_EQ(story("Word").sel_end, 1);
  int16_t kind = 0;
  int32_t step = 0;
  ASSERT_TRUE(host::TopUndoStep(h.model(), &kind, &step));
  EXPECT_EQ(kind, 6);
  EXPECT_EQ(host::UndoStepCount(h.model()), 1);
  ASSERT_TRUE(host::UndoLastStep(h.model()));
  EXPECT_EQ(text("Word"), "abc");

  select("Word", 1, 1);
  HandleInsertSpecialChar(126);  // the last row: character 254
  EXPECT_EQ(text("Word"), "a˛bc");
  EXPECT_EQ(story("Word").sel_start, 2);
  HandleInsertSpecialChar(127);  // no such row
  HandleInsertSpecialChar(-1);
  EXPECT_EQ(text("Word"), "a˛bc");

  // A box without text: the host's current story is left alone.
  G_DOCSTATUS.box = 0;
  HandleInsertSpecialChar(0);
  EXPECT_EQ(text("Word"), "a˛bc");
  EXPECT_EQ(host::UndoStepCount(h.model()), 1);
}

}  // namespace
