// The field-editing rules that need no host: arrow steps in 64 bits clamped to the field's bounds (a mixed field is
// never stepped), and which items of each pane are edit fields.
#include <gtest/gtest.h>

#include "classic/src/tk5.0_fields.h"
#include "classic/src/tk5.0_globals.h"

namespace {

// Runs tables of cases through two field rules. SteppedFieldValue answers whether an arrow press
// steps the value and writes the new value through its last argument. DialogItemIsEditField gets
// only an item number and takes the pane from G_CURSTATE, so the second test sets that shared
// index before each question.
TEST(ClassicFields, ArrowStepsClampInSixtyFourBits) {
  struct Case {
    Fixed value, step;
    bool up;
    Fixed min, max;
    bool stepped;
    Fixed out;
  };
  const Fixed kNoMin = kFieldNoMinimum, kNoMax = kFieldNoMaximum;
  // 0x7FFF0000 + 0x20000 is 0x80010000, past the largest 32-bit Fixed, so the result must stop at
  // 0x7FFFFFFF rather than wrap negative. 0x8000 - 0x10000 is -0x8000 and stops at the minimum 0.
  for (const Case& c : {Case{0x7FFF0000, 0x20000, true, kNoMin, kNoMax, true, 0x7FFFFFFF},
                        Case{static_cast<Fixed>(0x80000001), 0x20000, false, kNoMin, kNoMax, true, kNoMin},
                        Case{static_cast<Fixed>(0x80000000), 0x10000, true, kNoMin, kNoMax, false, 0},
                        Case{0x10000, 0x10000, false, 0, 0x7FFFFFFF, true, 0},
                        Case{0x8000, 0x10000, false, 0, 0x7FFFFFFF, true, 0},
                        Case{0x50000, 0x1999, true, 0, 0x7FFFFFFF, true, 0x51999}}) {
    Fixed out = 0;
    EXPECT_EQ(SteppedFieldValue(c.value, c.step, c.up, c.min, c.max, &out), c.stepped) << c.value;
    if (c.stepped) {
      EXPECT_EQ(out, c.out) << c.value;
    }
  }
}

TEST(ClassicFields, EditFieldsPerPane) {
  struct Case {
    int16_t pane;
    int32_t item;
    bool edit;
  };
  for (const Case& c : {Case{6, 11, true}, Case{6, 13, true}, Case{6, 18, true}, Case{6, 12, false},
                        Case{6, 19, false}, Case{5, 1, true}, Case{5, 15, true}, Case{5, 3, false},
                        Case{0, 10, true}, Case{0, 3, false}, Case{1, 29, true}, Case{2, 25, true},
                        Case{4, 1, false}, Case{8, 2, true}, Case{10, 2, true}, Case{10, 1, false},
                        Case{6, -1, false}, Case{6, 40, false}}) {
    G_CURSTATE.paneIndex = c.pane;
    EXPECT_EQ(DialogItemIsEditField(c.item), c.edit) << c.pane << ":" << c.item;
  }
  // Item 11 is an edit field in pane 6, so the false here comes from the pane index alone.
  G_CURSTATE.paneIndex = -1;
  EXPECT_FALSE(DialogItemIsEditField(11)) << "no pane shown";
  G_CURSTATE.paneIndex = 0;
}

}  // namespace
