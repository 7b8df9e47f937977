/*
 * Setters of a BoxView are checked against the raw bytes of the BOX they write, and some values
 * are read back through the same view; the layout passed to the view decides where each field
 * lands.
 */
#include "sdk/box_record.h"

#include <gtest/gtest.h>

namespace {

TEST(BoxRecord, FieldsLandAtTheirOffsets) {
  BOX rec;
  BoxView v(rec, kBoxLayout2016);
  v.setContent(boxcontent::kPicture);
  v.setShape(boxshape::kOval);
  v.setItemFlags2(0x2000);
  v.setBounds({0x10000, 0x20000, 0x30000, 0x40000});
  EXPECT_EQ(rec.bytes[0x34], 4);
  EXPECT_EQ(rec.bytes[0x35], 9);
  EXPECT_EQ(rec.bytes[0x33] & 0x20, 0x20);  // the table bit is bit 0x20 of byte 0x33
  EXPECT_EQ(rec.bytes[0xA2 + 2], 1);        // top = 1 pt, little-endian
  EXPECT_EQ(rec.bytes[0xA6 + 2], 2);
  v.setPictFlags(0x0400);
  EXPECT_EQ(rec.bytes[0x1B7] & 0x04, 0x04);  // printFlag is bit 0x04 of byte 0x1B7
}

TEST(BoxRecord, ClassicPictureRectangleIsWholePoints) {
  BOX rec;
  BoxView v(rec, kBoxLayoutHost9);
  v.setPictRect({IntToFixed(1), IntToFixed(2), IntToFixed(30), IntToFixed(40)});
  EXPECT_EQ(rec.bytes[390], 1);
  // The fourth side starts six bytes after the first, so each side takes two bytes here, against
  // four in the bounds checked above.
  EXPECT_EQ(rec.bytes[396], 40);
  EXPECT_EQ(v.pictRect().right, IntToFixed(40));
}

TEST(BoxRecord, ShapeHandleSharesTheBoundsField) {
  BOX rec;
  BoxView modern(rec, kBoxLayout2016);
  modern.setShapeHandle(0x1122334455667788);
  EXPECT_EQ(modern.shapeHandle(), 0x1122334455667788);
  BOX classic;
  BoxView v9(classic, kBoxLayoutHost9);
  v9.setShapeHandle(77);
  EXPECT_EQ(v9.shapeHandle(), 77);
  EXPECT_EQ(classic.bytes[0x92], 77);
}

}  // namespace
