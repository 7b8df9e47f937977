// xtgetsettext: a text box's composed lines (from the composer), the story's selection, deletion and the box's text
// record.
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "host/app/host_app.h"
#include "host/compose/composer.h"
#include "host/groups/all_groups.h"
#include "host/groups/current_story.h"
#include "host/groups/doc_refs.h"
#include "host/groups/host_handles.h"
#include "host/groups/text_handles.h"
#include "sdk/calls/box_fitting.h"
#include "sdk/calls/host6_calls.h"
#include "sdk/calls/story_text.h"

namespace host {

namespace {

// Writes one composed line as a losrec at r, which must have room for losrec::kSize bytes. The
// start is stored relative to first: a line starting at 120 in a box whose text begins at 100 gets
// offset 20.
void PutLine(uint8_t* r, const compose::Line& l, int32_t first) {
  byterec::Store<int32_t>(r, losrec::kOffset, l.start - first);
  byterec::Store<int32_t>(r, losrec::kLength, l.length);
  byterec::Store<int32_t>(r, losrec::kTop, l.top);
  byterec::Store<int32_t>(r, losrec::kHeight, l.height);
  byterec::Store<int32_t>(r, losrec::kLeft, l.left);
  byterec::Store<int32_t>(r, losrec::kWidth, l.width);
  // Ascent and descent go to plain byte offsets 24 and 28, so a change to the losrec layout has to
  // be carried over here by hand.
  byterec::Store<int32_t>(r, 24, l.ascent);
  byterec::Store<int32_t>(r, 28, l.descent);
  byterec::Store<uint32_t>(r, losrec::kFlags, l.ends_paragraph ? 1u : 0u);
  byterec::Store<int32_t>(r, losrec::kBaseline, l.baseline);
}

// Refills the caller's block with the box's lines and a closing record. Its former contents and
// size are lost, but only once the arguments, the item and the composed lines have been checked; a
// -50 leaves it as it was.
XTResult GetLineList(const boxid* box, int32_t* first, int16_t, fixedpoint* origin, XTHandle lines) {
  HostApp& app = *HostApp::Current();
  app.noteCall("xtgetsettext 2828");
  if (box == nullptr || !IsMemoryBlock(lines)) return -50;
  const model::Item* item = app.model().FindItem(*box);
  const compose::BoxLines* composed = ComposedLinesOf(*box);
  if (item == nullptr || composed == nullptr) return -50;
  const std::size_t n = composed->lines.size();
  // One record more than there are lines, all zeroed first: 3 lines make 4 records. A box without
  // lines still gets the closing record, and fields not set in that record read as 0.
  lines->bytes.assign((n + 1) * losrec::kSize, 0);
  for (std::size_t i = 0; i < n; ++i) {
    PutLine(lines->bytes.data() + i * losrec::kSize, composed->lines[i], composed->first);
  }
  uint8_t* end = lines->bytes.data() + n * losrec::kSize;
  // The closing record's offset is where the box's text stops, counted from the same first
  // character as the lines: first 100 and end 180 give 80.
  byterec::Store<int32_t>(end, losrec::kOffset, composed->end - composed->first);
  byterec::Store<int32_t>(end, losrec::kFit, composed->fit);
  if (first != nullptr) *first = composed->first;
  // The item's bounds lie 1 pt short of spread coordinates, so both parts of the origin are raised
  // by one point.
  if (origin != nullptr) *origin = {FixAdd(item->bounds.top, fixed::kOne), FixAdd(item->bounds.left, fixed::kOne)};
  return 0;
}

// Reads the story of the given box, while SetSelection works on the current item's story. Each
// output may be null and is then skipped.
XTResult GetSelection(boxid box, XTTextHandle* text, int32_t* start, int32_t* end, int32_t* length) {
  const model::Story* story = HostApp::Current()->model().StoryOf(box);
  if (story == nullptr) return -50;
  if (text != nullptr) *text = TextHandleOfBox(box);
  if (start != nullptr) *start = story->sel_start;
  if (end != nullptr) *end = story->sel_end;
  if (length != nullptr) *length = story->length();
  return 0;
}

XTResult SetSelection(int32_t start, int32_t end, int16_t) {
  model::Story* story = CurrentStory();
  if (story == nullptr) return -50;
  story->Select(start, end);
  return 0;
}

// The range must fit the current story whole; it is refused, not clipped. In a story of length 10,
// 8 to 12 returns -50 and erases nothing, while 8 to 10 reaches the end and passes.
XTResult DeleteText(int32_t start, int32_t end, int32_t, int32_t) {
  model::Story* story = CurrentStory();
  if (story == nullptr || start < 0 || end < start || end > story->length()) return -50;
  story->Erase(start, end);
  HostApp::Current()->model().NoteChanged(story->layout);
  return 0;
}

// Registration casts each function to one generic pointer type, so a call with an extra byte
// argument needs a function of exactly that signature. The byte is ignored.
XTResult DeleteTextClassic(int32_t start, int32_t end, int32_t a, int32_t b, uint8_t) {
  return DeleteText(start, end, a, b);
}

XTResult GetTextBoxRecord(boxid box, xttextboxrec* record) {
  if (record == nullptr || HostApp::Current()->model().StoryOf(box) == nullptr) return -50;
  *record = {};
  return 0;
}

// Style runs: maximal stretches of one point size; a style's index is the order in which its size first appears.
struct Run {
  // An index into the list built along with the runs: point sizes from RunsOf, attribute records
  // from RecordRunsOf.
  int32_t style = 0;
  int32_t length = 0;
};

// Replaces the contents of styles and returns the runs that refer to it. Stretches of 5, 3, 4 and
// 2 characters at 12, 12, 18 and 12 pt give styles {12, 18} and runs {0, 8}, {1, 4}, {0, 2}.
std::vector<Run> RunsOf(const model::Story& story, std::vector<Fixed>* styles) {
  std::vector<Run> runs;
  styles->clear();
  story.format.chars.ForEach(0, story.length(), [&](int32_t start, int32_t end, const model::CharAttrs& a) {
    auto it = std::find(styles->begin(), styles->end(), a.size);
    // For a size not seen before, the search ends at end(), so this index equals the current
    // count, the very place push_back will give it. It is taken before the push, which can
    // invalidate the iterator.
    const auto style = static_cast<int32_t>(it - styles->begin());
    if (it == styles->end()) styles->push_back(a.size);
    // Neighbouring attribute stretches may differ in font or another attribute and still share a
    // size. Joining them here keeps the runs maximal.
    if (!runs.empty() && runs.back().style == style) {
      runs.back().length += end - start;
    } else {
      runs.push_back({style, end - start});
    }
  });
  return runs;
}

// The block holds 8 bytes per run, the style index and then the length. The indexes are those of a
// table from GetStyleTable, because both come from RunsOf, as long as the story's sizes do not
// change in between. The outputs are written only on success.
XTResult GetStyleRuns(XTTextHandle text, int32_t* count, XTHandle* handle) {
  const model::Story* story = StoryOfTextHandle(text);
  if (story == nullptr || count == nullptr || handle == nullptr) return -50;
  std::vector<Fixed> styles;
  const std::vector<Run> runs = RunsOf(*story, &styles);
  XTHandle h = NewMemoryBlock(static_cast<int32_t>(runs.size() * 8));
  if (h == nullptr) return -108;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    byterec::Store<int32_t>(h->bytes.data(), i * 8, runs[i].style);
    byterec::Store<int32_t>(h->bytes.data(), i * 8 + 4, runs[i].length);
  }
  *count = static_cast<int32_t>(runs.size());
  *handle = h;
  return 0;
}

// Host 6's style runs: maximal stretches of one attribute record; a record's id is the order in which it first
// appears in the story.
template <class Attrs>
std::vector<Run> RecordRunsOf(const model::Runs<Attrs>& values, int32_t length, std::vector<Attrs>* records) {
  std::vector<Run> runs;
  records->clear();
  values.ForEach(0, length, [&](int32_t start, int32_t end, const Attrs& a) {
    // Records are matched by their own equality, so equal stretches far apart share one id. The
    // search is linear in the number of distinct records.
    auto it = std::find(records->begin(), records->end(), a);
    const auto id = static_cast<int32_t>(it - records->begin());
    if (it == records->end()) records->push_back(a);
    if (!runs.empty() && runs.back().style == id) {
      runs.back().length += end - start;
    } else {
      runs.push_back({id, end - start});
    }
  });
  return runs;
}

// The character runs compare what the block holds: the host's own hidden flag is not part of it.
std::vector<Run> CharRecordRunsOf(const model::Story& story, std::vector<model::CharAttrs>* records) {
  // A copy is changed, because clearing the flag in the story itself would show its hidden text.
  model::Runs<model::CharAttrs> shown = story.format.chars;
  // With the flag cleared, stretches that differ only in being hidden compare equal and get one
  // id. Otherwise the caller would see two ids for identical blocks.
  shown.Update(0, story.length(), [](model::CharAttrs& a) { a.hidden = false; });
  return RecordRunsOf(shown, story.length(), records);
}

// The ids given here are the ones GetTextRunRecord takes, for the same kind. Character and
// paragraph ids are numbered separately, each from 0, and another kind is refused.
XTResult GetTextRuns(XTTextHandle text, int16_t kind, int32_t* count, XTHandle* handle) {
  HostApp::Current()->noteCall("xtgetsettext 3096");
  const model::Story* story = StoryOfTextHandle(text);
  if (story == nullptr || count == nullptr || handle == nullptr) return -50;
  std::vector<Run> runs;
  if (kind == textrun::kCharacter) {
    std::vector<model::CharAttrs> records;
    runs = CharRecordRunsOf(*story, &records);
  } else if (kind == textrun::kParagraph) {
    std::vector<model::ParaAttrs> records;
    runs = RecordRunsOf(story->format.paras, story->length(), &records);
  } else {
    return -50;
  }
  // Laid out like the block of GetStyleRuns: 3 runs take 24 bytes, with the id of run i at i * 8
  // and its length 4 bytes on.
  XTHandle h = NewMemoryBlock(static_cast<int32_t>(runs.size() * 8));
  if (h == nullptr) return -108;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    byterec::Store<int32_t>(h->bytes.data(), i * 8, runs[i].style);
    byterec::Store<int32_t>(h->bytes.data(), i * 8 + 4, runs[i].length);
  }
  *count = static_cast<int32_t>(runs.size());
  *handle = h;
  return 0;
}

