// The host's text composer: lays a story into the boxes of its chain with a small table of advance widths and
// answers the composed lines of one box. Compositions are cached per story and made again only when the story's
// text or attributes, or the frame of a box of its chain, changed.
//
// Metrics (in points of the character's size s): a visible character advances 0.5 s, a space 0.25 s, a tab to the
// next multiple of 36 pt from the column's left, a hidden character 0. Ascent 0.8 s, descent 0.2 s, a line's height
// 1.2 × the largest size on it. A return (13) ends a line and a paragraph, 3 and 11 end a line, 12 ends the column;
// otherwise a line breaks after its last space that keeps it within the column, or before the first character that
// does not fit (at least one per line). Spaces at the end of a line hang outside the column. A box of several
// columns splits its inner width between them with its gutter; text fills each column before the next. In every
// column the first baseline lies the larger of the line's ascent and the box's first-baseline offset below the
// inner top.
#pragma once

#include <cstdint>
#include <vector>

#include "host/model/model.h"
#include "sdk/fixed.h"

namespace host::compose {

inline constexpr int32_t kFitNeither = 0x7EEEEEEE;

struct Insets {
  Fixed top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const Insets&) const = default;
};

// The space one box of the chain offers.
struct Frame {
  model::BoxId box = model::kNoBox;
  Fixed width = 0, height = 0;  // the box's bounds
  Insets insets;
  int columns = 1;
  Fixed gutter = 0;
  Fixed first_baseline = 0;
  bool operator==(const Frame&) const = default;
};

struct Line {
  int32_t start = 0;   // story offset
  int32_t length = 0;  // units, the line end included
  Fixed top = 0;       // from the box's top
  Fixed height = 0;
  Fixed left = 0;      // from the box's left
  Fixed width = 0;     // without hanging spaces
  Fixed ascent = 0, descent = 0;
  Fixed baseline = 0;  // from the box's top
  bool ends_paragraph = false;
};

struct BoxLines {
  model::BoxId box = model::kNoBox;
  int32_t first = 0;  // story offset of the box's first character
  int32_t end = 0;    // story offset after its last character
  std::vector<Line> lines;
  int32_t fit = kFitNeither;  // losrec::kOverflow, losrec::kRoomToSpare or kFitNeither
  bool last_in_chain = true;

  // The index of the line holding the story offset; the box's end gives its last line; -1 outside the box.
  int LineOf(int32_t offset) const;
  // Whether the offset lies in the box; the end offset belongs to it only when it is the chain's last box.
  bool Holds(int32_t offset) const;
};

// Lays the story into the frames, one BoxLines per frame.
std::vector<BoxLines> Compose(const model::Story& story, const std::vector<Frame>& frames);

// The frames of the chain of the story (one per box the model knows), from each box's text frame.
std::vector<Frame> FramesOf(const model::Model& m, const model::Story& story);

// The composed lines of a box, from the cache; null for an item without a story.
const BoxLines* LinesOf(const model::Model& m, model::BoxId box);

// How many compositions the cache has made since the process started.
uint64_t CompositionCount();

}  // namespace host::compose
