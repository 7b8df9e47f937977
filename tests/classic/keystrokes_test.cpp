// The shortcut key records: key classes, raw keys and the function-key popup rows.
#include <gtest/gtest.h>

#include "classic/src/tk5.0_keystrokes.h"

namespace {

TEST(ClassicKeys, KeyClasses) {
  struct Case {
    int16_t key, cls;
  };
  // Class 100 is the answer for a key that belongs to no other class. The rows for 10, 90, 102,
  // 127 and the negative -1 pin that fallback.
  for (const Case& c : {Case{122, 1}, Case{96, 1}, Case{102, 100}, Case{113, 1}, Case{82, 2}, Case{90, 100},
                        Case{92, 2}, Case{115, 3}, Case{121, 3}, Case{123, 4}, Case{126, 4}, Case{0, 5},
                        Case{10, 100}, Case{46, 5}, Case{24, 6}, Case{41, 6}, Case{50, 6}, Case{36, 8}, Case{76, 8},
                        Case{49, 9}, Case{18, 10}, Case{29, 10}, Case{127, 100}, Case{-1, 100}}) {
    EXPECT_EQ(GetKeyType(c.key), c.cls) << c.key;
  }
}

TEST(ClassicKeys, FillKeyInfoRecKeepsOnlyTheFourModifierBits) {
  // The raw word splits into virtual key 0x62 in the high byte and character 0x10 in the low byte.
  // Of the modifiers 0x1381 the mask keeps 0x1300, so the low byte 0x81 drops out.
  const keyequivrec raw{static_cast<int16_t>(0x6210), static_cast<int16_t>(0x1381)};
  keyinforec rec;
  rec.zero[3] = 9;
  EXPECT_EQ(FillKeyInfoRec(&raw, &rec), 1);
  EXPECT_EQ(rec.virtualKey, 0x62);
  EXPECT_EQ(rec.charCode, 0x10);
  EXPECT_EQ(rec.modifiers, 0x1381);
  EXPECT_EQ(rec.modifierMask, 0x1300);
  EXPECT_EQ(rec.zero[3], 9) << "the last eight bytes are not written";
  keyinforec other = rec;
  other.charCode = 0x41;
  other.modifiers = 0x1300;
  EXPECT_TRUE(AreKeysEqual(rec, other)) << "character and raw modifiers are not compared";
  other.modifierMask = 0x1200;
  EXPECT_FALSE(AreKeysEqual(rec, other));
}

TEST(ClassicKeys, FunctionKeyRows) {
  EXPECT_EQ(GetFKeyPopUpRowByVirtualKey(122), 0);
  EXPECT_EQ(GetFKeyPopUpRowByVirtualKey(96), 4);
  EXPECT_EQ(GetFKeyPopUpRowByVirtualKey(113), 14);
  // Row 0 is also the row of key 122, so a result of 0 alone does not tell a listed key from an
  // unlisted one.
  EXPECT_EQ(GetFKeyPopUpRowByVirtualKey(0), 0) << "a key not in the list";
  EXPECT_EQ(GetVirtualKeyByFKeyPopUpRow(4), 96);
  EXPECT_EQ(GetVirtualKeyByFKeyPopUpRow(15), 15) << "a row outside the list is its own number";
  // The character is cut to its low byte, 0x110 to 0x10, so it cannot spill into the key byte.
  EXPECT_EQ(BuildKeyFromVirtualKeyAndMacascii(0x7A, 0x110), 0x7A10);
  // These words carry the virtual key in the low byte: 0x067A holds 0x7A, which is 122.
  for (int16_t key : {0x067A, 0x0778, 0x0863, 0x0976}) EXPECT_TRUE(IsMacKeyEventAnFKeyWithNoModifiers(key));
  EXPECT_FALSE(IsMacKeyEventAnFKeyWithNoModifiers(0x7A10));
}

}  // namespace
