#include "modern/TextCounts.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "modern/BuildConstants.h"
#include "modern/HostWrappers.h"
#include "modern/ShadowAndReflow.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/items.h"
#include "sdk/byte_record.h"
#include "sdk/calls/memory.h"
#include "sdk/glue/xtglue.h"
#include "platform/cocoa/AppleScript.h"
#include "platform/cocoa/Bundle.h"

namespace {

constexpr int32_t kCountedLineLimit = 0x70000000;

// 1 or 0, tested without branches (the count walk runs them on every character).
TextCount IsParagraphEnd(char16_t c) { return static_cast<TextCount>((c == 3) | (c == 13)); }
TextCount IsWordSeparator(char16_t c) { return static_cast<TextCount>((c == 3) | (c == 13) | (c == 32)); }

// The walk's classes of characters: 0 any other, 1 the space, 2 a paragraph end; units from 64 on take the last row.
constexpr int kClassCount = 64;
constexpr auto kClassOf = [] {
  std::array<uint8_t, kClassCount> kind{};
  kind[3] = kind[13] = 2;
  kind[32] = 1;
  return kind;
}();

// What a character of a class adds to the walk's two tallies, by class and whether the character before it separated
// words (index class * 2 + separated): one character walked, and a change when it differs in separating, in the first
// (changes from bit 32); a space or a paragraph end in the second (ends from bit 32).
struct StepTally {
  uint64_t walkedAndChanges;
  uint64_t spacesAndEnds;
};
constexpr auto kStepTally = [] {
  std::array<StepTally, 6> tally{};
  for (int kind = 0; kind < 3; ++kind) {
    for (int separated = 0; separated < 2; ++separated) {
      const uint64_t separates = kind != 0 ? 1 : 0;
      tally[kind * 2 + separated] = {1 | ((separates ^ static_cast<uint64_t>(separated)) << 32),
                                     kind == 1 ? uint64_t{1} : kind == 2 ? uint64_t{1} << 32 : 0};
    }
  }
  return tally;
}();

// The box's first offset in the story and its end relative to it, from a fresh line list. A list without an end
// record gives an empty range.
void BoxRange(boxid box, int32_t* first, int32_t* end) {
  *first = 0;
  *end = 0;
  XTHandle lines = XTCall<xtmemory::NewHandle>(int32_t{0});
  if (lines == nullptr) return;
  fixedpoint origin{};
  XTCall<xtgetsettext::GetLineList>(&box, first, int16_t{0}, &origin, lines);
  const int32_t size = XTCall<xtmemory::GetHandleSize>(lines);
  const int32_t count = size / losrec::kSize;
  const uint8_t* data = XTCall<xtmemory::HandleData>(lines);
  if (count > 0 && data != nullptr) {
    *end = byterec::Load<int32_t>(data, static_cast<std::size_t>(count - 1) * losrec::kSize + losrec::kOffset);
  }
  XTCall<xtmemory::DisposeHandle>(lines);
}

#if TALLISK_HOST_VERSION != 10
int32_t CountLines(XTTextEngine engine, int32_t from, int32_t to) {
  int32_t n = 0;
  for (int32_t i = from; i <= to; ++i) {
    if (XTCall<xtxte::LineValue>(engine, i) < kCountedLineLimit) ++n;
  }
  return n;
}
#endif

// The layout (document value) of a story's first box; -1 for a story the host lists no box for.
int32_t LayoutOfStory(XTTextHandle story) {
  XTHandle boxes = XTCall<xtmemory::NewHandle>(int32_t{0});
  if (boxes == nullptr) return -1;
  int32_t layout = -1;
  XTCall<xttext::GetStoryBoxes>(story, int16_t{1}, boxes);
  const uint8_t* data = XTCall<xtmemory::HandleData>(boxes);
  if (XTCall<xtmemory::GetHandleSize>(boxes) >= 8 && data != nullptr) {
    const auto first = static_cast<boxid>(byterec::Load<int64_t>(data, 0));
    layout = XTCall<xtxtbox::GetBoxDocValue>(first);
  }
  XTCall<xtmemory::DisposeHandle>(boxes);
  return layout;
}

// Walks the list; `keep` says which story layouts count.
template <class Keep>
TextCountRecord CountStories(XTStoryList list, const TextCountOptions& options, Keep keep) {
  TextCountRecord counts;
  if (list == nullptr) return counts;
  XTTextHandle story = nullptr;
  XTCall<xtgetsettext::FirstStory>(list, &story);
  for (; story != nullptr; XTCall<xtgetsettext::NextStory>(list, &story)) {
    int32_t length = 0;
    XTCall<xtgetsettext::GetStoryRange>(story, nullptr, nullptr, &length);
    if (length < 1 || !keep(LayoutOfStory(story))) continue;
    char16_t previous = 32;
    CountRange(story, 0, length, options, counts, previous, false);
  }
  return counts;
}

}  // namespace

