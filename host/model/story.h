// The text of a text item. One story per text box for now; text chains share one story.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "host/model/text_format.h"
#include "host/model/types.h"
#include "sdk/fixed.h"

namespace host::model {

// Returns and line ends as the host keeps them: a layout file's "\n" and "\r\n" become the return 13.
inline std::u16string HostReturns(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    out.push_back(text[i] == u'\n' ? u'\r' : text[i]);
  }
  return out;
}

// Every edit goes through the members below so that the formatting, the selection and the revision stay
// consistent with the text.
struct Story {
  StoryId id = kNoStory;
  DocValue layout = kNoLayout;
  // UTF-16 code units: the host counts text offsets in them.
  std::u16string text;
  std::vector<BoxId> boxes;  // the chain, first box first
  uint64_t revision = 0;     // moves on every edit, so composition caches know when to recompose
  // Character and paragraph runs over the text, hidden text and point sizes among them.
  TextFormat format;
  int32_t sel_start = 0, sel_end = 0;

  int32_t length() const { return static_cast<int32_t>(text.size()); }
  Fixed SizeAt(int32_t i) const { return format.chars.At(i).size; }
  bool HiddenAt(int32_t i) const { return i >= 0 && i < length() && format.chars.At(i).hidden; }
  // The unit at `i`, 0 outside the text. O(1): the host answers one call per character with it.
  char16_t UnitAt(int32_t i) const {
    const auto at = static_cast<uint32_t>(i);  // a negative offset becomes too large
    return at < text.size() ? text[at] : char16_t{0};
  }
  // The first shown unit at or after `from`, the length when none. The shown run found last is kept for the
  // revision it was found at, so a forward walk that asks again just past each answer costs O(1) per call (one
  // test while it stays in that run, a run lookup that starts at the last one when it leaves it).
  int32_t FirstShownFrom(int32_t from) const {
    // The kept run never starts below 0, so a negative offset goes the long way.
    if (from < shown_.end && from >= shown_.start && shown_.revision == revision) [[likely]] return from;
    return FindShownFrom(std::max(from, 0));
  }

  void SetSize(int32_t start, int32_t end, Fixed size) {
    Clamp(start, end);
    format.chars.Update(start, end, [size](CharAttrs& a) { a.size = size; });
    ++revision;
  }
  void SetHidden(int32_t start, int32_t end, bool on) {
    Clamp(start, end);
    format.chars.Update(start, end, [on](CharAttrs& a) { a.hidden = on; });
    ++revision;
  }
  void Select(int32_t start, int32_t end) {
    Clamp(start, end);
    sel_start = start;
    sel_end = end;
  }

  // Deletes [start, end). The attributes of the first deleted unit are kept for an insertion at `start` made
  // right after (a delete-then-insert keeps formatting).
  void Erase(int32_t start, int32_t end) {
    Clamp(start, end);
    format.Erase(text, start, end);
    text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    const int32_t n = end - start;
    auto shift = [&](int32_t& o) { o = o >= end ? o - n : std::min(o, start); };
    shift(sel_start);
    shift(sel_end);
    ++revision;
  }
  // Inserts at `at`; the units take the attributes of the unit just deleted there, else of the unit before.
  void Insert(int32_t at, std::u16string_view units) {
    at = std::clamp(at, 0, length());
    const auto n = static_cast<int32_t>(units.size());
    text.insert(static_cast<std::size_t>(at), units);
    format.Inserted(text, at, n);
    if (sel_start > at) sel_start += n;
    if (sel_end > at) sel_end += n;
    ++revision;
  }
  // Replaces the whole text; attributes and the selection start afresh.
  void Reset(std::u16string t) {
    text = std::move(t);
    format.Reset(length());
    sel_start = sel_end = 0;
    ++revision;
  }

 private:
  // Out of line, so that the test in FirstShownFrom costs a call no saved register.
  [[gnu::noinline]] int32_t FindShownFrom(int32_t o) const {
    if (o >= length()) return length();
    const Runs<CharAttrs>& chars = format.chars;
    std::size_t i = chars.IndexAt(o);
    for (; i < chars.count() && chars.run(i).value.hidden; ++i) o = chars.EndOf(i);
    if (i < chars.count() && o < length()) shown_ = {o, std::min(chars.EndOf(i), length()), revision};
    return std::min(o, length());
  }
  struct ShownRun {
    int32_t start = 0, end = 0;
    uint64_t revision = 0;
  };
  mutable ShownRun shown_;
  void Clamp(int32_t& start, int32_t& end) const {
    start = std::clamp(start, 0, length());
    end = std::clamp(end, start, length());
  }
};

}  // namespace host::model
