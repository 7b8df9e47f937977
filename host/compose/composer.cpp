#include "host/compose/composer.h"

#include <algorithm>
#include <map>
#include <utility>

#include "sdk/calls/text.h"

namespace host::compose {

namespace {

constexpr Fixed kTabStep = IntToFixed(36);

Fixed Part(Fixed size, int64_t tenths) { return fixed::Pin(int64_t{size} * tenths / 10); }

bool IsLineEnd(char16_t c) { return c == 13 || c == 3 || c == 11 || c == 12; }

// One line starting at `start` in a column `width` wide; answers the line with start, length, width and the
// largest size, without vertical placement.
Line LayLine(const model::Story& s, int32_t start, Fixed width) {
  Line line;
  line.start = start;
  const int32_t n = s.length();
  int64_t x = 0;
  int64_t inked = 0;                 // width up to the last non-space character
  int32_t break_after_space = -1;    // end offset of the line when broken at its last space
  int64_t inked_at_break = 0;
  Fixed largest = 0;
  int32_t o = start;
  for (; o < n; ++o) {
    const char16_t c = s.text[static_cast<std::size_t>(o)];
    const Fixed size = s.SizeAt(o);
    if (IsLineEnd(c)) {
      largest = std::max(largest, size);
      line.ends_paragraph = c == 13;
      ++o;
      break;
    }
    if (s.HiddenAt(o)) continue;
    if (c == u' ') {
      largest = std::max(largest, size);
      x += size / 4;
      break_after_space = o + 1;
      inked_at_break = inked;
      continue;
    }
    int64_t next = c == u'\t' ? (x / kTabStep + 1) * kTabStep : x + Part(size, 5);
    if (next > width && o > start) {
      if (break_after_space > start) {
        o = break_after_space;
        inked = inked_at_break;
      }
      break;
    }
    largest = std::max(largest, size);
    x = next;
    inked = x;
  }
  line.length = o - start;
  line.width = fixed::Pin(std::min<int64_t>(inked, width));
  if (largest == 0) largest = s.SizeAt(start > 0 && start >= n ? start - 1 : start);
  line.ascent = Part(largest, 8);
  line.descent = largest - line.ascent;
  line.height = Part(largest, 12);
  return line;
}

}  // namespace

int BoxLines::LineOf(int32_t offset) const {
  if (lines.empty() || offset < first || offset > end) return -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (offset < lines[i].start + lines[i].length) return static_cast<int>(i);
  }
  return static_cast<int>(lines.size()) - 1;
}

bool BoxLines::Holds(int32_t offset) const {
  if (offset < first) return false;
  return last_in_chain ? offset <= end : offset < end;
}

std::vector<BoxLines> Compose(const model::Story& story, const std::vector<Frame>& frames) {
  std::vector<BoxLines> out;
  const int32_t n = story.length();
  int32_t o = 0;
  // A return at the very end of the story opens one more, empty line.
  bool trailing_line = n > 0 && story.text.back() == 13;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    const Frame& frame = frames[f];
    BoxLines box;
    box.box = frame.box;
    box.first = o;
    box.last_in_chain = f + 1 == frames.size();
    const int columns = std::max(frame.columns, 1);
    const int64_t inner_width =
        std::max<int64_t>(0, int64_t{frame.width} - frame.insets.left - frame.insets.right);
    const int64_t gutters = int64_t{std::max<Fixed>(frame.gutter, 0)} * (columns - 1);
    const auto column_width = static_cast<Fixed>(std::max<int64_t>(0, inner_width - gutters) / columns);
    const int64_t inner_bottom = int64_t{frame.height} - frame.insets.bottom;
    int64_t used_bottom = frame.insets.top;
    for (int c = 0; c < columns; ++c) {
      const Fixed column_left =
          fixed::Pin(int64_t{frame.insets.left} + (int64_t{column_width} + std::max<Fixed>(frame.gutter, 0)) * c);
      int64_t baseline = 0;
      bool first_line = true;
      bool column_break = false;
      while (o < n || (o == n && trailing_line)) {
        Line line = LayLine(story, o, column_width);
        const int64_t next_baseline =
            first_line ? int64_t{frame.insets.top} + std::max(line.ascent, frame.first_baseline)
                       : baseline + line.height;
        if (next_baseline + line.descent > inner_bottom) break;
        first_line = false;
        baseline = next_baseline;
        line.baseline = fixed::Pin(baseline);
        line.top = fixed::Pin(baseline - line.ascent);
        line.left = column_left;
        used_bottom = baseline + line.descent;
        if (o == n) trailing_line = false;
        o += line.length;
        box.lines.push_back(line);
        if (line.length > 0 && story.text[static_cast<std::size_t>(o - 1)] == 12) {
          column_break = true;
          break;
        }
      }
      // A column break that ends the story's text still leaves the last column's space below it.
      if (!column_break && o >= n && !trailing_line) break;
    }
    box.end = o;
    const bool rest_here = o >= n && !trailing_line;
    if (box.last_in_chain && !rest_here) {
      box.fit = losrec::kOverflow;
    } else if (rest_here && inner_bottom - used_bottom > 0) {
      box.fit = losrec::kRoomToSpare;
    } else {
      box.fit = kFitNeither;
    }
    out.push_back(std::move(box));
  }
  return out;
}

std::vector<Frame> FramesOf(const model::Model& m, const model::Story& story) {
  std::vector<Frame> frames;
  for (model::BoxId id : story.boxes) {
    const model::Item* item = m.FindItem(id);
    if (item == nullptr) continue;
    const model::TextFrame& t = item->frame;
    Frame f;
    f.box = id;
    f.width = FixSub(item->bounds.right, item->bounds.left);
    f.height = FixSub(item->bounds.bottom, item->bounds.top);
    f.insets = {t.inset_top, t.inset_left, t.inset_bottom, t.inset_right};
    f.columns = t.columns;
    f.gutter = t.gutter;
    f.first_baseline = t.first_baseline;
    frames.push_back(f);
  }
  return frames;
}

namespace {

struct Entry {
  uint64_t revision = 0;
  int32_t length = 0;
  std::vector<Frame> frames;
  std::vector<BoxLines> boxes;
};

uint64_t g_compositions = 0;

// Keyed by the model as well as the story, since every host has its own stories; an entry is trusted while the
// story's revision (which every edit moves), its length and the frames are those it was made from. Comparing
// copies of the text instead would cost a pass over the whole story on every line query.
std::map<std::pair<uint64_t, model::StoryId>, Entry>& Cache() {
  static std::map<std::pair<uint64_t, model::StoryId>, Entry> cache;
  return cache;
}

}  // namespace

const BoxLines* LinesOf(const model::Model& m, model::BoxId box) {
  const model::Story* story = m.StoryOf(box);
  if (story == nullptr) return nullptr;
  std::vector<Frame> frames = FramesOf(m, *story);
  // One host runs at a time: the lines of the models before it are not asked for again.
  static uint64_t last_model = 0;
  if (m.serial() != last_model) {
    Cache().clear();
    last_model = m.serial();
  }
  Entry& e = Cache()[{m.serial(), story->id}];
  if (e.boxes.empty() || e.revision != story->revision || e.length != story->length() || e.frames != frames) {
    e.revision = story->revision;
    e.length = story->length();
    e.boxes = Compose(*story, frames);
    e.frames = std::move(frames);
    ++g_compositions;
  }
  for (const BoxLines& b : e.boxes) {
    if (b.box == box) return &b;
  }
  return nullptr;
}

uint64_t CompositionCount() { return g_compositions; }

}  // namespace host::compose
