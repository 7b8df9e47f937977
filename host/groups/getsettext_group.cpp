// xtgetsettext: a text box's composed lines. Until the composer lays text with font metrics, lines are laid with a
// fixed advance per UTF-16 unit and a fixed line height, breaking at paragraph ends and between words, so the
// records and the fit value of the end record are exact and repeatable.
#include <algorithm>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_handles.h"
#include "sdk/calls/text.h"

namespace host {

namespace {

constexpr Fixed kAdvance = IntToFixed(6);
constexpr Fixed kLineHeight = IntToFixed(14);
constexpr Fixed kAscent = IntToFixed(11);

struct Line {
  int32_t start = 0;
  int32_t length = 0;
  bool endsParagraph = false;
};

bool IsParagraphEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

// The lines of the whole text in a column `columns` units wide.
std::vector<Line> LayLines(const std::u16string& text, int32_t columns) {
  std::vector<Line> lines;
  const auto n = static_cast<int32_t>(text.size());
  int32_t start = 0;
  while (start < n) {
    int32_t end = start;
    while (end < n && !IsParagraphEnd(text[static_cast<std::size_t>(end)]) && end - start < columns) ++end;
    if (end < n && !IsParagraphEnd(text[static_cast<std::size_t>(end)]) && end - start >= columns) {
      int32_t space = end;
      while (space > start && text[static_cast<std::size_t>(space - 1)] != u' ') --space;
      if (space > start) end = space;
    }
    const bool paragraph = end < n && IsParagraphEnd(text[static_cast<std::size_t>(end)]);
    const int32_t next = paragraph ? end + 1 : std::max(end, start + 1);
    lines.push_back({start, next - start, paragraph});
    start = next;
  }
  return lines;
}

void PutLine(uint8_t* r, int32_t offset, int32_t length, Fixed top, Fixed width, uint32_t flags) {
  byterec::Store<int32_t>(r, losrec::kOffset, offset);
  byterec::Store<int32_t>(r, losrec::kLength, length);
  byterec::Store<int32_t>(r, losrec::kTop, top);
  byterec::Store<int32_t>(r, losrec::kHeight, kLineHeight);
  byterec::Store<int32_t>(r, losrec::kLeft, 0);
  byterec::Store<int32_t>(r, losrec::kWidth, width);
  byterec::Store<uint32_t>(r, losrec::kFlags, flags);
  byterec::Store<int32_t>(r, losrec::kBaseline, FixAdd(top, kAscent));
}

XTResult GetLineList(const boxid* box, int32_t* first, int16_t, fixedpoint* origin, XTHandle lines) {
  HostApp& app = *HostApp::Current();
  if (box == nullptr || !IsMemoryBlock(lines)) return -50;
  const model::Item* item = app.model().FindItem(*box);
  const model::Story* story = app.model().StoryOf(*box);
  if (item == nullptr || story == nullptr) return -50;
  const Fixed width = FixSub(item->bounds.right, item->bounds.left);
  const Fixed height = FixSub(item->bounds.bottom, item->bounds.top);
  const int32_t columns = std::max<int32_t>(1, width / kAdvance);
  const int32_t rows = std::max<int32_t>(0, height / kLineHeight);
  const std::vector<Line> all = LayLines(story->text, columns);
  const auto shown = static_cast<int32_t>(std::min<std::size_t>(all.size(), static_cast<std::size_t>(rows)));

  lines->bytes.assign(static_cast<std::size_t>(shown + 1) * losrec::kSize, 0);
  for (int32_t i = 0; i < shown; ++i) {
    const Line& l = all[static_cast<std::size_t>(i)];
    PutLine(lines->bytes.data() + static_cast<std::size_t>(i) * losrec::kSize, l.start, l.length,
            fixed::Pin(int64_t{kLineHeight} * i),
            std::min<Fixed>(width, fixed::Pin(int64_t{kAdvance} * std::min(l.length, columns))), l.endsParagraph ? 1u : 0u);
  }
  uint8_t* end = lines->bytes.data() + static_cast<std::size_t>(shown) * losrec::kSize;
  const auto length = static_cast<int32_t>(story->text.size());
  const bool overflow = static_cast<std::size_t>(shown) < all.size();
  const int32_t boxEnd = overflow ? all[static_cast<std::size_t>(shown)].start : length;
  byterec::Store<int32_t>(end, losrec::kOffset, boxEnd);
  const bool spare = !overflow && shown < rows;
  byterec::Store<int32_t>(end, losrec::kFit, overflow ? losrec::kOverflow : spare ? losrec::kRoomToSpare : 0);
  if (first != nullptr) *first = 0;
  if (origin != nullptr) *origin = {FixAdd(item->bounds.top, fixed::kOne), FixAdd(item->bounds.left, fixed::kOne)};
  return 0;
}

}  // namespace

void RegisterLineListCalls(GroupRegistry& groups) { groups.implement<xtgetsettext::GetLineList>(&GetLineList); }

}  // namespace host
