/*
 * Turns parsed JSON into colours, H&J sets, style sheets and story formatting, and applies that
 * formatting to a story. The small readers at the top check one value each and throw a TextFault
 * with the JSON path at the first fault, so the code after a check can rely on it. ReadTextAssets
 * fills the assets first, because ReadStoryFormat looks names up in them and stores the ids it
 * finds. ReadStoryFormat only builds a description, checked against the text it is given;
 * ApplyStoryFormat then writes it to a story, which must hold that same text.
 */
#include "host/io/layout_text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "host/model/text_utf.h"
#include "platform/carbon/Fonts.h"

namespace host::io {

namespace {

using json = nlohmann::json;

// Because this never returns, callers go on to use a pointer or field straight after testing it,
// with no else branch.
[[noreturn]] void Fail(const std::string& where, std::string what) { throw TextFault{where, std::move(what)}; }

// An empty path stands for the root, so no leading dot appears. With Index, "text" and "colours"
// at entry 2 give "text.colours[2]".
std::string Key(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// An object whose fields are each known; an unknown one is a fault.
void OnlyFields(const json& j, const std::string& path, const std::set<std::string>& known, const char* what) {
  // This test has to come first: the key iteration below and the callers' later field lookups work
  // only on an object.
  if (!j.is_object()) Fail(path, std::string("expected ") + what + " (an object)");
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!known.contains(it.key())) Fail(Key(path, it.key()), std::string("unknown field for ") + what);
  }
}

// Both bounds are inclusive, and whole numbers and fractions are both accepted.
double Number(const json& j, const std::string& path, double min, double max) {
  if (!j.is_number()) Fail(path, "expected a number");
  const double d = j.get<double>();
  // NaN compares false with both bounds, so it needs the separate finite test.
  if (!std::isfinite(d) || d < min || d > max) {
    Fail(path, "expected a number from " + std::to_string(min) + " to " + std::to_string(max));
  }
  return d;
}

std::string Name(const json& j, const std::string& path) {
  if (!j.is_string() || j.get<std::string>().empty()) Fail(path, "expected a name");
  const std::string s = j.get<std::string>();
  // The conversion gives no value for malformed input, so it is tested here before the next line
  // reads its size.
  if (!model::Utf8ToUtf16(s)) Fail(path, "the name is not valid UTF-8");
  // The limit counts UTF-16 units, not bytes: 255 accented letters of two bytes each still fit,
  // while a character outside the basic plane counts as two.
  if (model::Utf8ToUtf16(s)->size() > 255) Fail(path, "a name holds at most 255 characters");
  return s;
}

bool Flag(const json& j, const std::string& path) {
  if (!j.is_boolean()) Fail(path, "expected true or false");
  return j.get<bool>();
}

// The bounds are in percent and are checked before the division; the result is a fraction, so 25
// becomes 0.25 and 400 becomes 4.0.
Fixed Percent(const json& j, const std::string& path, double min, double max) {
  return Float64ToFixed(Number(j, path, min, max) / 100.0);
}

// Returns the stops in strictly rising order of position; an empty array is valid and gives an
// empty list. A stop without "kind" keeps the default of TabStop.
std::vector<model::TabStop> Tabs(const json& j, const std::string& path) {
  if (!j.is_array()) Fail(path, "expected an array of tab stops");
  std::vector<model::TabStop> stops;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string p = Index(path, i);
    OnlyFields(j[i], p, {"kind", "position"}, "a tab stop");
    model::TabStop t;
    if (j[i].contains("kind")) {
      static const std::map<std::string, int16_t> kKinds{{"left", 0}, {"centre", 1}, {"right", 2}, {"align", 3}};
      const json& k = j[i]["kind"];
      if (!k.is_string() || !kKinds.contains(k.get<std::string>())) {
        Fail(Key(p, "kind"), "expected left, centre, right or align");
      }
      t.kind = kKinds.at(k.get<std::string>());
    }
    // Looking up a missing key in a const JSON object is undefined in this library, so required
    // fields are tested with contains before they are read.
    if (!j[i].contains("position")) Fail(p, "missing required field \"position\"");
    t.position = Float64ToFixed(Number(j[i]["position"], Key(p, "position"), 0, 4032));
    // The comparison uses the converted values, so two positions that differ in the file but round
    // to the same Fixed are refused as well, as are plain duplicates such as 72 and 72.
    if (!stops.empty() && t.position <= stops.back().position) Fail(p, "tab stops go from left to right");
    stops.push_back(t);
  }
  if (stops.size() > 64) Fail(path, "a tab set holds at most 64 stops");
  return stops;
}

// The widest set of character fields. Runs add "length" to a copy of it, and style sheets remove
// "char_style" and "hidden" from theirs.
const std::set<std::string> kCharFields{"font", "size", "scale", "vertical", "colour", "shade", "baseline_shift",
                                        "char_style", "hidden"};

