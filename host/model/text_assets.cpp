/*
 * Fills and searches the vectors that hold a project's colours, H&J sets, tab sets, styles and
 * dashes. The Add methods overwrite whatever id comes in with the next one from a counter, while
 * TabSetOf hands back an existing set when the stops match. Lookups are linear scans that return a
 * pointer into the vector, or null. The constructor goes through the same Add methods, so the
 * order of its calls fixes the ids of the defaults.
 */
#include "host/model/text_assets.h"

#include <algorithm>

#include "sdk/fourcc.h"

namespace host::model {

namespace {

template <class V, class P>
auto FindIn(V& v, P pred) -> decltype(&v.front()) {
  // The first match wins, so of two assets with one name the earlier is found. The pointer aims
  // into the vector and dangles once a later add makes it reallocate.
  auto it = std::find_if(v.begin(), v.end(), pred);
  return it == v.end() ? nullptr : &*it;
}

}  // namespace

TextAssets::TextAssets() {
  constexpr FourCC kCMYK("CMYK");
  constexpr FourCC kRGB("QRGB");
  constexpr uint16_t F = 0xFFFF;
  // The zero ids are placeholders for AddColour. Position decides the real id: White gets 0, Black
  // 1, Blue 8. Black must stay second because kBlackColour is 1.
  const Colour defaults[] = {
      {0, "White", kCMYK, {0, 0, 0, 0}, true},       {0, "Black", kCMYK, {0, 0, 0, F}, true},
      {0, "Cyan", kCMYK, {F, 0, 0, 0}, true},        {0, "Magenta", kCMYK, {0, F, 0, 0}, true},
      {0, "Yellow", kCMYK, {0, 0, F, 0}, true},      {0, "Registration", kCMYK, {F, F, F, F}, false},
      {0, "Red", kRGB, {F, 0, 0, 0}, true},          {0, "Green", kRGB, {0, F, 0, 0}, true},
      {0, "Blue", kRGB, {0, 0, F, 0}, true},
  };
  for (const Colour& c : defaults) AddColour(c);
  AddHJ("Standard");
  // The first character style gets id 1, kNormalStyle, which is the link the paragraph style below
  // carries.
  AddCharStyle({0, "Normal", CharAttrs{}});
  AddParaStyle({0, "Normal", ParaAttrs{}, kNormalStyle, CharAttrs{}, {}});
  for (const char* d : {"Solid", "Dotted", "Dashed", "Double", "Thin-Thick"}) dashes.push_back({d});
}

const Colour* TextAssets::FindColour(int16_t id) const {
  return FindIn(colours, [&](const Colour& c) { return c.id == id; });
}
const Colour* TextAssets::FindColour(const std::string& name) const {
  return FindIn(colours, [&](const Colour& c) { return c.name == name; });
}
const HJSet* TextAssets::FindHJ(int16_t id) const {
  return FindIn(hjs, [&](const HJSet& h) { return h.id == id; });
}
const HJSet* TextAssets::FindHJ(const std::string& name) const {
  return FindIn(hjs, [&](const HJSet& h) { return h.name == name; });
}
const TabSet* TextAssets::FindTabSet(int16_t id) const {
  return FindIn(tab_sets, [&](const TabSet& t) { return t.id == id; });
}
ParaStyle* TextAssets::FindParaStyle(int32_t id) {
  return FindIn(para_styles, [&](const ParaStyle& s) { return s.id == id; });
}
const ParaStyle* TextAssets::FindParaStyle(int32_t id) const {
  return FindIn(para_styles, [&](const ParaStyle& s) { return s.id == id; });
}
const ParaStyle* TextAssets::FindParaStyle(const std::string& name) const {
  return FindIn(para_styles, [&](const ParaStyle& s) { return s.name == name; });
}
CharStyle* TextAssets::FindCharStyle(int32_t id) {
  return FindIn(char_styles, [&](const CharStyle& s) { return s.id == id; });
}
const CharStyle* TextAssets::FindCharStyle(int32_t id) const {
  return FindIn(char_styles, [&](const CharStyle& s) { return s.id == id; });
}
const CharStyle* TextAssets::FindCharStyle(const std::string& name) const {
  return FindIn(char_styles, [&](const CharStyle& s) { return s.name == name; });
}

int16_t TextAssets::AddColour(Colour c) {
  c.id = next_colour_++;
  colours.push_back(std::move(c));
  return colours.back().id;
}

int16_t TextAssets::AddHJ(std::string name) {
  hjs.push_back({next_hj_++, std::move(name)});
  return hjs.back().id;
}

int16_t TextAssets::TabSetOf(const std::vector<TabStop>& stops) {
  if (stops.empty()) return kNoTabSet;
  // Stops are compared in sequence, so the same stops in another order make a separate set.
  if (const TabSet* t = FindIn(tab_sets, [&](const TabSet& s) { return s.stops == stops; })) return t->id;
  tab_sets.push_back({static_cast<int16_t>(tab_sets.size()), stops});
  return tab_sets.back().id;
}

int32_t TextAssets::AddParaStyle(ParaStyle s) {
  s.id = next_para_style_++;
  s.para.para_style = s.id;
  // Derived from the style's stops, replacing any tab_set the caller filled in; it has to run
  // before s is moved from.
  s.para.tab_set = TabSetOf(s.tabs);
  para_styles.push_back(std::move(s));
  return para_styles.back().id;
}

int32_t TextAssets::AddCharStyle(CharStyle s) {
  s.id = next_char_style_++;
  s.attrs.char_style = s.id;
  char_styles.push_back(std::move(s));
  return char_styles.back().id;
}

CharAttrs TextAssets::CharPartOf(const ParaStyle& s) const {
  if (s.char_style != kOwnCharacterPart) {
    // A link that finds no style falls through to the style's own attributes.
    if (const CharStyle* c = FindCharStyle(s.char_style)) return c->attrs;
  }
  CharAttrs own = s.own;
  own.char_style = kNoStyle;
  return own;
}

}  // namespace host::model