// Builds the list of records anew on each call instead of keeping it, so an id holds only until
// the story's attributes change. No size is passed for the output: the caller's buffer must hold a
// whole character block or paragraph record, depending on kind.
XTResult GetTextRunRecord(XTTextHandle text, int16_t kind, int32_t id, void* record) {
  const model::Story* story = StoryOfTextHandle(text);
  if (story == nullptr || record == nullptr || id < 0) return -50;
  const auto at = static_cast<std::size_t>(id);
  if (kind == textrun::kCharacter) {
    std::vector<model::CharAttrs> records;
    CharRecordRunsOf(*story, &records);
    // With 3 distinct records, ids 0 to 2 are valid and 3 is refused.
    if (at >= records.size()) return -50;
    model::StoreCharBlock(records[at], static_cast<uint8_t*>(record));
    return 0;
  }
  if (kind == textrun::kParagraph) {
    std::vector<model::ParaAttrs> records;
    RecordRunsOf(story->format.paras, story->length(), &records);
    if (at >= records.size()) return -50;
    model::StoreParaRecord(records[at], static_cast<uint8_t*>(record));
    return 0;
  }
  return -50;
}

}  // namespace

}  // namespace host

// The sizes stand in order of first appearance, so a position in the vector is the style index
// that GetStyleRuns reports.
struct XTStyleTableRec {
  std::vector<Fixed> sizes;
};

