// The measurement edit field against the real host calls: an in-process host hands the glue its groups directly.
#include "sdk/glue/MeasurementEditField.h"

#include <gtest/gtest.h>

#include "host/app/host_app.h"
#include "host/io/layout_file.h"
#include "platform/Reset.h"
#include "sdk/glue/xtglue.h"

namespace {

// Gives each test a fresh host whose layout measures horizontally in points and vertically in
// inches, so that a field's text shows which unit it took.
class MeasurementField : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Reset();
    const auto r = host::io::LoadLayoutText(
        R"({"format": "tallisk-layout", "version": 1, "project": "P",
            "layouts": [{"name": "L", "page": {"width": 612, "height": 792},
                         "units": {"horizontal": "points", "vertical": "inches"},
                         "spreads": [{"pages": 1, "items": []}]}]})",
        "units.json", app_.model());
    ASSERT_TRUE(r.ok) << r.message;
    // Each group is acquired straight into the slot the glue reads it from; a result other than 0
    // stops the setup and prints the reason.
    for (auto [id, slot] : {std::pair{StandardGroupId(GroupSlot::xtnumstr), GroupSlot::xtnumstr},
                            std::pair{StandardGroupId(GroupSlot::xterror), GroupSlot::xterror},
                            std::pair{compgroup::kAccessorString, GroupSlot::gQXAccessorStringFuncGrpH}}) {
      std::string why;
      ASSERT_EQ(app_.groups().acquire(id, nullptr, 0, &XTGroupHandle(slot), &why), 0) << why;
    }
  }
  // The group handles live outside the fixture, so they are dropped here, while app_ still exists.
  void TearDown() override {
    XTForgetGroups();
    platform::Reset();
  }

  host::HostApp app_{host::HostProfile{}};
};

TEST_F(MeasurementField, ShowsAndReadsInItsUnit) {
  MeasurementEditField x("xField");
  x.setFlags(0x4003, 0, 115, false, static_cast<Fixed>(0xC1000000u), 0x3F000000, 26);
  x.setFixedValue(IntToFixed(12));
  EXPECT_EQ(x.stringValue(), "12 pt");
  // A unit typed in the text overrides the field's own: one inch is stored as 72 points.
  x.setStringValue("1 in");
  EXPECT_EQ(x.fixedValue(), IntToFixed(72));

  MeasurementEditField y("yField");
  // Only the third argument differs from the call for x, and the text now comes in inches: 36 / 72
  // = 0.5.
  y.setFlags(0x4003, 0, 116, false, static_cast<Fixed>(0xC1000000u), 0x3F000000, 26);
  y.setFixedValue(IntToFixed(36));
  EXPECT_EQ(y.stringValue(), "0.5\"");
  EXPECT_EQ(app_.liveObjects("string"), 0);
}

TEST_F(MeasurementField, RefusesTextOutsideItsLimitsWithItsErrorCode) {
  MeasurementEditField rows("tableRowsField");
  // The limits are 1.0 and 999.0 (0x3E7 is 999), so "999" just passes while "1000" and "0" fall
  // outside.
  rows.setFlags(0x4003, 1, 100, false, 0x10000, 0x3E70000, 26);
  rows.setFixedValue(IntToFixed(3));
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {{"7", true}, {"999", true}, {"1000", false}, {"0", false}, {"many", false}};
  for (const auto& c : cases) {
    app_.clearReports();
    ASSERT_TRUE(rows.beginEditing());
    rows.insertText(c.text);
    EXPECT_EQ(rows.endEditing(), c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_TRUE(app_.reports().empty()) << c.text;
    } else {
      ASSERT_EQ(app_.reports().size(), 1u) << c.text;
      EXPECT_EQ(app_.reports()[0].code, 26) << c.text;
      // The refused edit is dropped, because the next pass asserts that editing can begin again.
      rows.abortEditing();
    }
  }
  // A refused text leaves the last good value.
  rows.setStringValue("nonsense");
  EXPECT_EQ(rows.fixedValue(), IntToFixed(3));
}

}  // namespace
