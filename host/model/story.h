// The text of a text item. One story per text box for now; text chains share one story.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "host/model/types.h"
#include "sdk/fixed.h"

namespace host::model {

inline constexpr Fixed kDefaultPointSize = IntToFixed(12);
inline constexpr Fixed kMinPointSize = IntToFixed(2);
inline constexpr Fixed kMaxPointSize = IntToFixed(720);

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

// Every edit goes through the members below so that the per-unit attributes, the selection and the revision stay
// consistent with the text.
struct Story {
  StoryId id = kNoStory;
  DocValue layout = kNoLayout;
  // UTF-16 code units: the host counts text offsets in them.
  std::u16string text;
  std::vector<BoxId> boxes;  // the chain, first box first
  uint64_t revision = 0;     // moves on every edit, so composition caches know when to recompose
  // Per unit: point size and hidden flag. Shorter than the text means the rest has the default size and is shown.
  std::vector<Fixed> sizes;
  std::vector<uint8_t> hidden;
  int32_t sel_start = 0, sel_end = 0;

  int32_t length() const { return static_cast<int32_t>(text.size()); }
  Fixed SizeAt(int32_t i) const {
    return i >= 0 && static_cast<std::size_t>(i) < sizes.size() ? sizes[static_cast<std::size_t>(i)]
                                                                  : kDefaultPointSize;
  }
  bool HiddenAt(int32_t i) const {
    return i >= 0 && static_cast<std::size_t>(i) < hidden.size() && hidden[static_cast<std::size_t>(i)] != 0;
  }

  void SetSize(int32_t start, int32_t end, Fixed size) {
    Clamp(start, end);
    if (sizes.size() < text.size()) sizes.resize(text.size(), kDefaultPointSize);
    std::fill(sizes.begin() + start, sizes.begin() + end, size);
    ++revision;
  }
  void SetHidden(int32_t start, int32_t end, bool on) {
    Clamp(start, end);
    if (hidden.size() < text.size()) hidden.resize(text.size(), 0);
    std::fill(hidden.begin() + start, hidden.begin() + end, on ? 1 : 0);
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
    pending_ = {start, SizeAt(start), HiddenAt(start), end > start};
    text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    EraseFrom(sizes, start, end);
    EraseFrom(hidden, start, end);
    const int32_t n = end - start;
    auto shift = [&](int32_t& o) { o = o >= end ? o - n : std::min(o, start); };
    shift(sel_start);
    shift(sel_end);
    ++revision;
  }
  // Inserts at `at`; the units take the attributes of the unit just deleted there, else of the unit before.
  void Insert(int32_t at, std::u16string_view units) {
    at = std::clamp(at, 0, length());
    const bool reuse = pending_.valid && pending_.at == at;
    const Fixed size = reuse ? pending_.size : SizeAt(at > 0 ? at - 1 : 0);
    const bool hide = reuse ? pending_.hidden : (at > 0 && HiddenAt(at - 1));
    pending_.valid = false;
    const auto n = static_cast<int32_t>(units.size());
    text.insert(static_cast<std::size_t>(at), units);
    if (!sizes.empty() || size != kDefaultPointSize) {
      sizes.resize(text.size() - units.size(), kDefaultPointSize);
      sizes.insert(sizes.begin() + at, units.size(), size);
    }
    if (!hidden.empty() || hide) {
      hidden.resize(text.size() - units.size(), 0);
      hidden.insert(hidden.begin() + at, units.size(), hide ? 1 : 0);
    }
    if (sel_start > at) sel_start += n;
    if (sel_end > at) sel_end += n;
    ++revision;
  }
  // Replaces the whole text; attributes and the selection start afresh.
  void Reset(std::u16string t) {
    text = std::move(t);
    sizes.clear();
    hidden.clear();
    sel_start = sel_end = 0;
    pending_.valid = false;
    ++revision;
  }

 private:
  struct Pending {
    int32_t at = 0;
    Fixed size = kDefaultPointSize;
    bool hidden = false;
    bool valid = false;
  } pending_;

  void Clamp(int32_t& start, int32_t& end) const {
    start = std::clamp(start, 0, length());
    end = std::clamp(end, start, length());
  }
  template <class T>
  static void EraseFrom(std::vector<T>& v, int32_t start, int32_t end) {
    const auto n = static_cast<int32_t>(v.size());
    if (start >= n) return;
    v.erase(v.begin() + start, v.begin() + std::min(end, n));
  }
};

}  // namespace host::model