// Holds ids, not pointers: a story that goes away during a walk is then found missing by lookup
// and passed over.
struct XTStoryListRec {
  std::vector<host::model::StoryId> stories;
  // The position of the next id to try, not of the story last returned.
  std::size_t next = 0;
};

namespace host {

namespace {

// There is one table per text handle, owned by the map, so callers must not free it. A later call
// for the same handle refills the same table, and pointers given out before then show the new
// sizes.
XTResult GetStyleTable(XTTextHandle text, XTStyleTable* table) {
  static std::unordered_map<const XTTextRec*, std::unique_ptr<XTStyleTableRec>> tables;
  const model::Story* story = StoryOfTextHandle(text);
  if (story == nullptr || table == nullptr) return -50;
  auto& slot = tables[text];
  if (!slot) slot = std::make_unique<XTStyleTableRec>();
  RunsOf(*story, &slot->sizes);
  *table = slot.get();
  return 0;
}

// Reads the sizes as they were at the last GetStyleTable call, not the story itself. Only the size
// is filled in; the rest of the record is zero.
XTResult GetCharStyle(XTStyleTable table, int32_t index, xtcharattribs* record) {
  if (table == nullptr || record == nullptr || index < 0 || static_cast<std::size_t>(index) >= table->sizes.size()) {
    return -50;
  }
  *record = {};
  byterec::Store<int32_t>(record->bytes, kCharAttribSize, table->sizes[static_cast<std::size_t>(index)]);
  return 0;
}

// One list per project, made afresh by every 3110 / 3111 call; the host keeps it.
XTResult StoriesOf(model::ProjectId project, XTStoryList* out) {
  // Since the list is keyed by project, two walks over one project share it and its position. A
  // new call rewinds a walk that is still going on.
  static std::unordered_map<model::ProjectId, std::unique_ptr<XTStoryListRec>> lists;
  if (out == nullptr) return -50;
  *out = nullptr;
  const model::Model& m = HostApp::Current()->model();
  // The output is already null at this point, so an unknown project leaves the caller with no old
  // list to use by mistake.
  if (m.FindProject(project) == nullptr) return -43;
  auto& slot = lists[project];
  if (!slot) slot = std::make_unique<XTStoryListRec>();
  // The ids are a snapshot: a story added later is not walked until the list is asked for again.
  slot->stories = m.StoriesOfProject(project);
  slot->next = 0;
  *out = slot.get();
  return 0;
}

// The layout only serves to find its project, so the list takes in the stories of the whole
// project. An unknown layout returns before the output is touched.
XTResult GetLayoutStories(int32_t value, XTStoryList* out) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr) return -43;
  return StoriesOf(layout->project, out);
}