namespace {

// The integer at the start of the text as NSString's integerValue reads it: spaces, a sign, digits; else 0.
TextCount IntegerValue(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (v > (INT64_MAX - 9) / 10) break;
    v = v * 10 + (text[i] - '0');
  }
  v = negative ? -v : v;
  if constexpr (sizeof(TextCount) < sizeof(int64_t)) {
    v = std::clamp<int64_t>(v, INT32_MIN, INT32_MAX);
  }
  return static_cast<TextCount>(v);
}

// Lines then paragraphs from the layout's or project's script.
void AddScriptedLines(const char* name, TextCountRecord& counts) {
  const auto parts = RunLineCountScript(name, 2);
  if (!parts) {
    counts.linesUnknown = true;
    return;
  }
  counts.lines = (*parts)[0];
  counts.paragraphs = (*parts)[1];
}

}  // namespace

std::optional<std::vector<TextCount>> RunLineCountScript(const char* name, std::size_t parts) {
  XTCall<xtundo::UndoBatch>(uint8_t{1});
  std::optional<std::string> result;
  if (auto bundle = platform::cocoa::Bundle::withIdentifier(build::kBundleIdentifier)) {
    if (auto path = bundle->pathForResource(name, "scpt")) {
      if (auto script = platform::cocoa::AppleScript::withContentsOfFile(*path); script && script->compile()) {
        result = script->executeAndReturnError();
      }
    }
  }
  XTCall<xtundo::UndoBatch>(uint8_t{0});
  if (!result) return std::nullopt;
  std::vector<TextCount> values;
  std::size_t from = 0;
  while (true) {
    const std::size_t cr = result->find('\r', from);
    values.push_back(IntegerValue(result->substr(from, cr == std::string::npos ? std::string::npos : cr - from)));
    if (cr == std::string::npos) break;
    from = cr + 1;
  }
  if (values.size() != parts) return std::nullopt;
  return values;
}

TextCountRecord CountLayoutText(int16_t docID, const TextCountOptions& options) {
  const int32_t docValue = XTCall<xtdoc::GetDocValue>(docID);
  XTStoryList list = nullptr;
  TextCountRecord counts;
  if (XTCall<xtgetsettext::GetLayoutStories>(docValue, &list) == 0) {
    counts = CountStories(list, options, [docValue](int32_t layout) { return layout != -1 && layout == docValue; });
  }
  AddScriptedLines("GetLayoutLines", counts);
  return counts;
}

TextCountRecord CountProjectText(int32_t projectID, const TextCountOptions& options) {
  XTStoryList list = nullptr;
  TextCountRecord counts;
  if (XTCall<xtgetsettext::GetProjectStories>(projectID, &list) == 0) {
    counts = CountStories(list, options, [](int32_t layout) { return layout == -1 || !DocumentIsReflow(layout); });
  }
  AddScriptedLines("GetProjectLines", counts);
  return counts;
}

void CountRange(XTTextHandle story, int32_t start, int32_t end, const TextCountOptions& options,
                TextCountRecord& counts, char16_t& previous, bool paragraphs) {
  // The walk makes two host calls per character; beside them each step only adds up tallies, from which the
  // counts follow at the end: a character is counted unless it is a space or a return left out; a paragraph starts
  // at each character after a return, which is every return walked but the last character, plus one when the unit
  // before the range was a return; words start at every other change between separators and other characters,
  // counted from the unit before the range.
  // Tallies share 64-bit registers in 32-bit halves (a story has fewer than 2^31 units), and one table lookup gives a
  // step's additions to both, so the walk's state fits the six registers a call keeps.
  uint64_t walkedAndChanges = 0, spacesAndEnds = 0;
  const char16_t first = previous;
  const auto firstSeparates = static_cast<uint32_t>(IsWordSeparator(first));
  uint32_t separated = firstSeparates;
  char16_t before = first;
  int32_t offset = start;
  while (offset < end) {
    const int32_t visible = XTCall<xthidden::FirstVisibleOffset>(story, offset, int16_t{1}, int32_t{31});
    // A walk that the host sends back, or past the range, ends: hidden text up to the end counts nothing.
    if (visible < offset || visible >= end) break;
    const char16_t c = XTCall<xttext::GetTextChar>(story, visible, int32_t{1});
    const uint32_t kind = kClassOf[std::min<uint32_t>(c, kClassCount - 1)];
    const StepTally& step = kStepTally[kind * 2 + separated];
    walkedAndChanges += step.walkedAndChanges;
    spacesAndEnds += step.spacesAndEnds;
    separated = (kind + 1) >> 1;
    before = c;
    offset = visible + 1;
  }
  const auto walked = static_cast<TextCount>(walkedAndChanges & 0xFFFFFFFFu);
  const auto spaces = static_cast<TextCount>(spacesAndEnds & 0xFFFFFFFFu);
  const auto ends = static_cast<TextCount>(spacesAndEnds >> 32);
  counts.characters += walked - (options.includeSpaces ? 0 : spaces) - (options.includeReturns ? 0 : ends);
  // Changes alternate between a word's start and its end; the first is a start when the walk began after a separator.
  counts.words += static_cast<TextCount>(((walkedAndChanges >> 32) + firstSeparates) / 2);
  if (paragraphs) counts.paragraphs += IsParagraphEnd(first) + ends - IsParagraphEnd(before);
  previous = before;
}