// Character attributes: from the named character style sheet (or `base`), then the fields given.
model::CharAttrs CharFields(const json& j, const std::string& path, const model::TextAssets& assets,
                            model::CharAttrs a, bool allow_style) {
  // The style sheet replaces the whole of the base, so it must be applied before the single
  // fields, which then override it.
  if (allow_style && j.contains("char_style")) {
    const std::string name = Name(j["char_style"], Key(path, "char_style"));
    const model::CharStyle* s = assets.FindCharStyle(name);
    if (s == nullptr) Fail(Key(path, "char_style"), "no character style sheet \"" + name + "\"");
    // Style sheets cannot set "hidden", so the value from the base is carried across the
    // replacement.
    const bool hidden = a.hidden;
    a = s->attrs;
    a.hidden = hidden;
  }
  if (j.contains("font")) {
    const std::string name = Name(j["font"], Key(path, "font"));
    const platform::carbon::FontFamily* f = platform::carbon::FindFontFamily(name);
    if (f == nullptr) Fail(Key(path, "font"), "no font family \"" + name + "\"");
    a.font = f->id;
  }
  if (j.contains("size")) a.size = Float64ToFixed(Number(j["size"], Key(path, "size"), 2, 720));
  if (j.contains("scale")) a.scale = Percent(j["scale"], Key(path, "scale"), 25, 400);
  if (j.contains("vertical")) {
    // Only the lowest bit changes; the others keep what the base or style sheet gave them. Flags
    // of 6 become 7 for true and stay 6 for false.
    a.flags_a = static_cast<uint16_t>((a.flags_a & ~1u) | (Flag(j["vertical"], Key(path, "vertical")) ? 1u : 0u));
  }
  if (j.contains("colour")) {
    const std::string name = Name(j["colour"], Key(path, "colour"));
    const model::Colour* c = assets.FindColour(name);
    if (c == nullptr) Fail(Key(path, "colour"), "no colour \"" + name + "\"");
    a.colour = c->id;
  }
  if (j.contains("shade")) a.shade = Percent(j["shade"], Key(path, "shade"), 0, 100);
  if (j.contains("baseline_shift")) {
    // Kept as a fraction of the size with the sign reversed.
    const double points = Number(j["baseline_shift"], Key(path, "baseline_shift"), -720, 720);
    // The divisor is the size in force after the style sheet and "size" were applied, so this step
    // must stay below both. At size 12, a shift of 3 points is stored as -0.25. A run that takes
    // this fraction from a style sheet and sets only size 24 is thereby shifted 6 points.
    a.shift = Float64ToFixed(-points / FixedToFloat64(a.size));
  }
  if (j.contains("hidden")) a.hidden = Flag(j["hidden"], Key(path, "hidden"));
  return a;
}

const std::set<std::string> kParaFields{"style", "left", "first", "right", "space_before", "space_after", "hj",
                                        "tabs"};

// Takes the assets by pointer because "tabs" is turned into a tab set through them. Fields not
// given keep the value from the style sheet, or from the passed attributes when there is none.
model::ParaAttrs ParaFields(const json& j, const std::string& path, model::TextAssets* assets, model::ParaAttrs p,
                            bool allow_style) {
  if (allow_style && j.contains("style")) {
    const std::string name = Name(j["style"], Key(path, "style"));
    const model::ParaStyle* s = assets->FindParaStyle(name);
    if (s == nullptr) Fail(Key(path, "style"), "no paragraph style sheet \"" + name + "\"");
    p = s->para;
  }
  auto points = [&](const char* key, Fixed* out, double min) {
    if (j.contains(key)) *out = Float64ToFixed(Number(j[key], Key(path, key), min, 4032));
  };
  points("left", &p.left, 0);
  // The first-line indent is the only one of these distances that may be negative.
  points("first", &p.first, -4032);
  points("right", &p.right, 0);
  points("space_before", &p.space_before, 0);
  points("space_after", &p.space_after, 0);
  if (j.contains("hj")) {
    const std::string name = Name(j["hj"], Key(path, "hj"));
    const model::HJSet* h = assets->FindHJ(name);
    if (h == nullptr) Fail(Key(path, "hj"), "no H&J set \"" + name + "\"");
    p.hj = h->id;
  }
  // An empty array still selects a tab set, the one for no stops, whereas leaving the field out
  // keeps the tab set already in place.
  if (j.contains("tabs")) p.tab_set = assets->TabSetOf(Tabs(j["tabs"], Key(path, "tabs")));
  return p;
}

