// The text formatting calls over tests/data/layouts/text_formats.json: range reads with their mixed values, the
// attribute setters, tab sets, style sheets, asset sets and fonts, in a modern and a classic host.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "host/dialogs/dialog.h"
#include "host/dialogs/dialog_groups.h"
#include "host/groups/current_story.h"
#include "host/groups/doc_refs.h"
#include "host/groups/host_handles.h"
#include "host/groups/host_strings.h"
#include "host/groups/text_handles.h"
#include "sdk/byte_record.h"
#include "sdk/calls/items.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/text_formatting.h"
#include "tests/host/groups/host_calls.h"

namespace {

using namespace hostcalls;
// Runs the text formatting entries against one layout file in three host versions, with a separate
// test for the text of a hilited cell. The fixture opens the file and keeps the box id, text
// handle and asset set that the calls take, and its helpers read one attribute over a range or
// find a style by name. Tests thus write through one entry and check through another. Records may
// come with handles that the caller must dispose, which the live object counts check. The constant
// is what a 32-bit attribute answers when the range holds unlike values; 16-bit ones answer -2 or
// -1 instead.
constexpr int32_t kMixed = static_cast<int32_t>(0x80000000u);

class TextFormatCalls : public testing::TestWithParam<HostVersion> {
 protected:
  // The order matters: the box is found in the opened layout, its text handle comes from the box,
  // and the asset set belongs to the project that opening made current.
  void SetUp() override {
    ASSERT_TRUE(Open(app, "text_formats.json"));
    story = Item(app, "Story");
    text = host::TextHandleOfBox(story);
    assets = Fn<xtxas::GetProjectAssetSet>(app)(app.model().current_project());
    ASSERT_NE(assets, nullptr);
  }
  // Reads one character attribute over a range. Those listed as narrow are answered in 16 bits, so
  // they get a 16-bit variable, and returning it as 32 bits keeps the sign of a mixed -2.
  int32_t Char(int16_t n, int32_t start, int32_t end) {
    int32_t v32 = 0;
    int16_t v16 = 0;
    const bool narrow = n == 1 || n == 2 || n == 5 || n == 6 || n == 28;
    // The cast gives both arms of the conditional a common type, void*; an int16_t* and an
    // int32_t* have none.
    EXPECT_EQ(Fn<xtgetsettext::GetCharAttribute>(app)(text, start, end, n, narrow ? static_cast<void*>(&v16) : &v32,
                                                       0, 0),
              0);
    return narrow ? v16 : v32;
  }
  // Reads one paragraph attribute through the second out argument, with the first passed as null.
  int32_t Para(int16_t n, int32_t start, int32_t end) {
    int32_t v = 0;
    EXPECT_EQ(Fn<xtgetsettext::GetParaAttribute>(app)(text, start, end, n, nullptr, &v), 0);
    // Attributes 24 and 54 are answered in 16 bits. With v starting at 0, a -1 leaves 65535 in it
    // on a little-endian machine, and the cast turns that back into -1.
    return n == 24 || n == 54 ? static_cast<int16_t>(v) : v;
  }
  // Finds a style's id by name. The assets are walked by index, each index is turned into an id,
  // and the record for that id holds the name. -1 means that no style has the name.
  int32_t StyleId(int16_t kind, const char16_t* name) {
    const int32_t count = Fn<xtxas::CountAssets>(app)(assets, kind);
    for (int32_t i = 0; i < count; ++i) {
      int32_t id = -1;
      Fn<xtxas::GetAssetId>(app)(assets, kind, i, &id);
      if (kind == assetkind::kParaStyles) {
        xtparastylerec r;
        Fn<xtxas::GetParaStyleRecord>(app)(assets, id, &r);
        // The record brings its own tab handle, which the caller must dispose. Doing so before the
        // name is compared covers the early return too, and later counts of live tab handles
        // depend on it. A style without tabs has null here.
        Fn<xtmemory::DisposeHandle>(app)(r.tabs);
        if (std::u16string(r.name) == name) return id;
      } else {
        xtcharstylerec r;
        Fn<xtxas::GetCharStyleRecord>(app)(assets, id, &r);
        if (std::u16string(r.name) == name) return id;
      }
    }
    return -1;
  }
  void Select(int32_t start, int32_t end) { app.model().StoryOf(story)->Select(start, end); }

