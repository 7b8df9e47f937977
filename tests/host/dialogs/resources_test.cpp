// The classic resource files: the string table's lines, dialogs.json and menus.json, and what a damaged file gives.
#include <gtest/gtest.h>

#include "host/dialogs/resources.h"
#include "host/groups/host_strings.h"

namespace {

using host::dialogs::ResourceSet;

// One text to parse and one lookup in the result. The lookup names a table and a number; problems
// counts what the parser must have reported for the whole text.
struct StringCase {
  // Used as the name of the test, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* text;
  int32_t table;
  int32_t number;
  const char* expected;  // null: no such string
  std::size_t problems;
};

class StringTableTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringTableTest, ReadsWhatIsWellFormedAndReportsTheRest) {
  const StringCase& c = GetParam();
  ResourceSet set;
  host::dialogs::ParseStringTable(c.text, set, "Master.strings");
  const std::u16string* s = set.string(c.table, c.number);
  if (c.expected == nullptr) {
    EXPECT_EQ(s, nullptr);
  } else {
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(host::Utf16ToUtf8(*s), c.expected);
  }
  // Checked for found strings as well: a number given twice yields its first text and still counts
  // as one problem.
  EXPECT_EQ(set.problems.size(), c.problems);
}

// Lines belong to table 26400 until a table line switches. A bad table line counts as a problem
// and leaves the table as it was, so the string after it is still found in 26400. Numbers 40000
// and 0 are both refused, which makes two problems. Asking for a number that was never given is no
// problem.
INSTANTIATE_TEST_SUITE_P(
    Lines, StringTableTest,
    ::testing::Values(
        StringCase{"Plain", "110 \"Show Tallisk\"\n111 \"Hide Tallisk\"\n", 26400, 111, "Hide Tallisk", 0},
        StringCase{"EscapesAndCRLF", "# c\r\n\r\n5 \"a \\\"b\\\" \\\\ c\"\r\n", 26400, 5, "a \"b\" \\ c", 0},
        StringCase{"Utf8", "7 \"Größe…\"", 26400, 7, "Größe…", 0},
        StringCase{"TableSwitch", "1 \"x\"\ntable 26401\n1 \"y\"\n", 26401, 1, "y", 0},
        StringCase{"FirstOfTwiceKept", "3 \"first\"\n3 \"second\"\n", 26400, 3, "first", 1},
        StringCase{"Unterminated", "4 \"open\n5 \"ok\"\n", 26400, 4, nullptr, 1},
        StringCase{"TrailingText", "4 \"a\" b\n", 26400, 4, nullptr, 1},
        StringCase{"NoQuotes", "4 text\n", 26400, 4, nullptr, 1},
        StringCase{"NumberOutOfRange", "40000 \"big\"\n0 \"zero\"\n", 26400, 0, nullptr, 2},
        StringCase{"BadTable", "table x\n2 \"kept in 26400\"\n", 26400, 2, "kept in 26400", 1},
        StringCase{"Missing", "1 \"a\"\n", 26400, 2, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DialogResources, DamagedJsonIsReportedAndTheRestRead) {
  ResourceSet set;
  host::dialogs::ParseDialogs("{ not json", set, "dialogs.json");
  EXPECT_EQ(set.problems.size(), 1u);
  EXPECT_TRUE(set.dialogs.empty());

  // Cleared so that the count at the end covers the second text alone.
  set.problems.clear();
  host::dialogs::ParseDialogs(R"({
    "26650": {"name": "master", "title": "Tallisk", "size": [268, 200],
              "items": {"3": {"kind": "button", "rect": [0, 0, 16, 22], "title": "Text"},
                        "4": {"kind": "gizmo"}, "x": {}, "5": {"rect": [1, 2, 99999, "a"]}}},
    "26601": {"name": "master"},
    "-3": {}, "26602": []
  })", set, "dialogs.json");
  const auto* master = set.dialog(26650);
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(master->title, "Tallisk");
  EXPECT_EQ(master->width, 268);
  ASSERT_EQ(master->items.count(3), 1u);
  EXPECT_EQ(master->items.at(3).kind, XDItemKind::kButton);
  // The order is top, left, bottom, right, so this button is 22 wide and 16 high, whereas the
  // dialog's size gives the width first.
  EXPECT_EQ(master->items.at(3).rect, (Rect{0, 0, 16, 22}));
  // An unknown kind costs the item its kind but not its place: it is kept as undeclared and
  // reported.
  EXPECT_EQ(master->items.at(4).kind, XDItemKind::kUndeclared);
  EXPECT_EQ(master->items.at(5).rect, Rect{}) << "a bad rectangle is left empty";
  EXPECT_EQ(set.dialog(26601)->name, "master");
  // Dialog 26650 comes first in the text and still loses the name to 26601, so the id decides and
  // not the order. The dialog itself stays, with its title and items.
  EXPECT_EQ(master->name, "") << "a name used twice stays with the lower id";
  EXPECT_EQ(set.dialog(26602), nullptr);
  // unknown kind, item "x", name used twice, "-3", "26602"
  EXPECT_EQ(set.problems.size(), 5u);
}

TEST(DialogResources, MenusKeepSeparatorsAndDisabledItems) {
  ResourceSet set;
  host::dialogs::ParseMenus(R"({"26500": {"title": "Units", "items": ["Points", "-", {"text": "Picas", "enabled": false}, 3]}})",
                            set, "menus.json");
  const auto* m = set.menu(26500);
  ASSERT_NE(m, nullptr);
  // The text lists four items. The bare number 3 is neither a string nor an object, so it is
  // dropped and makes the one problem counted below.
  ASSERT_EQ(m->items.size(), 3u);
  EXPECT_TRUE(m->items[1].separator);
  EXPECT_FALSE(m->items[2].enabled);
  EXPECT_EQ(set.problems.size(), 1u);
}

TEST(DialogResources, RegisteredNamesStayInsideTheBundle) {
  ResourceSet set;
  // The folder does not exist, so even a proper name cannot be loaded. The two messages then show
  // which name was refused as a name and which was looked for.
  set.bundle = "/nonexistent-bundle";
  set.add("../../etc/passwd.strings");
  set.add("Master.strings");
  ASSERT_EQ(set.problems.size(), 2u);
  EXPECT_NE(set.problems[0].find("not a resource name"), std::string::npos);
  EXPECT_NE(set.problems[1].find("not found"), std::string::npos);
}

}  // namespace