// Hands back the same object, not a copy, so the result is valid only as long as the JSON it came
// from.
const json& Array(const json& j, const std::string& path) {
  if (!j.is_array()) Fail(path, "expected an array");
  return j;
}

}  // namespace

// The order of the sections matters: character style sheets look up colours, and paragraph style
// sheets look up colours, H&J sets and character style sheets. Names must be unique within their
// kind, counting entries that were in the assets before the call. Entries are added as they are
// read, so a fault leaves the earlier ones in place; a caller that needs all or nothing has to
// pass a working copy.
void ReadTextAssets(const json& j, const std::string& path, model::TextAssets* assets) {
  OnlyFields(j, path, {"colours", "hjs", "char_styles", "para_styles"}, "the text assets");
  if (j.contains("colours")) {
    const json& list = Array(j["colours"], Key(path, "colours"));
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string p = Index(Key(path, "colours"), i);
      OnlyFields(list[i], p, {"name", "rgb", "editable"}, "a colour");
      if (!list[i].contains("name") || !list[i].contains("rgb")) Fail(p, "a colour needs \"name\" and \"rgb\"");
      model::Colour c;
      c.name = Name(list[i]["name"], Key(p, "name"));
      if (assets->FindColour(c.name) != nullptr) Fail(Key(p, "name"), "another colour has this name");
      const json& rgb = list[i]["rgb"];
      if (!rgb.is_array() || rgb.size() != 3) Fail(Key(p, "rgb"), "expected 3 numbers from 0 to 255");
      c.space = FourCC("QRGB");
      for (std::size_t k = 0; k < 3; ++k) {
        // Multiplying by 257 spreads 0 to 255 over the full 16-bit range: 255 gives 65535 and 128
        // gives 32896. Fractions are allowed and the product is cut down, so 127.5 gives 32767.
        c.components[k] = static_cast<uint16_t>(Number(rgb[k], Index(Key(p, "rgb"), k), 0, 255) * 257);
      }
      if (list[i].contains("editable")) c.editable = Flag(list[i]["editable"], Key(p, "editable"));
      assets->AddColour(std::move(c));
    }
  }
  if (j.contains("hjs")) {
    const json& list = Array(j["hjs"], Key(path, "hjs"));
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string name = Name(list[i], Index(Key(path, "hjs"), i));
      if (assets->FindHJ(name) != nullptr) Fail(Index(Key(path, "hjs"), i), "another H&J set has this name");
      assets->AddHJ(name);
    }
  }
  if (j.contains("char_styles")) {
    const json& list = Array(j["char_styles"], Key(path, "char_styles"));
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string p = Index(Key(path, "char_styles"), i);
      OnlyFields(list[i], p, {"name", "attributes"}, "a character style sheet");
      if (!list[i].contains("name")) Fail(p, "missing required field \"name\"");
      model::CharStyle s;
      s.name = Name(list[i]["name"], Key(p, "name"));
      if (assets->FindCharStyle(s.name) != nullptr) Fail(Key(p, "name"), "another character style sheet has this name");
      if (list[i].contains("attributes")) {
        const std::string ap = Key(p, "attributes");
        std::set<std::string> fields = kCharFields;
        fields.erase("char_style");
        fields.erase("hidden");
        OnlyFields(list[i]["attributes"], ap, fields, "character attributes");
        // Style lookup is switched off, so one character style sheet cannot be based on another.
        s.attrs = CharFields(list[i]["attributes"], ap, *assets, s.attrs, false);
      }
      assets->AddCharStyle(std::move(s));
    }
  }
  if (j.contains("para_styles")) {
    const json& list = Array(j["para_styles"], Key(path, "para_styles"));
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string p = Index(Key(path, "para_styles"), i);
      OnlyFields(list[i], p, {"name", "char_style", "attributes", "paragraph", "tabs"}, "a paragraph style sheet");
      if (!list[i].contains("name")) Fail(p, "missing required field \"name\"");
      model::ParaStyle s;
      s.name = Name(list[i]["name"], Key(p, "name"));
      if (assets->FindParaStyle(s.name) != nullptr) Fail(Key(p, "name"), "another paragraph style sheet has this name");
      // Both would compete for the same member, s.char_style, which holds either the id of a sheet
      // or the mark for own attributes. With neither given it keeps its default.
      if (list[i].contains("char_style") && list[i].contains("attributes")) {
        Fail(p, "a paragraph style sheet names a character style sheet or has its own attributes, not both");
      }
      if (list[i].contains("char_style")) {
        const std::string name = Name(list[i]["char_style"], Key(p, "char_style"));
        const model::CharStyle* c = assets->FindCharStyle(name);
        if (c == nullptr) Fail(Key(p, "char_style"), "no character style sheet \"" + name + "\"");
        s.char_style = c->id;
      }
      if (list[i].contains("attributes")) {
        const std::string ap = Key(p, "attributes");
        std::set<std::string> fields = kCharFields;
        fields.erase("char_style");
        fields.erase("hidden");
        OnlyFields(list[i]["attributes"], ap, fields, "character attributes");
        s.char_style = model::kOwnCharacterPart;
        s.own = CharFields(list[i]["attributes"], ap, *assets, model::CharAttrs{}, false);
        // The sheet's own attributes stand alone and refer to no character style sheet.
        s.own.char_style = model::kNoStyle;
      }
      if (list[i].contains("paragraph")) {
        const std::string pp = Key(p, "paragraph");
        std::set<std::string> fields = kParaFields;
        // "style" is removed because sheets are not based on each other, and "tabs" because a
        // sheet lists its tabs beside "paragraph", where they are kept as a plain list of stops.
        fields.erase("style");
        fields.erase("tabs");
        OnlyFields(list[i]["paragraph"], pp, fields, "paragraph attributes");
        s.para = ParaFields(list[i]["paragraph"], pp, assets, s.para, false);
      }
      if (list[i].contains("tabs")) s.tabs = Tabs(list[i]["tabs"], Key(p, "tabs"));
      assets->AddParaStyle(std::move(s));
    }
  }
}