XTResult GetProjectStories(int32_t project, XTStoryList* out) { return StoriesOf(project, out); }

// Both arguments must be non-null, which FirstStory and NextStory check. The position moves past
// every id tried, including those passed over: with ids 4, 5 and 6 where 5 has no box, successive
// calls give 4, then 6, then null with -1.
XTResult StoryAt(XTStoryList list, XTTextHandle* out) {
  const model::Model& m = HostApp::Current()->model();
  while (list->next < list->stories.size()) {
    const model::Story* story = m.FindStory(list->stories[list->next++]);
    // A text handle is made from a box, so a story without boxes cannot be handed out; the first
    // box stands for the story.
    if (story != nullptr && !story->boxes.empty()) {
      *out = TextHandleOfBox(story->boxes.front());
      return 0;
    }
  }
  *out = nullptr;
  // The end of the list has its own code, so a caller can tell it from the -50 of a bad argument.
  return -1;
}

// Rewinding makes the list reusable: a walk can be started again without fetching the list anew.
XTResult FirstStory(XTStoryList list, XTTextHandle* out) {
  if (list == nullptr || out == nullptr) return -50;
  list->next = 0;
  return StoryAt(list, out);
}

// On a fresh list the position is 0, so this gives the first story even when FirstStory was not
// called.
XTResult NextStory(XTStoryList list, XTTextHandle* out) {
  if (list == nullptr || out == nullptr) return -50;
  return StoryAt(list, out);
}

// Gives what GetSelection gives, but by text handle. A handle whose box no longer belongs to its
// story is refused.
XTResult GetStoryRange(XTTextHandle text, int32_t* start, int32_t* end, int32_t* length) {
  const model::Story* story = StoryOfTextHandle(text);
  if (story == nullptr) return -50;
  if (start != nullptr) *start = story->sel_start;
  if (end != nullptr) *end = story->sel_end;
  if (length != nullptr) *length = story->length();
  return 0;
}

}  // namespace

// Null when the current item has no story, which callers must check. The story can be changed
// through the result, and the caller then reports the change itself, as DeleteText does.
model::Story* CurrentStory() {
  model::Model& m = HostApp::Current()->model();
  return m.StoryOf(m.CurrentItem(m.current_layout()));
}

const compose::BoxLines* ComposedLinesOf(model::BoxId box) {
  return compose::LinesOf(HostApp::Current()->model(), box);
}

// The current host must exist before this runs, because its profile decides which calls are
// registered.
void RegisterLineListCalls(GroupRegistry& groups) {
  groups.implement<xtgetsettext::GetLineList>(&GetLineList);
  groups.implement<xtgetsettext::GetSelection>(&GetSelection);
  groups.implement<xtgetsettext::SetSelection>(&SetSelection);
  groups.implement<xtgetsettext::DeleteText>(&DeleteText);
  groups.implement<xtgetsettext::GetTextBoxRecord>(&GetTextBoxRecord);
  groups.implement<xtgetsettext::GetStyleRuns>(&GetStyleRuns);
  groups.implement<host6::xtgetsettext::GetTextRuns>(&GetTextRuns);  // host 6 only (host6_numbers.cpp)
  groups.implement<host6::xtgetsettext::GetTextRunRecord>(&GetTextRunRecord);
  // The classic hosts number other calls 3110 and 3128 (host/groups/text_format_group.cpp).
  const bool modern = HostApp::Current()->profile().info().modern;
  if (!modern) groups.implement<xtgetsettext::DeleteTextClassic>(&DeleteTextClassic);
  if (modern) groups.implement<xtgetsettext::GetLayoutStories>(&GetLayoutStories);
  groups.implement<xtgetsettext::GetProjectStories>(&GetProjectStories);
  groups.implement<xtgetsettext::FirstStory>(&FirstStory);
  groups.implement<xtgetsettext::NextStory>(&NextStory);
  groups.implement<xtgetsettext::GetStoryRange>(&GetStoryRange);
  if (modern) groups.implement<xtgetsettext::GetStyleTable>(&GetStyleTable);
  groups.implement<xtgetsettext::GetCharStyle>(&GetCharStyle);
}

}  // namespace host
