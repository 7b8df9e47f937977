// Ruler guides of a layout. A guide belongs to a page (kind 0, number = the page's sequence number) or to a spread
// (kind 1, number = the spread number) and has a direction (1 vertical, 2 horizontal). It keeps the 40-byte record
// it was added with, the position (record coordinates) in its first four bytes, exactly as written; lists report
// the position 1 pt above it. Indexes count within (owner, direction) in the order of addition.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sdk/fixed.h"
#include "sdk/fourcc.h"

namespace host::model {

inline constexpr int kGuideRecordSize = 40;
inline constexpr int kGuideListEntrySize = 48;  // an 8-byte guide id, then the record
inline constexpr uint8_t kGuideVertical = 1;
inline constexpr uint8_t kGuideHorizontal = 2;
inline constexpr uint8_t kGuideOfPage = 0;
inline constexpr uint8_t kGuideOfSpread = 1;

struct Guide {
  int64_t id = 0;
  uint8_t kind = kGuideOfPage;
  int number = 0;
  uint8_t direction = kGuideHorizontal;
  std::array<uint8_t, kGuideRecordSize> record{};

  Fixed position() const {
    Fixed p = 0;
    std::memcpy(&p, record.data(), sizeof p);
    return p;
  }
  void setPosition(Fixed p) { std::memcpy(record.data(), &p, sizeof p); }
  // The owner tag at byte 4, its four bytes in reading order; zero bytes for the user's guides.
  FourCC owner() const {
    FourCC c;
    std::memcpy(c.bytes.data(), record.data() + 4, c.bytes.size());
    return c;
  }
  // The view scale from which the guide shows (byte 8); 0 for always.
  Fixed threshold() const {
    Fixed t = 0;
    std::memcpy(&t, record.data() + 8, sizeof t);
    return t;
  }
};

class GuideList {
 public:
  static bool ValidDirection(uint8_t direction) {
    return direction == kGuideVertical || direction == kGuideHorizontal;
  }
  static bool ValidKind(uint8_t kind) { return kind == kGuideOfPage || kind == kGuideOfSpread; }

  int Count(int number, uint8_t direction, uint8_t kind) const {
    int n = 0;
    for (const Guide& g : guides_) n += Matches(g, number, direction, kind) ? 1 : 0;
    return n;
  }

  // The owner's guides of one direction in the order of addition.
  std::vector<const Guide*> Of(int number, uint8_t direction, uint8_t kind) const {
    std::vector<const Guide*> out;
    for (const Guide& g : guides_) {
      if (Matches(g, number, direction, kind)) out.push_back(&g);
    }
    return out;
  }

  // Adds a guide with the record as written; answers its id.
  int64_t Add(int number, uint8_t direction, uint8_t kind, const std::array<uint8_t, kGuideRecordSize>& record) {
    Guide g;
    g.id = ++last_id_;
    g.kind = kind;
    g.number = number;
    g.direction = direction;
    g.record = record;
    guides_.push_back(g);
    return g.id;
  }
  int64_t AddAt(int number, uint8_t direction, uint8_t kind, Fixed position) {
    std::array<uint8_t, kGuideRecordSize> record{};
    std::memcpy(record.data(), &position, sizeof position);
    return Add(number, direction, kind, record);
  }

  bool SetByIndex(int number, uint8_t direction, int index, uint8_t kind,
                  const std::array<uint8_t, kGuideRecordSize>& record) {
    Guide* g = At(number, direction, index, kind);
    if (g == nullptr) return false;
    g->record = record;
    return true;
  }

  bool DeleteByIndex(int number, uint8_t direction, int index, uint8_t kind) {
    Guide* g = At(number, direction, index, kind);
    if (g == nullptr) return false;
    guides_.erase(guides_.begin() + (g - guides_.data()));
    return true;
  }

  // After a page was deleted (and with it spread `spread`, unless 0): drops their guides, renumbers the later ones.
  void DropPage(int page, int spread) {
    std::erase_if(guides_, [&](const Guide& g) {
      return g.kind == kGuideOfPage ? g.number == page : spread != 0 && g.number == spread;
    });
    for (Guide& g : guides_) {
      if (g.kind == kGuideOfPage && g.number > page) --g.number;
      if (g.kind == kGuideOfSpread && spread != 0 && g.number > spread) --g.number;
    }
  }

  std::size_t size() const { return guides_.size(); }
  void clear() { guides_.clear(); }

 private:
  static bool Matches(const Guide& g, int number, uint8_t direction, uint8_t kind) {
    return g.number == number && g.direction == direction && g.kind == kind;
  }
  Guide* At(int number, uint8_t direction, int index, uint8_t kind) {
    if (index < 0) return nullptr;
    int n = 0;
    for (Guide& g : guides_) {
      if (!Matches(g, number, direction, kind)) continue;
      if (n++ == index) return &g;
    }
    return nullptr;
  }

  std::vector<Guide> guides_;
  int64_t last_id_ = 0;
};

}  // namespace host::model