TextCountRecord CountText(boxid box, const TextCountOptions& options) {
  TextCountRecord counts;
  XTTextHandle story = nullptr;
  int32_t selStart = 0, selEnd = 0, length = 0;
  if (XTCall<xtgetsettext::GetSelection>(box, &story, &selStart, &selEnd, &length) != 0 || story == nullptr) {
    return counts;
  }
  int32_t first = 0, boxEnd = 0;
  BoxRange(box, &first, &boxEnd);
  int32_t start = selStart, end = selEnd;
  if (options.type == 1) {
    start = first;
    end = first + boxEnd;
  } else if (options.type == 2) {
    start = 0;
    end = length;
  }
  if (start == end) return counts;
  counts.paragraphs = 1;
  char16_t previous = 32;
  if (start < end) CountRange(story, start, end, options, counts, previous, true);
#if TALLISK_HOST_VERSION != 10
  if (options.type == 2) {
    counts.lines = selection_LineCount(1);
  } else if (options.type == 1) {
    counts.lines = box_LineCount(box);
  } else if (options.type == 0) {
    counts.lines = selection_LineCount(0);
  }
#else
  if (const auto parts = RunLineCountScript("GetLines", 3)) {
    if (options.type >= 0 && options.type <= 2) counts.lines = (*parts)[static_cast<std::size_t>(options.type)];
  } else {
    counts.linesUnknown = true;
  }
#endif
  return counts;
}

#if TALLISK_HOST_VERSION != 10
int32_t box_LineCount(boxid box) {
  if (box <= 0 || XTCall<xtinfo::IsTextBox>(box) == 0) return 0;
  XTHandle lines = XTCall<xtmemory::NewHandle>(int32_t{0});
  if (lines != nullptr) {
    int32_t first = 0;
    fixedpoint origin{};
    XTCall<xtgetsettext::GetLineList>(&box, &first, int16_t{0}, &origin, lines);
    XTCall<xtmemory::DisposeHandle>(lines);
  }
  XTTextEngine engine = XTCall<xtxte::GetTextEngine>(box);
  const int32_t n = XTCall<xtxte::LineCount>(engine);
  if (n < 2) return 0;
  xttextboxrec record{};
  XTCall<xtgetsettext::GetTextBoxRecord>(box, &record);
  if (byterec::Load<int32_t>(record.bytes, 12) == 1) return n - 1;
  return CountLines(engine, 0, n - 2);
}

int32_t selection_LineCount(uint8_t wholeStory) {
  boxid box = 0;
  XTCall<xtbox::GetCurrentBox>(&box);
  if (box <= 0) return 0;
  for (boxid prev = XTCall<xtxtbox::PrevLinkedBox>(box); prev > 0; prev = XTCall<xtxtbox::PrevLinkedBox>(prev)) {
    box = prev;
  }
  XTTextHandle story = nullptr;
  int32_t start = 0, end = 0, length = 0;
  XTTextEngine engine = nullptr;
  boxid found = 0;
  if (wholeStory != 0) {
    XTCall<xtgetsettext::GetSelection>(box, &story, &start, &end, &length);
    start = 0;
    end = length;
    engine = XTCall<xtxte::GetTextEngine>(box);
    found = box;
  } else {
    for (boxid b = box; b > 0; b = XTCall<xtxtbox::NextLinkedBox>(b)) {
      XTCall<xtgetsettext::GetSelection>(b, &story, &start, &end, &length);
      engine = XTCall<xtxte::GetTextEngine>(b);
      if (XTCall<xtxte::HoldsOffset>(engine, start) != 0) {
        found = b;
        break;
      }
    }
  }
  if (found <= 0 || XTCall<xtinfo::IsTextBox>(found) == 0) return 0;
  if (XTCall<xtxte::HoldsOffset>(engine, start) != 0 && XTCall<xtxte::HoldsOffset>(engine, end) != 0) {
    const int32_t from = XTCall<xtxte::LineOfOffset>(engine, start);
    const int32_t to = XTCall<xtxte::LineOfOffset>(engine, end);
    if (to < from) return 0;
    return CountLines(engine, from, to);
  }
  const int32_t from = XTCall<xtxte::LineOfOffset>(engine, start);
  int32_t total = CountLines(engine, from, XTCall<xtxte::LineCount>(engine) - 2);
  for (boxid b = XTCall<xtxtbox::NextLinkedBox>(found); b > 0; b = XTCall<xtxtbox::NextLinkedBox>(b)) {
    XTTextEngine next = XTCall<xtxte::GetTextEngine>(b);
    if (XTCall<xtxte::HoldsOffset>(next, end) == 0) {
      total += box_LineCount(b);
      continue;
    }
    const int32_t to = XTCall<xtxte::LineOfOffset>(next, end);
    if (to >= 0) total += CountLines(next, 0, to);
    break;
  }
  return total;
}
#endif
