/*
 * Checks the layout file loader against fixture files, inline JSON and a table of malformed files.
 * Loading fills a Model and returns a LoadResult, whose project and first_layout ids lead the
 * tests to the loaded records. Loaded bundles the two for tests of one good file. The kMalformed
 * table serves two tests: one checks the wording of each refusal on an empty model, the other that
 * a model already holding a project is left unchanged. Lookups are dereferenced without a null
 * check, so the tests assert ok before they follow an id.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>


#include <filesystem>
#include <string>

#include "host/io/layout_file.h"
#include "host/model/text_utf.h"

namespace host::io {
namespace {

using namespace host::model;

const std::filesystem::path kData = std::filesystem::path(TALLISK_SOURCE_DIR) / "tests/data";
const std::filesystem::path kExamples = std::filesystem::path(TALLISK_SOURCE_DIR) / "examples";

// Gives cells and shadows a fixed word, so the expected walk shows where they come without telling
// one cell from another. The id must exist in the model, because the lookup is dereferenced
// unchecked.
std::string NameOf(const Model& model, BoxId id) {
  const Item& item = *model.FindItem(id);
  if (item.kind == ItemKind::kCell) return "cell";
  if (item.kind == ItemKind::kDropShadow) return "shadow";
  return item.name;
}

// Member order matters here: members are initialised in the order they are declared, and
// initialising result runs the loader, which fills model. Declared the other way round, the loader
// would get a model that isn't constructed yet.
struct Loaded {
  Model model;
  LoadResult result;
  explicit Loaded(const std::filesystem::path& path) : result(LoadLayoutFile(path, model)) {}
  // Usable only after a successful load, since the lookup of first_layout is dereferenced
  // unchecked.
  const Layout& layout() const { return *model.FindLayout(result.first_layout); }
  // Searches the file's first layout only; items of a second layout can't be reached through this.
  BoxId Named(const char* name) const { return model.FindItemByName(result.first_layout, name); }
};

TEST(LayoutFile, LoadsTheFixtureWithItsWalkOrder) {
  Loaded f(kData / "layouts/walk.json");
  ASSERT_TRUE(f.result.ok) << f.result.message;
  std::vector<std::string> names;
  // {2, false} means spread 2 of the layout itself; true would mean master spread 2. The walk ends
  // when NextItem gives kNoBox.
  for (BoxId id = f.model.FirstItem(f.result.first_layout, {2, false}); id != kNoBox; id = f.model.NextItem(id)) {
    names.push_back(NameOf(f.model, id));
  }
  // The walk is flat: a shadow comes directly after A and after G, and the table T is followed by
  // its four cells before E is reached.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "shadow", "G", "shadow", "B", "H", "C", "D", "T", "cell", "cell",
                                             "cell", "cell", "E", "Path"}));
}

TEST(LayoutFile, KeepsTheLayoutsSettingsAndState) {
  Loaded f(kData / "layouts/walk.json");
  ASSERT_TRUE(f.result.ok) << f.result.message;
  const Project& project = *f.model.FindProject(f.result.project);
  EXPECT_EQ(project.name, "Walk fixture");
  EXPECT_EQ(project.layouts.size(), 2u);
  EXPECT_EQ(f.model.current_layout(), f.result.first_layout);
  const Layout& l = f.layout();
  EXPECT_EQ(l.name, "Print");
  EXPECT_EQ(l.page_width, IntToFixed(612));
  EXPECT_TRUE(l.facing);
  EXPECT_EQ(l.horizontal_unit, MeasureUnit::kPoints);
  EXPECT_EQ(l.vertical_unit, MeasureUnit::kMillimetres);
  EXPECT_EQ(l.PageCount(), 3);
  EXPECT_EQ(l.MasterCount(), 3);
  // The vector counts from 0, so this is spread 2. master_used is a master's number counted from
  // 1, here the last of the three masters.
  EXPECT_EQ(l.spreads[1].master_used, 3);
  EXPECT_EQ(l.current_page, 3);
  // The vectors are compared in order, so E must come first although the walk reaches A long
  // before E. A selection list sorted into walk order would fail.
  EXPECT_EQ(l.selection, (std::vector<BoxId>{f.Named("E"), f.Named("A")}));
  EXPECT_EQ(f.model.FindItem(l.current_item)->kind, ItemKind::kSelection);
  // The second layout is looked up through the project, because Loaded's helpers reach the first
  // only. Its horizontal unit differs from the first layout's points, which shows that settings
  // are kept per layout.
  EXPECT_TRUE(f.model.FindLayout(project.layouts[1])->reflow);
  EXPECT_EQ(f.model.FindLayout(project.layouts[1])->horizontal_unit, MeasureUnit::kInches);
}

// Taking the pasteboard off again gives A's bounds in the file's terms: top 46 - 36 = 10, left 82
// - 72 = 10, bottom 86 - 36 = 50, right 122 - 72 = 50.
TEST(LayoutFile, BoundsAreFromTheSpreadsFirstPage) {
  Loaded f(kData / "layouts/walk.json");
  ASSERT_TRUE(f.result.ok) << f.result.message;
  // Pasteboard 72 × 36 pt: record coordinates are the file's plus (36, 72).
  EXPECT_EQ(f.model.FindItem(f.Named("A"))->bounds,
            (fixedrect{IntToFixed(46), IntToFixed(82), IntToFixed(86), IntToFixed(122)}));
  EXPECT_EQ(f.model.PageOfItem(f.Named("C")).page, 3);
  // E is part of spread 2's walk but lies on none of its pages, so the pasteboard value takes the
  // place of a page number.
  EXPECT_EQ(f.model.PageOfItem(f.Named("E")).page, kPasteboardPage);
  // Folio sits on the second page (place 1) of master spread 3. The masters before it have one and
  // two pages, so its page is master page 3 + 2 = 5. The name lookup therefore covers master
  // spreads too.
  EXPECT_EQ(f.model.PageOfItem(f.Named("Folio")), (PageRecord{3, 1, 5, 5, true}));
}

TEST(LayoutFile, KeepsItemContents) {
  Loaded f(kData / "layouts/walk.json");
  ASSERT_TRUE(f.result.ok) << f.result.message;
  // Story text is held as UTF-16. The last character lies outside the basic plane and takes a
  // surrogate pair, so this text is seven code units long, not six.
  EXPECT_EQ(f.model.StoryOf(f.Named("A"))->text, u"Caf\u00e9 \U0001F4C4");
  const Item& b = *f.model.FindItem(f.Named("B"));
  EXPECT_EQ(b.content, Content::kPicture);
  // The path is kept as written in the file, and PictureFile resolves it against the layout file's
  // folder: layouts/../pictures/b.png becomes pictures/b.png under kData.
  EXPECT_EQ(b.picture_path, "../pictures/b.png");
  EXPECT_EQ(f.model.PictureFile(b.id), (kData / "pictures/b.png").lexically_normal());
  const Item& c = *f.model.FindItem(f.Named("C"));
  EXPECT_EQ(c.shape, Shape::kOrthogonalLine);
  EXPECT_EQ(c.content, Content::kNone);
  const Item& d = *f.model.FindItem(f.Named("D"));
  EXPECT_EQ(d.shape, Shape::kOval);
  EXPECT_EQ(d.angle, IntToFixed(15));
  const Item& path = *f.model.FindItem(f.Named("Path"));
  EXPECT_EQ(path.content, Content::kText);
  // Only the presence of a text path is checked, not its value.
  EXPECT_NE(path.text_path, 0);

  const BoxId t = f.Named("T");
  EXPECT_EQ(f.model.FindItem(t)->content, Content::kTable);
  // The four cells cover the three contents a cell may have: text, a picture and nothing.
  EXPECT_EQ(f.model.StoryOf(f.model.CellAt(t, 0, 0))->text, u"one");
  EXPECT_EQ(f.model.FindItem(f.model.CellAt(t, 1, 0))->picture_path, "cell.jpg");
  EXPECT_EQ(f.model.FindItem(f.model.CellAt(t, 0, 1))->content, Content::kNone);
  EXPECT_EQ(f.model.StoryOf(f.model.CellAt(t, 1, 1))->text, u"four");
  // Compared exactly in fixed point, so dividing the table into columns must not leave a rounding
  // gap at its right edge.
  EXPECT_EQ(f.model.FindItem(f.model.CellAt(t, 1, 1))->bounds.right, f.model.FindItem(t)->bounds.right);
}

TEST(LayoutFile, KeepsTheSelectionStateTheStatusReads) {
  Loaded f(kData / "layouts" / "status.json");
  ASSERT_TRUE(f.result.ok) << f.result.message;
  const BoxId all_text = f.Named("AllText");
  // Only the two diagonal cells are selected, and they are expected in this order. A table without
  // selected cells gives an empty list, as Plain shows below.
  EXPECT_EQ(f.model.HilitedCells(all_text),
            (std::vector<BoxId>{f.model.CellAt(all_text, 0, 0), f.model.CellAt(all_text, 1, 1)}));
  EXPECT_TRUE(f.model.HilitedCells(f.Named("Plain")).empty());
  EXPECT_TRUE(f.model.FindItem(f.Named("Flagged"))->table_test_flag);
  EXPECT_FALSE(f.model.FindItem(f.Named("Text"))->table_test_flag);
  // Building the layout while loading must not count as a change, so a freshly loaded layout
  // starts at zero.
  EXPECT_EQ(f.layout().changes, 0u);
}

TEST(LayoutFile, RulerOriginsAreMeasuredLikeBoundsAndPages) {
  Model model;
  const LoadResult r = LoadLayoutText(R"({"format": "tallisk-layout", "version": 1, "project": "P", "layouts": [
    {"name": "L", "page": {"width": 600, "height": 800}, "pasteboard": {"width": 50, "length": 20},
     "ruler_origins": {"spread": [10, -5], "page": [3, 4]}, "spreads": [{"pages": 1}]},
    {"name": "M", "page": {"width": 600, "height": 800}, "spreads": [{"pages": 1}]}]})",
                                      "origins.json", model);
  ASSERT_TRUE(r.ok) << r.message;
  const Layout& l = *model.FindLayout(r.first_layout);
  // Pairs are [vertical, horizontal]. The spread origin is shifted by the pasteboard, as bounds
  // are: 10 + 20 = 30 and -5 + 50 = 45. The page origin is measured from its own page, so [3, 4]
  // stays as it is.
  EXPECT_EQ(l.spread_ruler_origin, (fixedpoint{IntToFixed(30), IntToFixed(45)}));
  EXPECT_EQ(l.page_ruler_origin, (fixedpoint{IntToFixed(3), IntToFixed(4)}));
  const Layout& m = *model.FindLayout(model.FindProject(r.project)->layouts[1]);
  // Layout M gives neither a pasteboard nor ruler origins. The default pasteboard of 36 by 72 pt
  // then puts the spread origin at the top-left corner of the first page, and the page origin is
  // zero.
  EXPECT_EQ(m.spread_ruler_origin, (fixedpoint{IntToFixed(36), IntToFixed(72)}));
  EXPECT_EQ(m.page_ruler_origin, (fixedpoint{0, 0}));
}

TEST(LayoutFile, PathsOfBezierShapesAreInRecordCoordinates) {
  Model model;
  const LoadResult r = LoadLayoutText(R"({"format": "tallisk-layout", "version": 1, "project": "P", "layouts": [
    {"name": "L", "page": {"width": 600, "height": 800}, "spreads": [{"pages": 1, "items": [
      {"kind": "line", "name": "C", "bounds": [0, 0, 50, 100], "shape": "bezier-line", "path": [[0, 0], [50, 100]]}]}]}]})",
                                      "path.json", model);
  ASSERT_TRUE(r.ok) << r.message;
  const Item& c = *model.FindItem(model.FindItemByName(r.first_layout, "C"));
  // Path points get the same shift as bounds, here by the default pasteboard: [0, 0] becomes (36,
  // 72) and [50, 100] becomes (86, 172). Left unshifted, the path would no longer meet the corners
  // of its item's bounds.
  EXPECT_EQ(c.path, (std::vector<fixedpoint>{{IntToFixed(36), IntToFixed(72)}, {IntToFixed(86), IntToFixed(172)}}));
}

// One file that must be refused. The message needs to occur somewhere in the reported text, so an
// entry may leave out the start of a long field path or the end of the wording.
struct Malformed {
  // Relative to the malformed folder. The part before the first dot also becomes the test's name,
  // so it must be unique in the table.
  const char* file;
  const char* message;  // expected after "<path>: "
};

// Several entries sit just past a limit: shape 13 where 12 is the highest, page 4 of 3, cell index
// 2 where 1 is the last. A new entry needs its file in the malformed folder. A misspelt file name
// fails the message test, which would get "no such file", but passes the unchanged-model test,
// which only looks at ok.
const Malformed kMalformed[] = {
    {"not-json.json", "line 5, column 11: not valid JSON: syntax error"},
    {"empty-file.json", "line 1, column 1: not valid JSON"},
    {"trailing-garbage.json", "not valid JSON"},
    {"text-not-utf8.json", "line 1, column 60: not valid JSON: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
    {"top-level-array.json", "expected a layout file (an object), found an array"},
    {"format-wrong.json", "format: expected \"tallisk-layout\""},
    {"version-unknown.json", "version: this reader knows version 1 only"},
    {"project-missing.json", "missing required field \"project\""},
    {"layouts-not-an-array.json", "layouts: expected an array, found an object"},
    {"layout-names-repeated.json", "layouts[1].name: another layout of the project has this name"},
    {"page-width-zero.json", "layouts[0].page.width: expected a value from 1 to 4032 points, found 0"},
    {"unit-unknown.json", "layouts[0].units.horizontal: unknown unit \"furlongs\""},
    {"layout-kind-unknown.json", "layouts[0].kind: unknown layout kind \"poster\" (print, web or interactive)"},
    {"spreads-empty.json", "layouts[0].spreads: the layout needs at least one spread"},
    {"spread-without-pages.json", "layouts[0].spreads[1]: missing required field \"pages\""},
    {"spread-wider-than-fixed-range.json", "layouts[0].spreads[1].pages: a spread of 60 pages"},
    {"spread-master-does-not-exist.json", "layouts[0].spreads[1].master: there is no master spread 3 (the masters are 1 to 2)"},
    {"current-page-beyond-the-last.json", "layouts[0].current_page: expected a whole number from 1 to 3, found 4"},
    {"selection-names-no-item.json", "layouts[0].selection[0]: no item of this layout is named \"Y\""},
    {"bounds-with-three-numbers.json", "layouts[0].spreads[1].items[0].bounds: expected 4 numbers"},
    {"bounds-with-a-string.json", "layouts[0].spreads[1].items[0].bounds: expected 4 numbers"},
    {"bounds-bottom-above-top.json", "layouts[0].spreads[1].items[0].bounds: the bottom lies above the top"},
    {"bounds-missing.json", "layouts[0].spreads[1].items[0]: missing required field \"bounds\""},
    {"kind-unknown.json", "layouts[0].spreads[1].items[0].kind: unknown kind \"circle\""},
    {"kind-missing.json", "layouts[0].spreads[1].items[0]: missing required field \"kind\""},
    {"field-unknown.json", "layouts[0].spreads[1].items[0].colour: unknown field for a text item"},
    {"name-not-a-string.json", "layouts[0].spreads[1].items[0].name: expected a string, found a number"},
    {"text-on-a-picture.json", "layouts[0].spreads[1].items[0].text: unknown field for a picture item"},
    {"line-with-a-box-shape.json", "layouts[0].spreads[1].items[0].shape: a line needs a line shape"},
    {"shape-code-out-of-range.json", "items[0].shape: expected a whole number from 1 to 12, found 13"},
    {"rotation-not-a-number.json", "items[0].rotation: expected a number, found true or false"},
    {"table-cells-fewer-rows.json", "items[0].cells: 1 row of cells for a table of 2 rows"},
    {"table-cells-row-too-long.json", "items[0].cells[1]: 3 cells in a row of a table of 2 columns"},
    {"table-cell-is-a-group.json", "items[0].cells[1][1].kind: a cell holds text, a picture or nothing"},
    {"table-without-rows.json", "items[0].rows: expected a whole number from 1 to 4096, found 0"},
    {"group-without-items.json", "items[0].items: a group needs at least one item"},
    {"groups-nested-too-deep.json", "groups are nested deeper than 32 levels"},
    {"table-selected-cell-outside.json",
     "items[0].selected_cells[1][0]: expected a whole number from 0 to 1, found 2"},
    {"table-selected-cell-twice.json", "items[0].selected_cells[1]: the cell is selected twice"},
    {"ruler-origin-with-one-number.json", "layouts[0].ruler_origins.page: expected 2 numbers [vertical, horizontal]"},
    {"path-on-a-rectangle.json", "items[0].path: only Bezier and freehand shapes (3, 4, 10, 11) have a path"},
    {"table-flag-not-a-boolean.json", "items[0].table_flag: expected true or false, found a number"},
    {"number-beyond-double-range.json", "layouts[0].page.width: the number is beyond the range of a double"},
    {"field-given-twice.json", "layouts[0].spreads[0].items[0].name: the field is given twice"},
    {"item-names-repeated.json",
     "layouts[0].spreads[0].items[1].items[0].name: another item of this layout is named \"Caption\\t\\u0001\""},
    {"json-nested-too-deep.json", "nested deeper than 256 levels"},
    {"text-runs-past-the-text.json", "items[0].runs[1].length: the runs reach past the end of the text"},
    {"text-run-colour-unknown.json", "items[0].runs[0].colour: no colour \"Mauve\""},
    {"text-paragraphs-more-than-the-text.json", "items[0].paragraphs: the text has 2 paragraphs"},
    {"text-style-names-no-char-style.json", "text_assets.para_styles[0].char_style: no character style sheet \"Plain\""},
    {"text-run-scale-out-of-range.json", "items[0].runs[0].scale: expected a number from 25"},
    {"text-chain-comes-back.json", "items[0].next: the chain of \"A\" comes back to it"},
    {"text-chain-to-an-unknown-box.json", "items[0].next: no text box of this layout is named \"C\""},
    {"text-insets-three-numbers.json", "items[0].insets: expected one inset or 4 [top, left, bottom, right]"},
    {"text-columns-zero.json", "items[0].columns: expected a whole number from 1 to 30, found 0"},
    {"text-insets-on-a-picture.json", "items[0].insets: unknown field for a picture item"},
};

class MalformedFile : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedFile, IsRefusedWithAMessageNamingFileAndFault) {
  const Malformed& c = GetParam();
  Model model;
  const std::string path = (kData / "malformed" / c.file).string();
  const LoadResult result = LoadLayoutFile(path, model);
  EXPECT_FALSE(result.ok);
  // rfind with start position 0 can match only at the beginning, so this checks that the message
  // starts with the path and a colon.
  EXPECT_EQ(result.message.rfind(path + ": ", 0), 0u) << result.message;
  EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
  // The fault may sit deep in the file, such as in a group's items after good ones, yet not even
  // the items before it may stay in the model.
  EXPECT_EQ(model.ItemCount(), 0u);
  EXPECT_TRUE(model.ProjectIds().empty());
}

// GoogleTest accepts only ASCII letters, digits and underscores in parameter names, so the file
// name is cut at its first dot and its dashes are replaced: page-width-zero.json runs as
// page_width_zero.
INSTANTIATE_TEST_SUITE_P(Files, MalformedFile, ::testing::ValuesIn(kMalformed),
                         [](const ::testing::TestParamInfo<Malformed>& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

// Here the messages are compared whole, unlike those of the malformed files.
TEST(LayoutFile, MissingFilesAndFoldersAreReportedAsSuch) {
  Model model;
  EXPECT_EQ(LoadLayoutFile(kData / "layouts/absent.json", model).message,
            (kData / "layouts/absent.json").string() + ": no such file");
  EXPECT_EQ(LoadLayoutFile(kData / "layouts", model).message,
            (kData / "layouts").string() + ": is a folder, not a layout file");
}

// Only regular files are read: a device would be read without end and a FIFO would block.
TEST(LayoutFile, FilesThatAreNotRegularAreRefused) {
  Model model;
  EXPECT_EQ(LoadLayoutFile("/dev/zero", model).message, "/dev/zero: not a regular file");
  const std::filesystem::path fifo = std::filesystem::path(testing::TempDir()) / "layout-fifo.json";
  // A FIFO left behind by an interrupted run would make mkfifo fail, so any old one is removed
  // first.
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Nothing ever opens this FIFO for writing, so a loader that opened it for reading in the usual
  // way would hang the test. The file type has to be checked before the open.
  EXPECT_EQ(LoadLayoutFile(fifo, model).message, fifo.string() + ": not a regular file");
  std::filesystem::remove(fifo);
  EXPECT_TRUE(model.ProjectIds().empty());
}

// Two models in the same state must stay in the same state when one of them is handed a bad file.
TEST(LayoutFile, AFailedLoadLeavesTheModelAsItWas) {
  Model touched;
  Model untouched;
  // The same file goes into both models, so that they start with equal contents and equal next
  // ids.
  ASSERT_TRUE(LoadLayoutFile(kData / "layouts/walk.json", touched).ok);
  ASSERT_TRUE(LoadLayoutFile(kData / "layouts/walk.json", untouched).ok);
  // Taken before the bad loads, because the current layout and its change count are compared with
  // the touched model's own earlier values.
  const DocValue current = touched.current_layout();
  const uint64_t changes = touched.CurrentLayout()->changes;
  // The failures pile up on one model, so a trace left by any of the files would show in the
  // comparisons after the loop.
  for (const Malformed& c : kMalformed) {
    EXPECT_FALSE(LoadLayoutFile(kData / "malformed" / c.file, touched).ok) << c.file;
  }
  EXPECT_EQ(touched.ProjectIds(), untouched.ProjectIds());
  EXPECT_EQ(touched.ItemCount(), untouched.ItemCount());
  EXPECT_EQ(touched.current_layout(), current);
  EXPECT_EQ(touched.CurrentLayout()->changes, changes);
  // No ids were used up: the next project, layout and item get the same ids in both.
  const LoadResult a = LoadLayoutFile(kData / "layouts/walk.json", touched);
  const LoadResult b = LoadLayoutFile(kData / "layouts/walk.json", untouched);
  // walk.json is now in each model twice. Had a refused file taken an id and not given it back,
  // the ids of this second load would differ between the two models.
  EXPECT_EQ(a.project, b.project);
  EXPECT_EQ(a.first_layout, b.first_layout);
  EXPECT_EQ(touched.FirstItem(a.first_layout, {2, false}), untouched.FirstItem(b.first_layout, {2, false}));
}

TEST(LayoutFile, TheExamplesLoadAndTheirPicturesExist) {
  for (const char* file : {"brochure.json", "single-page.json"}) {
    Loaded f(kExamples / file);
    ASSERT_TRUE(f.result.ok) << f.result.message;
    const Layout& l = f.layout();
    // Counted so that the test can't pass without checking anything, for instance if the picture
    // paths were lost while loading.
    int pictures = 0;
    for (const Spread& spread : l.spreads) {
      for (BoxId id = spread.first_item; id != kNoBox; id = f.model.NextItem(id)) {
        const Item& item = *f.model.FindItem(id);
        // A picture box without a path is allowed and isn't counted.
        if (item.content != Content::kPicture || item.picture_path.empty()) continue;
        ++pictures;
        const auto on_disk = f.model.PictureFile(id);
        // The brochure's mill photograph is missing on purpose, for the missing-picture tour.
        if (item.picture_path == "pictures/mill.jpg") {
          // The check is reversed for this one picture: adding the file to the examples would fail
          // the test.
          EXPECT_FALSE(std::filesystem::exists(on_disk));
          continue;
        }
        // This must be an ASSERT, because the file_size overload used next throws when the file
        // doesn't exist.
        ASSERT_TRUE(std::filesystem::is_regular_file(on_disk)) << on_disk;
        // Keeps each example picture below 20 KiB.
        EXPECT_LT(std::filesystem::file_size(on_disk), 20u * 1024) << on_disk;
      }
    }
    EXPECT_GT(pictures, 0) << file;
  }
}

}  // namespace
}  // namespace host::io