  // GetParam can be used while the members are being initialised, because googletest sets the
  // parameter before it constructs the fixture.
  static host::HostProfile Profile() {
    host::HostProfile p;
    p.version = GetParam();
    return p;
  }
  host::HostApp app{Profile()};
  host::model::BoxId story = 0;
  XTTextHandle text = nullptr;
  XTAssetSet assets = nullptr;
};

TEST_P(TextFormatCalls, RangeReadsAnswerValuesOrTheirMixedValues) {
  const int32_t plain = StyleId(assetkind::kCharStyles, u"Plain");
  const int32_t body = StyleId(assetkind::kParaStyles, u"Body");
  // An id must be above 0: -1 is the helper's answer for a missing name, and 0 stands for No
  // Style.
  ASSERT_GT(plain, 0);
  ASSERT_GT(body, 0);
  // Range 5 to 15 crosses a change of scale and colour, so attribute 4 answers the 32-bit mixed
  // value and attribute 5 the 16-bit -2, while style 20 is the same throughout. The last row
  // expects -3/12, that is -0.25, or -16384 as a 16.16 number.
  const struct {
    int16_t n;
    int32_t start, end, want;
  } chars[] = {
      {4, 0, 5, fixed::kOne},   {5, 0, 5, 1},         {20, 0, 5, plain},
      {4, 5, 15, kMixed},       {5, 5, 15, -2},       {20, 5, 15, plain},
      {4, 12, 12, fixed::kOne * 6 / 5},  // a caret: the unit before it
      {1, 0, 37, 20},           {3, 15, 30, kMixed},  {10, 27, 37, -FixDiv(IntToFixed(3), IntToFixed(12))},
  };
  for (const auto& c : chars) EXPECT_EQ(Char(c.n, c.start, c.end), c.want) << c.n << " " << c.start << "-" << c.end;
  // The text has two paragraphs, 0 to 20 and 21 to 37. Attribute 24 is 0 in the first and 1 in the
  // second, so the whole range answers -1. The rows with equal start and end read the paragraph
  // the caret is in.
  const struct {
    int16_t n;
    int32_t start, end, want;
  } paras[] = {
      {55, 0, 5, body},          {26, 0, 37, IntToFixed(6)}, {31, 3, 3, IntToFixed(4)},
      {27, 0, 37, kMixed},       {24, 0, 37, -1},            {24, 30, 31, 1},
      {54, 0, 37, 0},            {55, 21, 21, body},
  };
  for (const auto& p : paras) EXPECT_EQ(Para(p.n, p.start, p.end), p.want) << p.n << " " << p.start << "-" << p.end;

  int16_t out1 = 0;
  int32_t unused = 7;
  // With a first out argument given, the 16-bit answer goes there and the second is left alone;
  // the Para helper passes null first and gets its answer in the second.
  ASSERT_EQ(Fn<xtgetsettext::GetParaAttribute>(app)(text, 0, 1, 24, &out1, &unused), 0);
  EXPECT_EQ(out1, 0) << "written to the first out argument";
  EXPECT_EQ(unused, 7);
  EXPECT_NE(Fn<xtgetsettext::GetCharAttribute>(app)(text, 38, 38, 4, &unused, 0, 0), 0) << "past the end";
  // A range whose end lies before its start is refused, and so is the unknown attribute 99 below.
  EXPECT_NE(Fn<xtgetsettext::GetCharAttribute>(app)(text, 5, 4, 4, &unused, 0, 0), 0);
  EXPECT_NE(Fn<xtgetsettext::GetCharAttribute>(app)(text, 0, 5, 99, &unused, 0, 0), 0);
}

TEST_P(TextFormatCalls, SelectionRecordsHoldMixedFields) {
  Select(5, 15);
  xtcharattribs block{};
  // The block has one field per attribute, so a single read can mix real values, such as the
  // common 12 pt size, with mixed markers of each field's own width.
  ASSERT_EQ(Fn<xtgetsettext::GetSelectionCharAttribs>(app)(text, 0, &block, 0), 0);
  EXPECT_EQ(byterec::Load<int32_t>(block.bytes, charblock::kScale), kMixed);
  EXPECT_EQ(byterec::Load<int16_t>(block.bytes, charblock::kColour), -2);
  EXPECT_EQ(byterec::Load<int32_t>(block.bytes, charblock::kSize), IntToFixed(12));
  Select(22, 25);
  ASSERT_EQ(Fn<xtgetsettext::GetSelectionCharAttribs>(app)(text, 0, &block, 0), 0);
  EXPECT_EQ(byterec::Load<uint16_t>(block.bytes, charblock::kFlagsA) & 1, 1) << "vertical scale";

  xtparaformat format{};
  uint8_t spare[96];
  // Attribute 0 asks for the whole paragraph format record instead of one value. Fields in which
  // the paragraphs differ hold the mixed value; the left indent they share reads 6 pt.
  ASSERT_EQ(Fn<xtgetsettext::GetParaAttribute>(app)(text, 0, 37, 0, &format, spare), 0);
  EXPECT_EQ(byterec::Load<int32_t>(format.bytes, paraformat::kFirst), kMixed);
  EXPECT_EQ(byterec::Load<int32_t>(format.bytes, paraformat::kLeft), IntToFixed(6));
}

TEST_P(TextFormatCalls, AttributeWritesAreCheckedAndCoverWholeParagraphs) {
  // This setter takes no range and works on the current selection, so Select must come first. The
  // paragraph setter below is given its range.
  auto set_char = Fn<xtgetsettext::SetCharAttribute>(app);
  Select(22, 25);
  EXPECT_EQ(set_char(textattr::kScale, fixed::kOne * 3 / 2, 0), 0);
  EXPECT_EQ(Char(4, 22, 25), fixed::kOne * 3 / 2);
  xtcharattribs block{};
  Fn<xtgetsettext::GetSelectionCharAttribs>(app)(text, 0, &block, 0);
  EXPECT_EQ(byterec::Load<uint16_t>(block.bytes, charblock::kFlagsA) & 1, 0) << "-104 sets it horizontal";
  // Both setters write the same scale value but set the direction bit differently, so the bit must
  // be read back after each.
  EXPECT_EQ(set_char(textattr::kVerticalScale, fixed::kOne * 2, 0), 0);
  Fn<xtgetsettext::GetSelectionCharAttribs>(app)(text, 0, &block, 0);
  EXPECT_EQ(byterec::Load<uint16_t>(block.bytes, charblock::kFlagsA) & 1, 1);
  // Values out of range and ids that do not exist are refused with 1, and the scale written just
  // before must survive them.
  const struct {
    int16_t n;
    int32_t v;
  } refused[] = {{textattr::kScale, fixed::kOne * 5}, {textattr::kColour, 77}, {textattr::kFont, 4444},
                 {textattr::kShade, -1},             {textattr::kSize, IntToFixed(800)}};
  for (const auto& r : refused) EXPECT_EQ(set_char(r.n, r.v, 0), 1) << r.n;
  EXPECT_EQ(Char(4, 22, 25), fixed::kOne * 2) << "refused writes change nothing";
  EXPECT_EQ(set_char(textattr::kColour, 6, 0), 0);
  EXPECT_EQ(Char(5, 22, 25), 6);

  auto set_para = Fn<xtgetsettext::SetParaAttribute>(app);
  // Positions 19 to 22 straddle the paragraph start at 21, so the indent lands on both paragraphs
  // in full.
  EXPECT_EQ(set_para(text, 19, 22, textattr::kLeftIndent, IntToFixed(20), 0), 0);
  EXPECT_EQ(Para(26, 0, 37), IntToFixed(20)) << "both paragraphs the range touches";
  // A negative right indent is refused, while a negative first-line indent is accepted.
  EXPECT_EQ(set_para(text, 0, 1, textattr::kRightIndent, -IntToFixed(1), 0), 1);
  EXPECT_EQ(set_para(text, 0, 1, textattr::kFirstIndent, -IntToFixed(9), 0), 0);
  EXPECT_EQ(set_para(text, 0, 1, textattr::kHJ, 9, 0), 1) << "no such H&J set";
  EXPECT_EQ(Para(27, 0, 20), -IntToFixed(9));
  // The write to 0 to 1 reached all of the first paragraph but not the second, which still has its
  // 12 pt.
  EXPECT_EQ(Para(27, 21, 37), IntToFixed(12));
}

TEST_P(TextFormatCalls, StyleSheetsApplyAndStore) {
  const int32_t caption = StyleId(assetkind::kParaStyles, u"Caption");
  const int32_t emphasis = StyleId(assetkind::kCharStyles, u"Emphasis");
  auto apply = Fn<xtstyle::ApplyStyleSheet>(app);
  Select(2, 4);
  // The second argument picks the kind, 1 for a paragraph style and 0 for a character style. No
  // Style goes on first, so that the next style's own character attributes take effect.
  ASSERT_EQ(apply(0, 1, 1, text), 0);
  EXPECT_EQ(Para(55, 0, 20), 0);
  ASSERT_EQ(apply(caption, 1, 1, text), 0);
  // Only 2 to 4 is selected, yet a paragraph style covers the whole paragraph.
  EXPECT_EQ(Para(55, 0, 20), caption);
  EXPECT_EQ(Para(27, 0, 20), -IntToFixed(6));
  EXPECT_EQ(Char(3, 0, 20), IntToFixed(9)) << "after No Style the style's own character attributes apply";
  EXPECT_EQ(Char(20, 0, 20), 0) << "a style with its own attributes leaves No Style as character style";
  // A character style covers just the selected characters.
  ASSERT_EQ(apply(emphasis, 0, 1, text), 0);
  EXPECT_EQ(Char(20, 2, 4), emphasis);
  EXPECT_EQ(Char(5, 2, 4), 6);
  EXPECT_NE(apply(999, 0, 1, text), 0);

  xtparastylerec para{};
  ASSERT_EQ(Fn<xtxas::GetParaStyleRecord>(app)(assets, caption, &para), 0);
  EXPECT_EQ(para.charStyle, kOwnCharAttribs);
  EXPECT_EQ(byterec::Load<int32_t>(para.attribs, charblock::kSize), IntToFixed(9));
  EXPECT_EQ(para.tabs, nullptr);
  const int32_t body = StyleId(assetkind::kParaStyles, u"Body");
  ASSERT_EQ(Fn<xtxas::GetParaStyleRecord>(app)(assets, body, &para), 0);
  // Asserted because the next lines read the second tab entry and write the first.
  ASSERT_EQ(para.tabCount, 2);
  // The one live handle belongs to this record; the lookups by name have disposed theirs.
  EXPECT_EQ(app.liveObjects("tab handle"), 1);
  // The position lies 12 bytes into an entry, so the second tab's is at kTabEntrySize + 12.
  EXPECT_EQ(byterec::Load<int32_t>(para.tabs->bytes.data(), kTabEntrySize + 12), IntToFixed(144));
  byterec::Store<int32_t>(para.tabs->bytes.data(), 12, IntToFixed(18));
  byterec::Store<int32_t>(para.format.bytes, paraformat::kLeft, IntToFixed(2));
  ASSERT_EQ(Fn<xtxas::SetParaStyleRecord>(app)(assets, body, &para), 0);
  // Storing does not take over the handle: the caller still disposes it, and the record read next
  // holds the new 18 pt tab in a handle of its own.
  Fn<xtmemory::DisposeHandle>(app)(para.tabs);
  EXPECT_EQ(app.liveObjects("tab handle"), 0);
  ASSERT_EQ(Fn<xtxas::GetParaStyleRecord>(app)(assets, body, &para), 0);
  EXPECT_EQ(byterec::Load<int32_t>(para.tabs->bytes.data(), 12), IntToFixed(18));
  EXPECT_EQ(byterec::Load<int32_t>(para.format.bytes, paraformat::kLeft), IntToFixed(2));
  Fn<xtmemory::DisposeHandle>(app)(para.tabs);

  xtcharstylerec ch{};
  ASSERT_EQ(Fn<xtxas::GetCharStyleRecord>(app)(assets, emphasis, &ch), 0);
  byterec::Store<int16_t>(ch.attribs, charblock::kColour, 8);
  ASSERT_EQ(Fn<xtxas::SetCharStyleRecord>(app)(assets, emphasis, &ch), 0);
  ASSERT_EQ(Fn<xtxas::GetCharStyleRecord>(app)(assets, emphasis, &ch), 0);
  EXPECT_EQ(byterec::Load<int16_t>(ch.attribs, charblock::kColour), 8);
  EXPECT_EQ(std::u16string(ch.name), u"Emphasis");

  int32_t id = 5;
  // Indexes count from 0 and 3 is past the last paragraph style. The id is overwritten with -1, so
  // the old 5 cannot be mistaken for an answer.
  EXPECT_NE(Fn<xtxas::GetAssetId>(app)(assets, assetkind::kParaStyles, 3, &id), 0);
  EXPECT_EQ(id, -1) << "no style past the set's end";
  EXPECT_NE(Fn<xtxas::GetParaStyleRecord>(app)(assets, -1, &para), 0);
  // A failed read empties the name instead of leaving the Body record's name in place.
  EXPECT_EQ(para.name[0], 0);
  EXPECT_EQ(Fn<xtxas::CountAssets>(app)(assets, assetkind::kHJs), 2);
  QXStringRef name = host::MakeHostString(u"Caption");
  XDMetaList row = nullptr;
  ASSERT_EQ(Fn<xtstyle::StyleSheetDisplayList>(app)(0, 128, name, &row), 0);
  host::ReleaseHostString(name);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(host::dialogs::MetaListText(row), "Caption");
  EXPECT_EQ(row->elements.at(0).style, 128);
  // Takes the list over from the host, which brings the count of live display lists back to 0.
  host::dialogs::TakeMetaList(row);
  EXPECT_EQ(app.liveObjects("display list"), 0);

  XTAssetSet defaults = Fn<xtxas::GetDefaultAssetSet>(app)();
  EXPECT_EQ(Fn<xtxas::CountAssets>(app)(defaults, assetkind::kParaStyles), 1);
  Fn<xtxas::ReleaseAssetSet>(app)(defaults);
  // The fixture still holds the project's asset set, so the count covers only sets like the
  // default one, which must be released.
  EXPECT_EQ(app.liveObjects("asset set"), 0);
}

TEST_P(TextFormatCalls, FontsUsedAndFontsByName) {
  XTHandle used = Fn<xtfont::GetUsedFonts>(app)();
  ASSERT_NE(used, nullptr);
  std::set<int16_t> ids;
  // Each entry is 4 bytes with the font id in the first two. The bound i + 4 keeps a short tail
  // from being read.
  for (std::size_t i = 0; i + 4 <= used->bytes.size(); i += 4) ids.insert(byterec::Load<int16_t>(used->bytes.data(), i));
  EXPECT_EQ(ids, (std::set<int16_t>{20, 21})) << "Times in Story, Helvetica in Plain";
  // The set above hides repeats, so the size is checked separately: more than 8 bytes means at
  // least three entries for two fonts.
  EXPECT_GT(used->bytes.size(), 8u) << "one entry per run: names repeat";
  Fn<xtmemory::DisposeHandle>(app)(used);
  int16_t font = 0;
  uint8_t found = 9;
  QXStringRef name = host::MakeHostString(u"Courier");
  EXPECT_EQ(Fn<xtfont::FontIdByName>(app)(&font, name, 3, 0, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(font, 22);
  host::ReleaseHostString(name);
  name = host::MakeHostString(u"Nonesuch");
  // The result code is not looked at; a missing font is reported through the found flag.
  Fn<xtfont::FontIdByName>(app)(&font, name, 3, 0, &found);
  EXPECT_EQ(found, 0);
  host::ReleaseHostString(name);
}

TEST_P(TextFormatCalls, TabSetsComeFromTheProjectInClassicHosts) {
  const bool modern = InfoFor(GetParam()).modern;
  if (modern) {
    // Modern hosts answer the same call number with a style table, so the tab set checks below
    // apply to classic hosts only.
    XTStyleTable table = nullptr;
    EXPECT_EQ(Fn<xtgetsettext::GetStyleTable>(app)(text, &table), 0) << "3128 keeps its modern meaning";
    return;
  }
  XTTabSets sets = nullptr;
  ASSERT_EQ(Fn<xtgetsettext::GetStoryTabSets>(app)(text, &sets), 0);
  XTTabSets doc_sets = nullptr;
  ASSERT_EQ(Fn<xtgetsettext::GetDocumentTabSets>(app)(host::DocValueOfLayout(app.model().current_layout()), &doc_sets), 0);
  // The story and its layout lead to the same tab sets, not to two copies.
  EXPECT_EQ(sets, doc_sets);
  xttabsetrec set{};
  // Paragraph attribute 54 holds the index of the paragraph's tab set.
  ASSERT_EQ(Fn<xtgetsettext::GetTabSet>(app)(sets, static_cast<int16_t>(Para(54, 0, 1)), &set), 0);
  EXPECT_EQ(set.count, 2);
  EXPECT_EQ(byterec::Load<int16_t>(set.tabs->bytes.data(), kTabEntrySize), 2) << "right tab";
  Fn<xtmemory::DisposeHandle>(app)(set.tabs);
  EXPECT_NE(Fn<xtgetsettext::GetTabSet>(app)(sets, 7, &set), 0);
  // The record still held the handle disposed above; the failed read must clear it so that nobody
  // uses it again.
  EXPECT_EQ(set.tabs, nullptr);
  EXPECT_EQ(app.liveObjects("tab handle"), 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, TextFormatCalls, testing::Values(HostVersion::k2016, HostVersion::k9, HostVersion::k8),
                         [](const auto& info) { return std::string("host") + InfoFor(info.param).name; });

}  // namespace

namespace {

// A hilited cell's box made current, its whole text selected and its attributes read, then the box that was
// current made current again: the cells stay hilited throughout.
TEST(CurrentBox, AHilitedCellMadeCurrentHasItsTextSelectedAndTheCellsStayHilited) {
  host::HostApp app{host::HostProfile{}};
  ASSERT_TRUE(Open(app, "status.json"));
  host::model::Model& m = app.model();
  const host::model::BoxId table = Item(app, "Plain");
  const host::model::BoxId one = m.CellAt(table, 0, 0);
  const host::model::BoxId four = m.CellAt(table, 1, 1);
  ASSERT_TRUE(m.SetCellHilited(one, true));
  ASSERT_TRUE(m.SetCellHilited(four, true));
  ASSERT_TRUE(m.SelectOne(one));
  // Asks the host through its own entry, so the test sees the current box as an XTension would.
  auto current = [&] {
    boxid b = 0;
    Fn<xtbox::GetCurrentBox>(app)(&b);
    return b;
  };
  ASSERT_EQ(Fn<xtbox::PrepareBox>(app)(four), 0);
  EXPECT_EQ(current(), four);
  // The call names no box, so it acts on the one PrepareBox has just made current.
  ASSERT_EQ(Fn<xtgetsettext::SetSelection>(app)(0, 4, 0), 0);
  EXPECT_EQ(m.StoryOf(four)->sel_end, 4);
  xtcharattribs block{};
  ASSERT_EQ(Fn<xtgetsettext::GetSelectionCharAttribs>(app)(host::TextHandleOfBox(four), 0, &block, 0), 0);
  EXPECT_EQ(byterec::Load<int32_t>(block.bytes, charblock::kSize), IntToFixed(12));
  ASSERT_EQ(Fn<xtbox::PrepareBox>(app)(one), 0);
  EXPECT_EQ(current(), one);
  // Both cells must still be hilited after the current box has moved to the second cell and back.
  EXPECT_EQ(m.HilitedCells(table), (std::vector<host::model::BoxId>{one, four}));
  EXPECT_NE(Fn<xtbox::PrepareBox>(app)(987654), 0);
}

}  // namespace
