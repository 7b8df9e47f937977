// Text commands: a story's text, selection and composed lines, text selection, and undo.
#include <ostream>
#include <string>

#include "host/groups/current_story.h"
#include "host/groups/undo_records.h"
#include "host/model/text_utf.h"
#include "host/shell/shell.h"
#include "sdk/calls/text.h"

namespace host {

namespace {

// Returns, tabs and backslashes written as escapes, so the story prints on one line.
std::string Escaped(const std::u16string& text) {
  std::string out;
  // Going byte by byte is enough: the three escaped characters are ASCII, and no byte of a longer
  // UTF-8 sequence can equal one of them.
  for (char c : model::Utf16ToUtf8(text)) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\') {
      // Doubling the backslash keeps a story holding a backslash and an r distinct from one
      // holding a return.
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

// std::stol throws when there are no digits or the value overflows long; the catch turns both into
// false.
bool ParseOffset(const std::string& word, int32_t* out) {
  try {
    std::size_t used = 0;
    const long v = std::stol(word, &used);
    // The check on used refuses trailing characters, as in "12x". The upper bound matters where
    // long has 64 bits: it keeps the cast to int32_t exact.
    if (used != word.size() || v < 0 || v > 0x7FFFFFFF) return false;
    *out = static_cast<int32_t>(v);
    return true;
  } catch (...) {
    return false;
  }
}

const char* FitName(int32_t fit) {
  if (fit == losrec::kOverflow) return "overflow";
  if (fit == losrec::kRoomToSpare) return "spare";
  return "full";
}

}  // namespace

void RegisterTextCommands(Shell& shell) {
  shell.addCommand("text", "text ID-or-NAME", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1) return shell.fail("usage: text ID-or-NAME");
    const model::BoxId id = shell.resolveItem(a[0]);
    // An unresolved name and an item without a story both end as a null story, so one message
    // serves both.
    const model::Story* story = id != model::kNoBox ? shell.app().model().StoryOf(id) : nullptr;
    if (story == nullptr) return shell.fail("no text item \"" + a[0] + "\" in the current layout");
    const compose::BoxLines* lines = ComposedLinesOf(id);
    shell.out() << "text \"" << Escaped(story->text) << "\" selection " << story->sel_start << "-" << story->sel_end;
    // An item may have no composed lines; its text and selection are still printed, without the
    // line part.
    if (lines != nullptr) {
      shell.out() << " lines " << lines->lines.size() << " chars " << lines->first << "-" << lines->end << " "
                  << FitName(lines->fit);
    }
    if (const model::Item* item = shell.app().model().FindItem(id)) {
      shell.out() << " box " << FormatPoints(FixSub(item->bounds.right, item->bounds.left)) << " x "
                  << FormatPoints(FixSub(item->bounds.bottom, item->bounds.top));
    }
    shell.out() << "\n";
    return true;
  });
  shell.addCommand("text-select", "text-select ID-or-NAME START END", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 3) return shell.fail("usage: text-select ID-or-NAME START END");
    const model::BoxId id = shell.resolveItem(a[0]);
    model::Story* story = id != model::kNoBox ? shell.app().model().StoryOf(id) : nullptr;
    if (story == nullptr) return shell.fail("no text item \"" + a[0] + "\" in the current layout");
    int32_t start = 0, end = 0;
    // Offsets are boundaries between characters, so END may equal the length: in a story of 5, "5
    // 5" is an empty range at the end, while "4 6" is refused.
    if (!ParseOffset(a[1], &start) || !ParseOffset(a[2], &end) || end < start || end > story->length()) {
      return shell.fail("the range must lie within the story's " + std::to_string(story->length()) + " characters");
    }
    // Reached only with a valid range, so a mistyped offset leaves the current selection as it
    // was.
    if (!shell.app().model().SelectOne(id)) return shell.fail("the item cannot be selected");
    story->Select(start, end);
    return true;
  });
  shell.addCommand("undo", "undo", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: undo");
    if (!UndoLastStep(shell.app().model())) return shell.fail("nothing to undo");
    shell.out() << "undone\n";
    return true;
  });
}

}  // namespace host
