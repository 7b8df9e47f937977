// Run-length values over a story's code units: maximal runs of equal values that cover the story end to end.
// An empty story keeps one run of length 0, so it still has the values an insertion takes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace host::model {

template <class T>
class Runs {
 public:
  struct Run {
    int32_t start = 0;
    T value{};
    friend bool operator==(const Run&, const Run&) = default;
  };

  explicit Runs(T initial = T{}) : runs_{Run{0, std::move(initial)}} {}

  int32_t length() const { return length_; }
  std::size_t count() const { return runs_.size(); }
  const Run& run(std::size_t i) const { return runs_[i]; }
  int32_t EndOf(std::size_t i) const { return i + 1 < runs_.size() ? runs_[i + 1].start : length_; }

  // The run holding `offset`, clamped into the story. A lookup next to the previous one is O(1), so a walk in
  // either direction costs O(1) per step; any other lookup is a binary search.
  std::size_t IndexAt(int32_t offset) const {
    offset = std::clamp(offset, 0, std::max(length_ - 1, 0));
    std::size_t h = hint_ < runs_.size() ? hint_ : 0;
    if (Holds(h, offset)) return h;
    if (h + 1 < runs_.size() && Holds(h + 1, offset)) return hint_ = h + 1;
    if (h > 0 && Holds(h - 1, offset)) return hint_ = h - 1;
    auto it = std::upper_bound(runs_.begin(), runs_.end(), offset,
                               [](int32_t o, const Run& r) { return o < r.start; });
    return hint_ = static_cast<std::size_t>(it - runs_.begin()) - 1;
  }
  const T& At(int32_t offset) const { return runs_[IndexAt(offset)].value; }

  // Calls f(start, end, value) for every run that meets [start, end), clipped to it.
  template <class F>
  void ForEach(int32_t start, int32_t end, F&& f) const {
    start = std::clamp(start, 0, length_);
    end = std::clamp(end, start, length_);
    if (start == end) return;
    for (std::size_t i = IndexAt(start); i < runs_.size() && runs_[i].start < end; ++i) {
      f(std::max(runs_[i].start, start), std::min(EndOf(i), end), runs_[i].value);
    }
  }

  // Applies f(T&) to the values over [start, end), splitting runs at the ends and merging equal neighbours.
  template <class F>
  void Update(int32_t start, int32_t end, F&& f) {
    start = std::clamp(start, 0, length_);
    end = std::clamp(end, start, length_);
    if (start == end) return;
    const std::size_t first = Split(start);
    const std::size_t last = Split(end);
    for (std::size_t i = first; i < last; ++i) f(runs_[i].value);
    MergeRange(first == 0 ? 0 : first - 1, last + 1);
  }
  void Set(int32_t start, int32_t end, const T& value) {
    Update(start, end, [&](T& v) { v = value; });
  }

  // Inserts n units of `value` at `at`.
  void Insert(int32_t at, int32_t n, const T& value) {
    if (n <= 0) return;
    at = std::clamp(at, 0, length_);
    if (length_ == 0) {
      runs_.assign(1, Run{0, value});
      length_ = n;
      return;
    }
    const std::size_t k = Split(at);
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(k), Run{at, value});
    for (std::size_t i = k + 1; i < runs_.size(); ++i) runs_[i].start += n;
    length_ += n;
    MergeRange(k == 0 ? 0 : k - 1, k + 2);
  }

  // Removes [start, end). When everything goes, the story keeps the values of its first unit.
  void Erase(int32_t start, int32_t end) {
    start = std::clamp(start, 0, length_);
    end = std::clamp(end, start, length_);
    const int32_t n = end - start;
    if (n == 0) return;
    if (n == length_) {
      T keep = std::move(runs_.front().value);
      runs_.assign(1, Run{0, std::move(keep)});
      length_ = 0;
      return;
    }
    const std::size_t first = Split(start);
    const std::size_t last = Split(end);
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(first), runs_.begin() + static_cast<std::ptrdiff_t>(last));
    for (std::size_t i = first; i < runs_.size(); ++i) runs_[i].start -= n;
    length_ -= n;
    MergeRange(first == 0 ? 0 : first - 1, first + 1);
  }

  // Back to one run of `value` over `length` units.
  void Reset(int32_t length, T value) {
    runs_.assign(1, Run{0, std::move(value)});
    length_ = std::max(length, 0);
    hint_ = 0;
  }

  friend bool operator==(const Runs& a, const Runs& b) { return a.length_ == b.length_ && a.runs_ == b.runs_; }

 private:
  bool Holds(std::size_t i, int32_t offset) const { return runs_[i].start <= offset && offset < EndOf(i); }

  // Makes `at` a run boundary; answers the index of the run starting there (count() when at is the end).
  std::size_t Split(int32_t at) {
    if (at >= length_) return runs_.size();
    const std::size_t i = IndexAt(at);
    if (runs_[i].start == at) return i;
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, Run{at, runs_[i].value});
    return i + 1;
  }

  // Joins equal neighbours among the runs [from, to).
  void MergeRange(std::size_t from, std::size_t to) {
    to = std::min(to, runs_.size());
    std::size_t i = std::max<std::size_t>(from, 1);
    while (i < to && i < runs_.size()) {
      if (runs_[i].value == runs_[i - 1].value) {
        runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i));
        --to;
      } else {
        ++i;
      }
    }
    hint_ = 0;
  }

  std::vector<Run> runs_;
  int32_t length_ = 0;
  mutable std::size_t hint_ = 0;
};

}  // namespace host::model
