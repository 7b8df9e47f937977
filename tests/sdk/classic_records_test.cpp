// The classic records keep their byte layouts; the call headers compile together.
#include <gtest/gtest.h>

#include <cstring>

#include "sdk/calls/application.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/metalists.h"
#include "sdk/calls/other_xtensions.h"
#include "sdk/calls/screen.h"
#include "sdk/calls/xtensions.h"
#include "sdk/classic_event.h"

TEST(ClassicRecords, EventRecordReadsKeyFieldsFromTheMessage) {
  EventRecord e;
  e.what = eventkind::kKeyDown;
  // The message becomes 0x7A10: the character is read from the lowest byte and the key code from
  // the byte above it.
  e.message = (0x7Au << 8) | 0x10u;
  EXPECT_EQ(EventCharacter(e), 0x10);
  EXPECT_EQ(EventVirtualKey(e), 0x7A);
  unsigned char bytes[16];
  e.modifiers = eventmod::kShift | eventmod::kControl;
  std::memcpy(bytes, &e, sizeof bytes);
  // The modifiers are the last two of the record's 16 bytes, low byte first, so 0x1200 is stored
  // as 0x00, 0x12.
  EXPECT_EQ(bytes[14] | (bytes[15] << 8), 0x1200);
}

TEST(ClassicRecords, CallNumbersAreTheDeclaredOnes) {
  EXPECT_STREQ(xtxdcore::OpenModelessDialog::kName, "xtxdcore 1488");
  EXPECT_STREQ(xtxdctllst::CheckRow::kName, "xtxdctllst 1613");
  EXPECT_EQ(xtxdctltab::SelectTabPage::kNumber, 1681);
  EXPECT_EQ(wapmsg::kClose, 0x48000000);
  // The top bit is set, so the comparison is made on the unsigned bit pattern.
  EXPECT_EQ(static_cast<uint32_t>(wapmsg::kGiveResource), 0x80000000u);
}
