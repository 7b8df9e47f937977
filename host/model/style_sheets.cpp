/*
 * Lays a paragraph or character style sheet over a stretch of formatted text. Both entry points
 * look the new sheet up first and return false before changing anything, then hand Restyle the old
 * sheet's values and the new ones. For paragraphs the range is widened to whole paragraphs, and
 * their own attributes are set after the loop, which still reads each one's old style sheet from
 * them.
 */
#include "host/model/style_sheets.h"

#include <optional>

namespace host::model {

namespace {

// Gives `a` the values of `to` wherever it still holds the values of `from` (everywhere without `from`).
void Restyle(CharAttrs& a, const std::optional<CharAttrs>& from, const CharAttrs& to) {
  // If the old sheet says size 12 and the new one 14, text at 12 becomes 14 and text set to 18
  // keeps its 18.
  for (int n : CharAttrNumbers()) {
    if (!from || CharAttrValue(a, n) == CharAttrValue(*from, n)) PutCharAttr(a, n, CharAttrValue(to, n));
  }
  if (!from || a.vertical() == from->vertical()) {
    // Bit 0 alone comes from `to`: flags of 6 with a `to` of 1 become 7.
    a.flags_a = static_cast<uint16_t>((a.flags_a & ~1u) | (to.flags_a & 1u));
  }
}

}  // namespace

bool ApplyParaStyle(TextFormat& f, const std::u16string& text, TextAssets& assets, int32_t id, int32_t start,
                    int32_t end) {
  const ParaStyle* style = id == kNoStyle ? nullptr : assets.FindParaStyle(id);
  if (id != kNoStyle && style == nullptr) return false;
  int32_t from = 0, to = 0;
  TextFormat::ParagraphSpan(text, start, end, &from, &to);
  if (style == nullptr) {
    f.paras.Update(from, to, [](ParaAttrs& p) { p.para_style = kNoStyle; });
    return true;
  }
  ParaAttrs para = style->para;
  para.para_style = id;
  para.tab_set = assets.TabSetOf(style->tabs);
  const CharAttrs part = assets.CharPartOf(*style);
  // Paragraph by paragraph, since each may have had another style sheet.
  for (int32_t p = from; p < to || (p == from && from == to);) {
    int32_t ps = 0, pe = 0;
    TextFormat::ParagraphSpan(text, p, p, &ps, &pe);
    const ParaStyle* old = assets.FindParaStyle(f.paras.At(ps).para_style);
    std::optional<CharAttrs> was;
    if (old != nullptr && old->id != kNoStyle) was = assets.CharPartOf(*old);
    f.chars.Update(ps, pe, [&](CharAttrs& a) { Restyle(a, was, part); });
    // An empty paragraph does not move `p` forward, so without this the loop would not end.
    if (pe <= p) break;
    p = pe;
  }
  f.paras.Set(from, to, para);
  return true;
}

bool ApplyCharStyle(TextFormat& f, const TextAssets& assets, int32_t id, int32_t start, int32_t end) {
  const CharStyle* style = id == kNoStyle ? nullptr : assets.FindCharStyle(id);
  if (id != kNoStyle && style == nullptr) return false;
  f.chars.Update(start, end, [&](CharAttrs& a) {
    if (style == nullptr) {
      a.char_style = kNoStyle;
      return;
    }
    const CharStyle* old = a.char_style == kNoStyle ? nullptr : assets.FindCharStyle(a.char_style);
    std::optional<CharAttrs> was;
    if (old != nullptr) was = old->attrs;
    Restyle(a, was, style->attrs);
    a.char_style = id;
  });
  return true;
}

}  // namespace host::model
