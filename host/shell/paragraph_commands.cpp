// The paragraph-format command: drop caps, keep lines together, the two paragraph options and the rules above and
// below of a story's range, as the host's paragraph reads answer them.
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#include "host/model/text_assets.h"
#include "host/shell/shell.h"

namespace host {

namespace {

// Accepts a whole decimal number from 0 to 0x7FFFFFFF and leaves *out untouched on failure.
bool ParseOffset(const std::string& word, int32_t* out) {
  try {
    std::size_t used = 0;
    const long v = std::stol(word, &used);
    // stol stops quietly at the first character it cannot use, so "12x" would read as 12 without
    // the length test.
    if (used != word.size() || v < 0 || v > 0x7FFFFFFF) return false;
    *out = static_cast<int32_t>(v);
    return true;
  } catch (...) {
    // stol throws for a word with no digits and for a number too large for a long; both count as a
    // bad offset.
    return false;
  }
}

// Rounds to hundredths of a percent: 0.125 becomes 1250, then 12.5, and prints as "12.5%".
std::string Percent(Fixed v) {
  std::ostringstream s;
  s << std::round(FixedToFloat64(v) * 10000) / 100 << "%";
  return s.str();
}

void PrintParagraphFormat(std::ostream& out, const model::Story& story, const model::TextAssets& a, int32_t s,
                          int32_t e) {
  const model::TextFormat& f = story.format;
  auto raw = [&](int n) { return f.ParaValue(story.text, n, s, e); };
  // Each attribute has its own marker for a range whose paragraphs differ, so the value is
  // compared with the marker of the same number.
  auto mixed = [&](int n) { return raw(n) == model::ParaAttrInfo(n)->mixed; };
  // The marker is tested before show runs, so it never prints as if it were a real number.
  auto value = [&](int n, auto show) { return mixed(n) ? std::string("mixed") : show(raw(n)); };
  auto onOff = [](int32_t v) { return std::string(v != 0 ? "on" : "off"); };
  auto number = [](int32_t v) { return std::to_string(v); };
  auto points = [](int32_t v) { return FormatPoints(v); };
  out << "paragraph-format " << s << "-" << e << ": options " << value(1, onOff) << " " << value(2, onOff)
      << " drop-caps " << value(20, number) << " characters " << value(19, number) << " lines keep-lines "
      << value(4, onOff) << " " << value(5, [](int32_t v) { return std::string(v != 0 ? "all" : "start-end"); })
      << " " << value(21, number) << " " << value(22, number) << "\n";
  for (int below = 0; below <= 1; ++below) {
    // Attributes 32 to 38 describe the rule above and 39 to 45 the rule below, hence the step of
    // 7: from-left is 36 above and 43 below. Attributes 6, 8 and 10 have their partner at the next
    // number.
    const int d = below * 7;
    // Attribute 10 or 11 decides whether the offset is a percentage or a length. When that choice
    // is itself mixed, the offset prints as "mixed", since one number could not be read in both
    // units.
    const bool percent = !mixed(10 + below) && raw(10 + below) != 0;
    out << "rule " << (below != 0 ? "below" : "above") << " " << value(6 + below, onOff) << " length "
        << value(8 + below, number) << " from-left " << value(36 + d, points) << " from-right "
        << value(37 + d, points) << " offset "
        << (mixed(10 + below) ? std::string("mixed") : value(38 + d, [&](int32_t v) {
              return percent ? Percent(v) : FormatPoints(v);
            }))
        << " width " << value(32 + d, points) << " style " << value(33 + d, number) << " colour "
        << value(34 + d,
                 [&](int32_t v) {
                   const model::Colour* c = a.FindColour(static_cast<int16_t>(v));
                   // A found colour prints its name in quotes, which keeps it apart from the bare
                   // number printed when the lookup finds none.
                   return c != nullptr ? "\"" + c->name + "\"" : std::to_string(v);
                 })
        << " shade " << value(35 + d, Percent) << "\n";
  }
}

}  // namespace

void RegisterParagraphCommands(Shell& shell) {
  shell.addCommand("para-format", "para-format ID-or-NAME START END", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 3) return shell.fail("usage: para-format ID-or-NAME START END");
    model::Model& m = shell.app().model();
    const model::BoxId id = shell.resolveItem(a[0]);
    const model::Story* story = id != model::kNoBox ? m.StoryOf(id) : nullptr;
    const model::Layout* layout = m.CurrentLayout();
    const model::Project* project = layout != nullptr ? m.FindProject(layout->project) : nullptr;
    if (story == nullptr || project == nullptr) {
      return shell.fail("no text item \"" + a[0] + "\" in the current layout");
    }
    int32_t start = 0, end = 0;
    // The tests run left to right, so the range is compared only after both words have parsed. An
    // empty range passes, and END may equal the story's length.
    if (!ParseOffset(a[1], &start) || !ParseOffset(a[2], &end) || end < start || end > story->length()) {
      return shell.fail("the range must lie within the story's " + std::to_string(story->length()) + " characters");
    }
    PrintParagraphFormat(shell.out(), *story, project->assets, start, end);
    return true;
  });
}

}  // namespace host
