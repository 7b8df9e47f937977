/*
 * Tests character and paragraph formatting stored as runs over UTF-16 text, and the style sheets
 * applied on top of it. A randomized test applies the same edits to TextFormat and to Reference, a
 * plain model with one attribute entry per unit, and compares the two after each step. The
 * remaining tests use small fixed texts to pin down range reads, binary records, refused writes
 * and style rules. TextFormat doesn't hold the text, so calls that need paragraph boundaries are
 * handed it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/model/style_sheets.h"
#include "host/model/text_format.h"

namespace host::model {
namespace {

// A per-unit reference: the attributes of every unit, edited the way the runs must behave.
struct Reference {
  std::u16string text;
  // Both lists hold one entry per unit of text, so each edit must change all three together.
  std::vector<CharAttrs> chars;
  std::vector<ParaAttrs> paras;
  // Attributes kept while the text is empty, when no unit can carry them; the next insertion takes
  // them up.
  CharAttrs empty_char;
  ParaAttrs empty_para;
  // After a deletion, remembers the format of the first deleted unit and its position, so text
  // typed back there gets that format instead of its left neighbour's. An at of -1 means nothing
  // is remembered.
  struct {
    int32_t at = -1;
    CharAttrs attrs;
  } pending;

  int32_t length() const { return static_cast<int32_t>(text.size()); }
  void Erase(int32_t s, int32_t e) {
    // An empty erase also clears what an earlier deletion left behind.
    pending.at = e > s ? s : -1;
    // Must run before the lists are cut, while chars[s] is still the first unit to be deleted.
    pending.attrs = s < length() ? chars[s] : (length() > 0 ? chars.back() : empty_char);
    if (e == s) return;
    const bool joins = text.substr(s, e - s).find(u'\r') != std::u16string::npos;
    // Erasing the whole text saves the first unit's attributes, which would otherwise vanish with
    // it.
    if (e - s == length()) {
      empty_char = chars.front();
      empty_para = paras.front();
    }
    text.erase(s, e - s);
    chars.erase(chars.begin() + s, chars.begin() + e);
    paras.erase(paras.begin() + s, paras.begin() + e);
    // Only deleting a return can join two paragraphs; other deletions leave each paragraph uniform
    // already.
    if (!joins || text.empty()) return;
    // Finds the start of the joined paragraph; the min keeps the index on a unit when the deletion
    // reached the end of the text. Erasing 1 to 3 of "ab\rcd" leaves "acd" with f = 0 and t = 3,
    // so c and d take the paragraph attributes of a.
    int32_t f = std::min(s, length() - 1);
    while (f > 0 && text[f - 1] != u'\r') --f;
    int32_t t = std::min(s, length() - 1);
    while (t < length() && text[t] != u'\r') ++t;
    // The closing return belongs to the paragraph it ends, so it is included in the span.
    if (t < length()) ++t;
    for (int32_t i = f; i < t; ++i) paras[i] = paras[f];
  }
  void Insert(int32_t at, const std::u16string& units) {
    // A remembered format wins, then the empty text's own, then that of the unit before; at
    // position 0 there is none before, so the first unit serves.
    const CharAttrs c = pending.at == at ? pending.attrs
                        : length() == 0  ? empty_char
                                         : chars[at > 0 ? at - 1 : 0];
    // Looks at the unit after the insertion point, not before it, so text typed at the start of a
    // paragraph joins that paragraph and not the previous one. At the end of the text the last
    // unit decides.
    const ParaAttrs p = length() == 0 ? empty_para : paras[at < length() ? at : at - 1];
    pending.at = -1;
    text.insert(at, units);
    chars.insert(chars.begin() + at, units.size(), c);
    paras.insert(paras.begin() + at, units.size(), p);
  }
};

// Checks the rules that runs keep after any edit: they start at 0, cover the whole length, and
// neighbours differ in value.
template <class T>
void ExpectMergedAndCovering(const Runs<T>& runs, int32_t length) {
  ASSERT_GE(runs.count(), 1u);
  EXPECT_EQ(runs.length(), length);
  EXPECT_EQ(runs.run(0).start, 0);
  for (std::size_t i = 0; i < runs.count(); ++i) {
    // No run may be empty, except that empty text still has one run from 0 to 0; adding 1 lets
    // that one pass.
    EXPECT_LT(runs.run(i).start, runs.EndOf(i) + (length == 0 ? 1 : 0));
    if (i > 0) {
      EXPECT_FALSE(runs.run(i).value == runs.run(i - 1).value) << "unmerged runs at " << i;
    }
  }
}

TEST(TextFormat, RandomEditsMatchAPerUnitReference) {
  // The fixed seed makes the sequence repeatable, so the round and step printed on a failure can
  // be reached again.
  std::mt19937 rng(15);
  for (int round = 0; round < 40; ++round) {
    TextFormat f;
    Reference ref;
    f.Reset(0);
    // Gives 0 to n - 1; n must be at least 1, because the remainder by zero is undefined.
    auto pick = [&](int n) { return static_cast<int32_t>(rng() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 300; ++step) {
      const int32_t len = ref.length();
      // The range may be empty and may touch the end of the text, so carets and end positions are
      // exercised too.
      const int32_t s = pick(len + 1);
      const int32_t e = s + pick(len - s + 1);
      switch (pick(6)) {
        // Two of the six outcomes insert, which helps the text grow against the deletions.
        case 0:
        case 1: {
          std::u16string units;
          for (int k = pick(4) + 1; k > 0; --k) units.push_back(pick(5) == 0 ? u'\r' : static_cast<char16_t>(u'a' + pick(3)));
          ref.Insert(s, units);
          // Inserted expects the text as it is after the insertion, while Erase below expects it
          // as it was before the deletion.
          f.Inserted(ref.text, s, static_cast<int32_t>(units.size()));
          break;
        }
        case 2: {
          const std::u16string before = ref.text;
          ref.Erase(s, e);
          f.Erase(before, s, e);
          if (pick(2) == 0) {  // a case change: delete then insert at the same place
            ref.Insert(s, u"X");
            f.Inserted(ref.text, s, 1);
          }
          break;
        }
        case 3: {
          const int32_t size = IntToFixed(8 + pick(3) * 2);
          ASSERT_TRUE(f.SetChar(3, size, s, e));
          for (int32_t i = s; i < e; ++i) ref.chars[i].size = size;
          break;
        }
        case 4: {
          const int16_t colour = static_cast<int16_t>(pick(3));
          ASSERT_TRUE(f.SetChar(5, colour, s, e));
          for (int32_t i = s; i < e; ++i) ref.chars[i].colour = colour;
          if (pick(3) == 0) {
            const bool hide = pick(2) == 0;
            f.chars.Update(s, e, [&](CharAttrs& a) { a.hidden = hide; });
            for (int32_t i = s; i < e; ++i) ref.chars[i].hidden = hide;
          }
          break;
        }
        default: {
          if (len == 0) break;
          const Fixed indent = IntToFixed(pick(3) * 6);
          ASSERT_TRUE(f.SetPara(ref.text, 26, indent, s, e));
          int32_t from = 0, to = 0;
          // Widens the range to whole paragraphs, as SetPara does, since a paragraph attribute
          // can't apply to part of one.
          TextFormat::ParagraphSpan(ref.text, s, e, &from, &to);
          for (int32_t i = from; i < to; ++i) ref.paras[i].left = indent;
          break;
        }
      }
      // An ASSERT inside the helper leaves only the helper; this wrapper makes its failure stop
      // the test.
      ASSERT_NO_FATAL_FAILURE(ExpectMergedAndCovering(f.chars, ref.length()));
      ASSERT_NO_FATAL_FAILURE(ExpectMergedAndCovering(f.paras, ref.length()));
      for (int32_t i = 0; i < ref.length(); ++i) {
        ASSERT_TRUE(f.chars.At(i) == ref.chars[i]) << "round " << round << " step " << step << " unit " << i;
        ASSERT_TRUE(f.paras.At(i) == ref.paras[i]) << "round " << round << " step " << step << " unit " << i;
        // Within a paragraph all units must agree; only a unit that follows a return may differ
        // from the one before.
        if (i > 0 && ref.text[i - 1] != u'\r') {
          ASSERT_TRUE(ref.paras[i] == ref.paras[i - 1]);
        }
      }
    }
  }
}

// "aaaaa" 10 pt, "bbbbb" 12 pt, then a second paragraph.
struct TwoSizes {
  // Units 0 to 4 are a, 5 to 9 are b, 10 is the return, and 11 and 12 are the second paragraph.
  std::u16string text = u"aaaaabbbbb\rcc";
  TextFormat f;
  TwoSizes() {
    f.Reset(static_cast<int32_t>(text.size()));
    f.SetChar(3, IntToFixed(10), 0, 5);
    f.SetChar(13, fixed::kOne * 6 / 5, 5, 10);
    // The range names only unit 12, but the whole second paragraph takes the indent.
    f.SetPara(text, 27, IntToFixed(-4), 12, 13);
  }
};

TEST(TextFormat, RangeReadsAnswerTheValueOrTheMixedValue) {
  TwoSizes t;
  // An equal start and end mean a caret. Property 3 over 0 to 6 meets 10 pt and 12 pt, so it
  // answers the mixed value 0x80000000; a caret at 0 has no unit before it and reads the first.
  struct Case {
    int n;
    int32_t start, end;
    int32_t want;
  } chars[] = {
      {3, 0, 5, IntToFixed(10)},   {3, 0, 6, static_cast<int32_t>(0x80000000u)},
      {3, 5, 5, IntToFixed(10)},   {3, 6, 6, IntToFixed(12)},  // a caret reads the unit before it
      {3, 0, 0, IntToFixed(10)},   {4, 4, 6, static_cast<int32_t>(0x80000000u)},
      {1, 0, 13, kHelvetica},      {5, 0, 13, kBlackColour},
      {20, 0, 13, kNormalStyle},
  };
  for (const Case& c : chars) {
    EXPECT_EQ(t.f.CharValue(c.n, c.start, c.end), c.want) << "char " << c.n << " " << c.start << "-" << c.end;
  }
  // A caret reads the paragraph it stands in: at 11 it answers -4, although the unit before it is
  // the first paragraph's return. The range 9 to 12 touches both paragraphs and is mixed.
  const Case paras[] = {
      {27, 0, 3, 0}, {27, 11, 11, IntToFixed(-4)}, {27, 9, 12, static_cast<int32_t>(0x80000000u)},
      {27, 13, 13, IntToFixed(-4)}, {24, 0, 13, kStandardHJ}, {54, 0, 13, kNoTabSet}, {55, 0, 13, kNormalStyle},
  };
  for (const Case& c : paras) {
    EXPECT_EQ(t.f.ParaValue(t.text, c.n, c.start, c.end), c.want) << "para " << c.n << " " << c.start << "-" << c.end;
  }
}

TEST(TextFormat, RecordsHoldEachFieldOrItsMixedValue) {
  TwoSizes t;
  uint8_t block[kCharBlockSize];
  // Units 3 to 6 are two a's and two b's, which differ in size and in scale.
  t.f.CharBlock(3, 7, block);
  const CharAttrs a = LoadCharBlock(block, CharAttrs{});
  EXPECT_EQ(a.font, kHelvetica);
  EXPECT_EQ(a.size, IntToFixed(12)) << "a mixed size is refused by the loader";
  int32_t raw = 0;
  // Copied out with memcpy, because reading an int32_t through a byte pointer would break the
  // aliasing rules.
  std::memcpy(&raw, block + 4, 4);
  EXPECT_EQ(raw, static_cast<int32_t>(0x80000000u));
  std::memcpy(&raw, block + 8, 4);
  EXPECT_EQ(raw, static_cast<int32_t>(0x80000000u));

  t.f.CharBlock(5, 10, block);
  EXPECT_EQ(block[14] & 1, 1) << "the scale-direction flag of a vertical run";

  uint8_t record[kParaRecordSize];
  t.f.ParaRecord(t.text, 0, 13, record);
  std::memcpy(&raw, record + 16, 4);
  EXPECT_EQ(raw, static_cast<int32_t>(0x80000000u));
  const ParaAttrs p = LoadParaRecord(record, ParaAttrs{});
  EXPECT_EQ(p.para_style, kNormalStyle);
}

TEST(TextFormat, WritesOutsideTheHostsRangesChangeNothing) {
  TwoSizes t;
  // A full copy, so the comparison at the end covers all formatting and not just the properties
  // tried.
  const TextFormat before = t.f;
  // The values for property 7 lie just below 0 and just above kOne; 99 is not a known property.
  const struct {
    int n;
    int32_t v;
  } refused[] = {{3, IntToFixed(1)}, {3, IntToFixed(721)}, {4, fixed::kOne / 5}, {13, fixed::kOne * 5},
                 {7, fixed::kOne + 1}, {7, -1}, {99, 0}};
  for (const auto& r : refused) EXPECT_FALSE(t.f.SetChar(r.n, r.v, 0, 13)) << r.n;
  EXPECT_FALSE(t.f.SetPara(t.text, 26, -1, 0, 13));
  EXPECT_FALSE(t.f.SetPara(t.text, 99, 0, 0, 13));
  EXPECT_TRUE(t.f == before);
  EXPECT_TRUE(t.f.SetPara(t.text, 27, IntToFixed(-10), 0, 1)) << "only the first-line indent may be negative";
}

TEST(StyleSheets, ApplyingKeepsLocalFormattingUnlessNoStyleCameFirst) {
  TextAssets assets;
  CharStyle red{0, "Red Text", CharAttrs{}};
  red.attrs.colour = 6;
  const int32_t red_id = assets.AddCharStyle(red);
  // The paragraph style names the red character style, so applying Caption also sets the colour
  // and the character style.
  ParaStyle caption{0, "Caption", ParaAttrs{}, red_id, CharAttrs{}, {{0, IntToFixed(36)}}};
  caption.para.left = IntToFixed(9);
  const int32_t caption_id = assets.AddParaStyle(caption);

  std::u16string text = u"abcdef";
  TextFormat f;
  f.Reset(6);
  f.SetChar(3, IntToFixed(20), 0, 2);  // local formatting against "Normal"
  // A caret is enough to apply a paragraph style to the whole paragraph, here all six units.
  ASSERT_TRUE(ApplyParaStyle(f, text, assets, caption_id, 3, 3));
  EXPECT_EQ(f.ParaValue(text, 55, 0, 6), caption_id);
  EXPECT_EQ(f.ParaValue(text, 26, 0, 6), IntToFixed(9));
  EXPECT_EQ(f.ParaValue(text, 54, 0, 6), 0) << "the style's tabs became tab set 0";
  EXPECT_EQ(f.CharValue(5, 0, 6), 6);
  EXPECT_EQ(f.CharValue(20, 0, 6), red_id);
  EXPECT_EQ(f.CharValue(3, 0, 2), IntToFixed(20)) << "local size kept";

  TextFormat g;
  g.Reset(6);
  g.SetChar(3, IntToFixed(20), 0, 2);
  ASSERT_TRUE(ApplyParaStyle(g, text, assets, kNoStyle, 0, 6));
  EXPECT_EQ(g.CharValue(3, 0, 2), IntToFixed(20)) << "No Style keeps every attribute";
  ASSERT_TRUE(ApplyParaStyle(g, text, assets, caption_id, 0, 6));
  // The same 20 pt survived as local formatting in f, but after No Style nothing counts as local,
  // so it is replaced.
  EXPECT_EQ(g.CharValue(3, 0, 6), kDefaultPointSize) << "after No Style every attribute follows the style";

  EXPECT_FALSE(ApplyParaStyle(g, text, assets, 77, 0, 6));
  EXPECT_FALSE(ApplyCharStyle(g, assets, 77, 0, 6));
  ASSERT_TRUE(ApplyCharStyle(g, assets, kNormalStyle, 0, 3));
  EXPECT_EQ(g.CharValue(5, 0, 3), kBlackColour);
  // The first three units now have Normal and the rest still have Red Text, so the range has no
  // single style.
  EXPECT_EQ(g.CharValue(20, 0, 6), kMixedStyle);
}

TEST(TextAssets, IdsAreNeverReusedAndDefaultsExist) {
  TextAssets a;
  EXPECT_EQ(a.FindParaStyle(kNormalStyle)->name, "Normal");
  EXPECT_EQ(a.FindCharStyle(kNormalStyle)->name, "Normal");
  EXPECT_EQ(a.FindHJ(kStandardHJ)->name, "Standard");
  EXPECT_EQ(a.FindColour(kBlackColour)->name, "Black");
  EXPECT_FALSE(a.FindColour(5)->editable);
  const int32_t one = a.AddCharStyle({0, "One", {}});
  // Removes the newest style directly from the list, so an id taken from the list's size or its
  // last entry would come out the same again.
  a.char_styles.pop_back();
  EXPECT_GT(a.AddCharStyle({0, "Two", {}}), one);
  EXPECT_EQ(a.TabSetOf({}), kNoTabSet);
  const int16_t t = a.TabSetOf({{1, IntToFixed(10)}});
  // Equal tab lists share one set, so asking again gives the same id, while a list that differs in
  // any field shown here gets another.
  EXPECT_EQ(a.TabSetOf({{1, IntToFixed(10)}}), t);
  EXPECT_NE(a.TabSetOf({{2, IntToFixed(10)}}), t);
}

}  // namespace
}  // namespace host::model
