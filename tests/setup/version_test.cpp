// The major version read from the start of a host bundle's short version string.
#include <gtest/gtest.h>

#include "TalliskSetup/Installer.h"
#include "tests/setup/installer_fixture.h"

namespace setuptest {
namespace {

// One row of the table. It carries an expected answer for both builds, so the same rows serve
// whichever one is compiled. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct VersionCase {
  const char* name;
  const char* shortVersion;  // the plist value element, nullptr for none
  long host2016;             // answered by the host-2016 build
  long host10;               // answered by the host-10 build
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name when a
// case fails, instead of the raw bytes of the struct.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class VersionTest : public InstallerTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTest, ReadsTheMajorVersion) {
  const VersionCase& c = GetParam();
  const fs::path app = root_ / "QuarkXPress.app";
  std::string entries = "<key>CFBundleName</key><string>QuarkXPress</string>";
  // The row supplies the whole element, tags included, so it can also give a value of another
  // type. With nullptr the key itself is left out, which differs from the empty string of "Empty".
  if (c.shortVersion != nullptr) entries += std::string("<key>CFBundleShortVersionString</key>") + c.shortVersion;
  WriteFile(
      app / "Contents" / "Info.plist",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n");
  // The build constant picks the column: "12.2" must give 12 in the host-2016 build and 0 in the
  // host-10 build.
  EXPECT_EQ(installer().getMainQuarkVersion(app.string()), setup::build::kHost10 ? c.host10 : c.host2016);
}

// Matching goes by leading digits, not by the whole number: "60" gives 6. "15.0" gives 0 and not
// 1, because a lone 1 is no known version either.
INSTANTIATE_TEST_SUITE_P(
    Installer, VersionTest,
    ::testing::Values(
        VersionCase{"Six", "<string>6.5</string>", 6, 6}, VersionCase{"Nine", "<string>9.5.1</string>", 9, 9},
        VersionCase{"Ten", "<string>10.5</string>", 10, 10}, VersionCase{"Eleven", "<string>11.0</string>", 11, 11},
        VersionCase{"Twelve", "<string>12.2</string>", 12, 0}, VersionCase{"Thirteen", "<string>13</string>", 13, 0},
        VersionCase{"Fourteen", "<string>14.0.1</string>", 14, 0},
        VersionCase{"FifteenIsUnknown", "<string>15.0</string>", 0, 0},
        VersionCase{"OneIsUnknown", "<string>1.0</string>", 0, 0},
        VersionCase{"APrefixTakesTheFirstDigitThatMatches", "<string>60</string>", 6, 6},
        VersionCase{"Empty", "<string></string>", 0, 0}, VersionCase{"NotAString", "<integer>12</integer>", 0, 0},
        VersionCase{"Missing", nullptr, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// These paths have no Info.plist to read, so both must come back as 0.
TEST_F(InstallerTest, AnApplicationThatIsNoBundleHasVersionZero) {
  EXPECT_EQ(installer().getMainQuarkVersion((root_ / "Nothing Here.app").string()), 0);
  EXPECT_EQ(installer().getMainQuarkVersion(""), 0);
}

}  // namespace
}  // namespace setuptest