// A null pointer means the field was absent and leaves that part of the result empty. Lengths
// count UTF-16 units of the text. The assets can change here, since a paragraph may bring its own
// tabs.
StoryFormatDesc ReadStoryFormat(const json* runs, const json* paragraphs, const std::string& path,
                                model::TextAssets* assets, const std::u16string& text) {
  StoryFormatDesc desc;
  const auto length = static_cast<int64_t>(text.size());
  if (runs != nullptr) {
    const json& list = Array(*runs, Key(path, "runs"));
    int64_t covered = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string p = Index(Key(path, "runs"), i);
      std::set<std::string> fields = kCharFields;
      fields.insert("length");
      OnlyFields(list[i], p, fields, "a run");
      if (!list[i].contains("length")) Fail(p, "missing required field \"length\"");
      const json& l = list[i]["length"];
      // A number written as 3.0 is refused too, because the parser holds it as floating point.
      if (!l.is_number_integer() || l.get<int64_t>() < 1) Fail(Key(p, "length"), "expected a whole number from 1");
      covered += l.get<int64_t>();
      // Runs may stop short of the end but not pass it: for a text of 10, lengths 4 and 6 fit,
      // while 4 and 7 reach 11 and fail at the second run. The test comes before the length is
      // narrowed to 32 bits below.
      if (covered > length) Fail(Key(p, "length"), "the runs reach past the end of the text");
      // Each run starts from default attributes, so nothing carries over from the run before it.
      desc.runs.emplace_back(static_cast<int32_t>(l.get<int64_t>()),
                             CharFields(list[i], p, *assets, model::CharAttrs{}, true));
    }
  }
  if (paragraphs != nullptr) {
    const json& list = Array(*paragraphs, Key(path, "paragraphs"));
    // Returns separate paragraphs, so there is one more paragraph than returns: an empty text has
    // one, and a text ending in a return has an empty last one. Fewer entries than paragraphs are
    // accepted, and they match from the front.
    const auto count = static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\r')) + 1;
    if (list.size() > count) {
      Fail(Key(path, "paragraphs"), "the text has " + std::to_string(count) + " paragraphs");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string p = Index(Key(path, "paragraphs"), i);
      OnlyFields(list[i], p, kParaFields, "a paragraph");
      desc.paragraphs.push_back(ParaFields(list[i], p, assets, model::ParaAttrs{}, true));
    }
  }
  return desc;
}

void ApplyStoryFormat(const StoryFormatDesc& desc, model::Story& story) {
  int32_t at = 0;
  for (const auto& [length, attrs] : desc.runs) {
    // Ranges are half open and follow one another: lengths 4 and 6 set 0 to 4, then 4 to 10. Text
    // after the last run is left as it was.
    story.format.chars.Set(at, at + length, attrs);
    at += length;
  }
  int32_t start = 0;
  for (const model::ParaAttrs& p : desc.paragraphs) {
    // The test on the length lets an empty story through, since its single paragraph also starts
    // at the end of the text.
    if (start >= story.length() && story.length() > 0) break;  // the empty paragraph after a last return
    int32_t from = 0, to = 0;
    model::TextFormat::ParagraphSpan(story.text, start, start, &from, &to);
    story.format.paras.Set(from, to, p);
    // In an empty story there are no characters to carry the attributes, so they are set for a
    // length of 0 instead.
    if (story.length() == 0) story.format.paras.Reset(0, p);
    start = to;
  }
  // Counted once per call, even when the description is empty.
  ++story.revision;
}

}  // namespace host::io
