/*
 * Keeps character and paragraph attributes as two sets of runs beside a story's text, and answers,
 * sets and shifts them as the text changes. Erase expects the text as it was before the deletion
 * and remembers the attributes at its start; an insertion at that same place uses them up. Reads
 * over a range give the attribute's mixed answer when values differ. Paragraph writes are first
 * widened to whole paragraphs by ParagraphSpan.
 */
#include "host/model/text_format.h"

#include <algorithm>
#include <cstring>

namespace host::model {

namespace {

constexpr char16_t kReturn = 13;

// Compares the one attribute, not whole runs: two runs of size 12 in different fonts still answer
// 12. If no run is visited the result is 0.
template <class T, class V>
int32_t RangeValue(const Runs<T>& runs, int32_t start, int32_t end, int32_t mixed, V value_of) {
  bool first = true;
  int32_t value = 0;
  bool varies = false;
  runs.ForEach(start, end, [&](int32_t, int32_t, const T& v) {
    const int32_t x = value_of(v);
    if (first) {
      value = x;
      first = false;
    } else if (x != value) {
      varies = true;
    }
  });
  return varies ? mixed : value;
}

// A paragraph range read covers at least one unit: a caret reads its paragraph.
void ParaReadSpan(int32_t length, int32_t* start, int32_t* end) {
  *start = std::clamp(*start, 0, std::max(length - 1, 0));
  *end = std::max(*end, *start + 1);
}

}  // namespace

void TextFormat::Reset(int32_t length) {
  chars.Reset(length, CharAttrs{});
  paras.Reset(length, ParaAttrs{});
  pending_.valid = false;
}

void TextFormat::Erase(const std::u16string& text, int32_t start, int32_t end) {
  const auto length = static_cast<int32_t>(text.size());
  start = std::clamp(start, 0, length);
  end = std::clamp(end, start, length);
  // Taken before the runs shrink, so that typing over a selection continues in the look of its
  // first unit. An empty erase marks it invalid, dropping what an earlier one left.
  pending_ = {start, chars.At(start), end > start};
  if (end == start) return;
  const bool joins = std::find(text.begin() + start, text.begin() + end, kReturn) != text.begin() + end;
  chars.Erase(start, end);
  paras.Erase(start, end);
  if (!joins || paras.length() == 0) return;
  // The paragraphs on both sides of a deleted return become one, with the attributes of the first.
  std::u16string after = text;
  after.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  int32_t from = 0, to = 0;
  // Joining needs the text after the deletion. Erasing the return in "ab", return, "cd" gives
  // "abcd" and the span 0 to 4, all of which takes the attributes at 0.
  ParagraphSpan(after, start, start, &from, &to);
  paras.Set(from, to, paras.At(from));
}

void TextFormat::Inserted(const std::u16string& text, int32_t at, int32_t n) {
  if (n <= 0) return;
  const bool reuse = pending_.valid && pending_.at == at;
  const CharAttrs attrs = reuse ? pending_.attrs : InsertionAttrs(at);
  pending_.valid = false;
  const int32_t before = chars.length();
  // New text joins the paragraph it is put in front of; at the very end there is no such unit, so
  // it follows the last one.
  const ParaAttrs para = paras.At(at < before ? at : at - 1);
  chars.Insert(at, n, attrs);
  paras.Insert(at, n, para);
  (void)text;
}

// A caret takes after the unit before it: at 5 it reads unit 4, and at 0 the first unit.
const CharAttrs& TextFormat::InsertionAttrs(int32_t at) const { return chars.At(at > 0 ? at - 1 : 0); }

int32_t TextFormat::CharValue(int n, int32_t start, int32_t end) const {
  const std::optional<AttrInfo> info = CharAttrInfo(n);
  if (!info) return 0;
  if (end <= start) return CharAttrValue(InsertionAttrs(start), n);
  return RangeValue(chars, start, end, info->mixed, [n](const CharAttrs& a) { return CharAttrValue(a, n); });
}

int32_t TextFormat::ParaValue(const std::u16string& text, int n, int32_t start, int32_t end) const {
  const std::optional<AttrInfo> info = ParaAttrInfo(n);
  if (!info) return 0;
  ParaReadSpan(static_cast<int32_t>(text.size()), &start, &end);
  if (paras.length() == 0) return ParaAttrValue(paras.At(0), n);
  return RangeValue(paras, start, end, info->mixed, [n](const ParaAttrs& p) { return ParaAttrValue(p, n); });
}

void TextFormat::CharBlock(int32_t start, int32_t end, uint8_t* block) const {
  CharAttrs a = end > start ? chars.At(start) : InsertionAttrs(start);
  // Saved because writing attribute 4 in the loop clears the vertical-scale bit.
  const uint16_t flags_a = a.flags_a;  // flag words keep the first unit's bits
  for (int n : CharAttrNumbers()) {
    if (n != 6 && n != 28) PutCharAttr(a, n, CharValue(n, start, end));
  }
  a.flags_a = flags_a;
  StoreCharBlock(a, block);
}

void TextFormat::ParaRecord(const std::u16string& text, int32_t start, int32_t end, uint8_t* record) const {
  int32_t s = start, e = end;
  ParaReadSpan(static_cast<int32_t>(text.size()), &s, &e);
  ParaAttrs p = paras.At(s);
  for (int n : ParaAttrNumbers()) {
    if (n <= 11) continue;  // flag bits keep the first paragraph's
    // Put is used instead of Set, since ParaAttrAccepts would refuse mixed answers such as -2 for
    // the tab set.
    PutParaAttr(p, n, ParaValue(text, n, start, end));
  }
  StoreParaRecord(p, record);
}

bool TextFormat::SetChar(int n, int32_t value, int32_t start, int32_t end) {
  if (!CharAttrAccepts(n, value)) return false;
  chars.Update(start, end, [&](CharAttrs& a) { PutCharAttr(a, n, value); });
  return true;
}

bool TextFormat::SetPara(const std::u16string& text, int n, int32_t value, int32_t start, int32_t end) {
  if (!ParaAttrAccepts(n, value)) return false;
  int32_t from = 0, to = 0;
  // Every unit of a touched paragraph is written, so a later read of any part of it gives the same
  // value.
  ParagraphSpan(text, start, end, &from, &to);
  paras.Update(from, to, [&](ParaAttrs& p) { PutParaAttr(p, n, value); });
  return true;
}

void TextFormat::ParagraphSpan(const std::u16string& text, int32_t start, int32_t end, int32_t* from, int32_t* to) {
  const auto length = static_cast<int32_t>(text.size());
  // A caret at the end is moved onto the last unit, and an empty range grows to one unit. Empty
  // text gives 0 to 0.
  start = std::clamp(start, 0, std::max(length - 1, 0));
  end = std::clamp(std::max(end, start + 1), 0, length);
  int32_t f = start;
  while (f > 0 && text[static_cast<std::size_t>(f - 1)] != kReturn) --f;
  int32_t t = end;
  // An end just past a return already closes its paragraph; scanning on would pull in the next
  // one. In "ab", return, "cd", the range 0 to 3 stays as it is, while 1 to 4 becomes 0 to 5.
  if (t <= 0 || text[static_cast<std::size_t>(t - 1)] != kReturn) {
    while (t < length && text[static_cast<std::size_t>(t)] != kReturn) ++t;
    // The closing return belongs to its paragraph.
    if (t < length) ++t;
  }
  *from = f;
  *to = t;
}

}  // namespace host::model
