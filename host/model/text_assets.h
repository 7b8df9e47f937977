// A project's text assets: colours, H&J sets, tab sets, paragraph and character style sheets, dashes and stripes.
// Ids are handed out in order and never reused, so an id a story or a style holds never names another asset.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/model/text_attributes.h"
#include "sdk/fourcc.h"

namespace host::model {

struct Colour {
  int16_t id = 0;
  std::string name;
  FourCC space;  // CMYK or QRGB
  std::array<uint16_t, 4> components{};
  bool editable = true;
};

struct HJSet {
  int16_t id = 0;
  std::string name;
};

struct TabSet {
  int16_t id = 0;
  std::vector<TabStop> stops;
};

struct CharStyle {
  int32_t id = 0;
  std::string name;
  CharAttrs attrs;
};

inline constexpr int32_t kOwnCharacterPart = -2;

struct ParaStyle {
  int32_t id = 0;
  std::string name;
  ParaAttrs para;
  int32_t char_style = kNormalStyle;  // kOwnCharacterPart: `own` holds its character attributes
  CharAttrs own;
  std::vector<TabStop> tabs;
};

struct Dash {
  std::string name;
};

class TextAssets {
 public:
  // "Normal" paragraph and character styles, the "Standard" H&J set, the nine default colours and the dashes.
  TextAssets();

  std::vector<Colour> colours;
  std::vector<HJSet> hjs;
  std::vector<TabSet> tab_sets;
  std::vector<ParaStyle> para_styles;
  std::vector<CharStyle> char_styles;
  std::vector<Dash> dashes;

  const Colour* FindColour(int16_t id) const;
  const Colour* FindColour(const std::string& name) const;
  const HJSet* FindHJ(int16_t id) const;
  const HJSet* FindHJ(const std::string& name) const;
  const TabSet* FindTabSet(int16_t id) const;
  ParaStyle* FindParaStyle(int32_t id);
  const ParaStyle* FindParaStyle(int32_t id) const;
  const ParaStyle* FindParaStyle(const std::string& name) const;
  CharStyle* FindCharStyle(int32_t id);
  const CharStyle* FindCharStyle(int32_t id) const;
  const CharStyle* FindCharStyle(const std::string& name) const;

  int16_t AddColour(Colour c);
  int16_t AddHJ(std::string name);
  // The tab set with these stops, added when no set holds them.
  int16_t TabSetOf(const std::vector<TabStop>& stops);
  int32_t AddParaStyle(ParaStyle s);
  int32_t AddCharStyle(CharStyle s);

  // The character attributes a paragraph style gives its text: its linked character style's, or its own.
  CharAttrs CharPartOf(const ParaStyle& s) const;

 private:
  int16_t next_colour_ = 0;
  int16_t next_hj_ = 0;
  int32_t next_para_style_ = kNormalStyle;
  int32_t next_char_style_ = kNormalStyle;
};

}  // namespace host::model
