// Formatting and state commands: a range's attributes as the text calls answer them, the project's text assets,
// the undo stack, the host's live objects and the current selection.
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#include "host/groups/undo_records.h"
#include "host/model/text_assets.h"
#include "host/model/text_utf.h"
#include "host/shell/shell.h"
#include "platform/carbon/Fonts.h"

namespace host {

namespace {

// The marker for a range whose values differ, compared by hand where a value is computed from two
// attributes. The printers below otherwise use the marker that each attribute's own description
// gives.
constexpr int32_t kMixed = static_cast<int32_t>(0x80000000u);

// Reads a whole, non-negative offset that fits int32_t. std::stol throws when there is no number
// or it is too large for long, and the catch turns both into false; *out is then untouched.
bool ParseOffset(const std::string& word, int32_t* out) {
  try {
    std::size_t used = 0;
    const long v = std::stol(word, &used);
    // The count of characters used refuses trailing text: "12x" uses 2 of 3. The upper bound
    // matters where long is wider than 32 bits.
    if (used != word.size() || v < 0 || v > 0x7FFFFFFF) return false;
    *out = static_cast<int32_t>(v);
    return true;
  } catch (...) {
    return false;
  }
}

// Shows a ratio as a percentage with at most two decimals: one third becomes 3333.3, rounds to
// 3333 and prints as 33.33%, and 0.5 prints as 50%.
std::string Percent(Fixed v) {
  std::ostringstream s;
  s << std::round(FixedToFloat64(v) * 10000) / 100 << "%";
  return s.str();
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// An id that finds no font is printed as a bare number, so the missing quotes tell it from a name.
// Colours and styles below follow the same rule.
std::string FontName(int32_t id) {
  const platform::carbon::FontFamily* f = platform::carbon::FindFontFamily(static_cast<int16_t>(id));
  return f != nullptr ? Quoted(f->name) : std::to_string(id);
}

std::string ColourName(const model::TextAssets& a, int32_t id) {
  const model::Colour* c = a.FindColour(static_cast<int16_t>(id));
  return c != nullptr ? Quoted(c->name) : std::to_string(id);
}

// The "no style" id is tested before the name, since it stands for the absence of a style. A null
// name means that the lookup found nothing, and the id is printed instead.
std::string StyleName(int32_t id, const std::string* name) {
  if (id == model::kNoStyle) return "\"No Style\"";
  return name != nullptr ? Quoted(*name) : std::to_string(id);
}

std::string CharStyleName(const model::TextAssets& a, int32_t id) {
  const model::CharStyle* s = a.FindCharStyle(id);
  return StyleName(id, s != nullptr ? &s->name : nullptr);
}

std::string ParaStyleName(const model::TextAssets& a, int32_t id) {
  const model::ParaStyle* s = a.FindParaStyle(id);
  return StyleName(id, s != nullptr ? &s->name : nullptr);
}

std::string Tabs(const std::vector<model::TabStop>& stops) {
  static const char* const kKinds[] = {"left", "centre", "right", "align"};
  std::string out;
  for (const model::TabStop& t : stops) {
    // The kind is clamped to 0..3 so that it cannot index outside the four names: a kind of 7
    // prints as "align" and a negative one as "left". The comma goes before every stop but the
    // first.
    out += std::string(out.empty() ? "" : ",") + kKinds[std::min<int>(std::max<int>(t.kind, 0), 3)] + "@" +
           FormatPoints(t.position);
  }
  return out.empty() ? "none" : out;
}

// The character attributes, each as one range read answers it.
void PrintCharacters(std::ostream& out, const model::TextFormat& f, const model::TextAssets& a, int32_t s, int32_t e) {
  // Reads one attribute over the range and formats it with the given function, unless it equals
  // that attribute's marker for mixed values, which must not reach the formatter.
  auto value = [&](int n, auto show) {
    const int32_t v = f.CharValue(n, s, e);
    return v == model::CharAttrInfo(n)->mixed ? std::string("mixed") : show(v);
  };
  const int32_t size = f.CharValue(3, s, e);
  // Size and shift are also read raw because the baseline shift is stored as a fraction of the
  // size with its sign turned: -0.25 at 12 points prints as 3. If either is mixed there is no
  // single product, so the result is "mixed".
  const int32_t shift = f.CharValue(10, s, e);
  uint8_t block[model::kCharBlockSize];
  f.CharBlock(s, e, block);
  // The scale's direction comes from a bit of the character block and not from an attribute of its
  // own, so it is printed only when the scale itself is not mixed.
  const bool vertical = (block[14] & 1) != 0;
  out << "characters " << s << "-" << e << ": font " << value(1, FontName) << " size "
      << value(3, [](int32_t v) { return FormatPoints(v); }) << " scale "
      << value(4, [&](int32_t v) { return Percent(v) + (vertical ? " vertical" : " horizontal"); }) << " colour "
      << value(5, [&](int32_t v) { return ColourName(a, v); }) << " shade " << value(7, Percent) << " baseline-shift "
      << (shift == kMixed || size == kMixed ? std::string("mixed") : FormatPoints(FixNeg(FixMul(shift, size))))
      << " style " << value(20, [&](int32_t v) { return CharStyleName(a, v); })
      << " hidden " << (f.chars.length() == 0 ? "no" : [&] {
           // Both flags are needed to tell three cases apart: a hidden run followed by a shown one
           // leaves any true and all false, which is "mixed". An empty story is answered before
           // this, because with no run to visit all would stay true.
           bool any = false, all = true;
           // An empty range is widened to one character, so that an insertion point is judged by
           // the character after it.
           f.chars.ForEach(s, std::max(e, s + 1), [&](int32_t, int32_t, const model::CharAttrs& c) {
             any = any || c.hidden;
             all = all && c.hidden;
           });
           return all ? "yes" : any ? "mixed" : "no";
         }())
      << "\n";
}

void PrintParagraphs(std::ostream& out, const model::Story& story, const model::TextAssets& a, int32_t s, int32_t e) {
  const model::TextFormat& f = story.format;
  auto value = [&](int n, auto show) {
    // Paragraph attributes are read with the story's text as well as its format, unlike the
    // character attributes above.
    const int32_t v = f.ParaValue(story.text, n, s, e);
    return v == model::ParaAttrInfo(n)->mixed ? std::string("mixed") : show(v);
  };
  auto points = [](int32_t v) { return FormatPoints(v); };
  out << "paragraphs " << s << "-" << e << ": style " << value(55, [&](int32_t v) { return ParaStyleName(a, v); })
      << " left " << value(26, points) << " first " << value(27, points) << " right " << value(28, points)
      << " space-before " << value(30, points) << " space-after " << value(31, points) << " hj "
      << value(24, [&](int32_t v) {
           const model::HJSet* h = a.FindHJ(static_cast<int16_t>(v));
           return h != nullptr ? Quoted(h->name) : std::to_string(v);
         })
      << " tabs " << value(54, [&](int32_t v) {
           // A tab set that is not found prints as "none", the same as a set without stops; no id
           // is shown here.
           const model::TabSet* t = a.FindTabSet(static_cast<int16_t>(v));
           return t != nullptr ? Tabs(t->stops) : std::string("none");
         })
      << "\n";
}

// Drop caps, keep lines together, the two options and the rules above and below, which `attrs` leaves out.
void PrintParagraphFormat(std::ostream& out, const model::Story& story, const model::TextAssets& a, int32_t s,
                          int32_t e) {
  const model::TextFormat& f = story.format;
  // Three layers: the value as stored, whether it is the attribute's mixed marker, and the text to
  // print. The raw form is also needed below, where one attribute decides how another is shown.
  auto raw = [&](int n) { return f.ParaValue(story.text, n, s, e); };
  auto mixed = [&](int n) { return raw(n) == model::ParaAttrInfo(n)->mixed; };
  auto value = [&](int n, auto show) { return mixed(n) ? std::string("mixed") : show(raw(n)); };
  auto onOff = [](int32_t v) { return std::string(v != 0 ? "on" : "off"); };
  auto number = [](int32_t v) { return std::to_string(v); };
  auto points = [](int32_t v) { return FormatPoints(v); };
  out << "paragraph-format " << s << "-" << e << ": options " << value(1, onOff) << " " << value(2, onOff)
      << " drop-caps " << value(20, number) << " characters " << value(19, number) << " lines keep-lines "
      << value(4, onOff) << " " << value(5, [](int32_t v) { return std::string(v != 0 ? "all" : "start-end"); })
      << " " << value(21, number) << " " << value(22, number) << "\n";
  for (int below = 0; below <= 1; ++below) {
    // The attributes of the two rules are numbered in two ways. Three come in neighbouring pairs,
    // 6/7, 8/9 and 10/11, so adding below picks the rule. The other seven form blocks, 32 to 38
    // for the rule above and 39 to 45 for the one below, hence the step of 7: the offset is 38 or
    // 45.
    const int d = below * 7;
    // Tells whether the rule's offset is a percentage or a distance in points. When this is itself
    // mixed the offset has no single unit, so it prints as "mixed" even if the stored number is
    // the same throughout.
    const bool percent = !mixed(10 + below) && raw(10 + below) != 0;
    out << "rule " << (below != 0 ? "below" : "above") << " " << value(6 + below, onOff) << " length "
        << value(8 + below, number) << " from-left " << value(36 + d, points) << " from-right "
        << value(37 + d, points) << " offset "
        << (mixed(10 + below) ? std::string("mixed") : value(38 + d, [&](int32_t v) {
              return percent ? Percent(v) : FormatPoints(v);
            }))
        << " width " << value(32 + d, points) << " style " << value(33 + d, number) << " colour "
        << value(34 + d, [&](int32_t v) { return ColourName(a, v); })
        << " shade " << value(35 + d, Percent) << "\n";
  }
}

// The assets belong to the project of the current layout, not to the layout. Null when no layout
// is open or its project is not found. The pointer leads into the model, so it is for use within
// one command.
const model::TextAssets* CurrentAssets(Shell& shell) {
  const model::Model& m = shell.app().model();
  const model::Layout* layout = m.CurrentLayout();
  const model::Project* p = layout != nullptr ? m.FindProject(layout->project) : nullptr;
  return p != nullptr ? &p->assets : nullptr;
}

// Borrowed pointers into the model and a range in characters. Once ReadStoryRange has answered
// true, both pointers are set and 0 <= start <= end <= the story's length.
struct StoryRange {
  const model::Story* story = nullptr;
  const model::TextAssets* assets = nullptr;
  int32_t start = 0, end = 0;
};

// The text item and the range within its story that a command's three words name; false after the shell's error.
bool ReadStoryRange(Shell& shell, const std::string& command, const std::vector<std::string>& a, StoryRange* r) {
  if (a.size() != 3) return shell.fail("usage: " + command + " ID-or-NAME START END");
  const model::BoxId id = shell.resolveItem(a[0]);
  // An item without text has no story, so it gets the same message as an unknown name. This must
  // be settled before the range is checked, which needs the story's length.
  r->story = id != model::kNoBox ? shell.app().model().StoryOf(id) : nullptr;
  r->assets = CurrentAssets(shell);
  if (r->story == nullptr || r->assets == nullptr) {
    return shell.fail("no text item \"" + a[0] + "\" in the current layout");
  }
  // The end may equal the length and the start may equal the end: in a story of 10 characters "10
  // 10" passes and "5 11" does not. On failure the range may be partly filled, so callers must not
  // use it.
  if (!ParseOffset(a[1], &r->start) || !ParseOffset(a[2], &r->end) || r->end < r->start ||
      r->end > r->story->length()) {
    return shell.fail("the range must lie within the story's " + std::to_string(r->story->length()) + " characters");
  }
  return true;
}

// Prints one set of attributes, where nothing can be mixed, in the wording of "attrs". It ends no
// line, because the callers go on writing after it.
void PrintAttrs(std::ostream& out, const model::CharAttrs& c, const model::TextAssets& a) {
  out << "font " << FontName(c.font) << " size " << FormatPoints(c.size) << " scale " << Percent(c.scale)
      << (c.vertical() ? " vertical" : " horizontal") << " colour " << ColourName(a, c.colour) << " shade "
      << Percent(c.shade) << " baseline-shift " << FormatPoints(FixNeg(FixMul(c.shift, c.size)));
}

}  // namespace

// The handlers hold the shell by reference and look up the layout and its assets each time they
// run, so the shell must outlive them and a change of layout needs no new registration.
void RegisterFormatCommands(Shell& shell) {
  shell.addCommand("attrs", "attrs ID-or-NAME START END", [&shell](const std::vector<std::string>& a) {
    StoryRange r;
    if (!ReadStoryRange(shell, "attrs", a, &r)) return false;
    PrintCharacters(shell.out(), r.story->format, *r.assets, r.start, r.end);
    PrintParagraphs(shell.out(), *r.story, *r.assets, r.start, r.end);
    return true;
  });
  shell.addCommand("para-format", "para-format ID-or-NAME START END", [&shell](const std::vector<std::string>& a) {
    StoryRange r;
    if (!ReadStoryRange(shell, "para-format", a, &r)) return false;
    PrintParagraphFormat(shell.out(), *r.story, *r.assets, r.start, r.end);
    return true;
  });
  shell.addCommand("assets", "assets", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: assets");
    const model::TextAssets* as = CurrentAssets(shell);
    if (as == nullptr) return shell.fail("no layout is open");
    std::ostream& out = shell.out();
    for (const model::Colour& c : as->colours) {
      out << "colour " << c.id << " " << Quoted(c.name) << " " << c.space.Text();
      // The components are written as the stored 16-bit numbers, without scaling, and as many as
      // the colour has.
      for (uint16_t v : c.components) out << " " << v;
      out << (c.editable ? "" : " fixed") << "\n";
    }
    for (const model::HJSet& h : as->hjs) out << "hj " << h.id << " " << Quoted(h.name) << "\n";
    for (const model::TabSet& t : as->tab_sets) out << "tab-set " << t.id << " " << Tabs(t.stops) << "\n";
    for (const model::CharStyle& s : as->char_styles) {
      out << "char-style " << s.id << " " << Quoted(s.name) << ": ";
      PrintAttrs(out, s.attrs, *as);
      out << "\n";
    }
    for (const model::ParaStyle& s : as->para_styles) {
      out << "para-style " << s.id << " " << Quoted(s.name) << ": characters ";
      // A paragraph style either carries its own character attributes, printed in full in
      // brackets, or refers to a character style by id, which is printed by name.
      if (s.char_style == model::kOwnCharacterPart) {
        out << "own (";
        PrintAttrs(out, s.own, *as);
        out << ")";
      } else {
        out << CharStyleName(*as, s.char_style);
      }
      const model::HJSet* h = as->FindHJ(s.para.hj);
      out << " left " << FormatPoints(s.para.left) << " first " << FormatPoints(s.para.first) << " right "
          << FormatPoints(s.para.right) << " space-before " << FormatPoints(s.para.space_before) << " space-after "
          << FormatPoints(s.para.space_after) << " hj " << (h != nullptr ? Quoted(h->name) : std::to_string(s.para.hj))
          << " tabs " << Tabs(s.tabs) << "\n";
    }
    // Dashes are listed by their position, from 0, where the other assets show an id.
    for (std::size_t i = 0; i < as->dashes.size(); ++i) out << "dash " << i << " " << Quoted(as->dashes[i].name) << "\n";
    return true;
  });
  shell.addCommand("undo-steps", "undo-steps", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: undo-steps");
    // Each step is a list of record kinds, so one step can print several words. Steps are numbered
    // from 1 in the order they are answered.
    const auto steps = UndoStepKinds(shell.app().model());
    shell.out() << "undo steps " << steps.size() << "\n";
    for (std::size_t i = 0; i < steps.size(); ++i) {
      shell.out() << "step " << i + 1 << ":";
      for (const std::string& k : steps[i]) shell.out() << " " << k;
      shell.out() << "\n";
    }
    return true;
  });
  shell.addCommand("live-objects", "live-objects", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: live-objects");
    const HostApp& app = shell.app();
    // The counts are fetched by category name, so each string must match one the application
    // counts under; the printed labels are worded separately.
    shell.out() << "box copies " << app.liveObjects("box") << " strings " << app.liveObjects("string")
                << " handles " << app.liveObjects("handle") << " tab handles " << app.liveObjects("tab handle")
                << " file references " << app.liveObjects("file ref") << " asset sets "
                << app.liveObjects("asset set") << " display lists " << app.liveObjects("display list") << "\n";
    return true;
  });
  shell.addCommand("selected", "selected", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: selected");
    const model::Model& m = shell.app().model();
    const model::BoxId id = m.CurrentItem(m.current_layout());
    const model::Item* item = m.FindItem(id);
    // Having nothing selected is an answer and not an error, so the command still succeeds.
    if (item == nullptr) {
      shell.out() << "selected nothing\n";
      return true;
    }
    shell.out() << "selected " << id << " " << Quoted(item->name);
    // The text range is added only for an item that has a story; other items end with their name.
    if (const model::Story* story = m.StoryOf(id)) {
      shell.out() << " text " << story->sel_start << "-" << story->sel_end << " of " << story->length();
    }
    shell.out() << "\n";
    return true;
  });
}

}  // namespace host
