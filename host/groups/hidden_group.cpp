// xthidden: visible offsets of a story. Hidden text is a per-unit flag of the story; the walk steps over whole code
// points. Going on, the answer is the next visible offset or the story's length; going back, the previous visible
// offset, or the out value is left alone where none lies, so every walk ends.
#include <memory>
#include <unordered_map>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/text_handles.h"
#include "sdk/calls/story_text.h"

namespace host {

namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The start of the code point after the one at `offset`.
int32_t StepOn(const std::u16string& s, int32_t offset) {
  const auto length = static_cast<int32_t>(s.size());
  int32_t next = offset + 1;
  if (next < length && IsHigh(s[static_cast<std::size_t>(offset)]) && IsLow(s[static_cast<std::size_t>(next)])) ++next;
  return next;
}

int32_t StepBack(const std::u16string& s, int32_t offset) {
  int32_t prev = offset - 1;
  if (prev > 0 && IsLow(s[static_cast<std::size_t>(prev)]) && IsHigh(s[static_cast<std::size_t>(prev - 1)])) --prev;
  return prev;
}

XTResult GetVisibleOffset(XTTextHandle text, int32_t offset, int16_t direction, int32_t, int32_t* out) {
  const model::Story* story = StoryOfTextHandle(text);
  if (story == nullptr || out == nullptr) return -50;
  const std::u16string& s = story->text;
  const int32_t length = story->length();
  if (offset < 0 || offset > length) return -50;
  if (direction != 0) {
    if (offset >= length) return 0;
    int32_t next = StepOn(s, offset);
    while (next < length && story->HiddenAt(next)) next = StepOn(s, next);
    *out = next;
    return 0;
  }
  int32_t prev = offset;
  do {
    if (prev == 0) return 0;
    prev = StepBack(s, prev);
  } while (story->HiddenAt(prev));
  *out = prev;
  return 0;
}

[[gnu::noinline]] int32_t FirstVisibleOffsetLookedUp(XTTextHandle text, int32_t offset) {
  const model::Story* story = FindStoryOfTextHandle(text);
  return story != nullptr ? story->FirstShownFrom(offset) : -1;
}

// Called once per character by count walks: with the kept story it makes no call and saves no register.
int32_t FirstVisibleOffset(XTTextHandle text, int32_t offset, int16_t, int32_t) {
  if (HoldsKeptStory(text)) return text->found->FirstShownFrom(offset);
  return FirstVisibleOffsetLookedUp(text, offset);
}

}  // namespace

XTTextHandle TextHandleOfBox(model::BoxId box) {
  static std::unordered_map<model::StoryId, std::unique_ptr<XTTextRec>> handles;
  HostApp* app = HostApp::Current();
  const model::Story* story = app != nullptr ? app->model().StoryOf(box) : nullptr;
  if (story == nullptr) return nullptr;
  auto& slot = handles[story->id];
  if (!slot) slot = std::make_unique<XTTextRec>();
  *slot = XTTextRec{story->id, box};
  return slot.get();
}

const model::Story* FindStoryOfTextHandle(XTTextHandle text) {
  HostApp* app = HostApp::Current();
  if (app == nullptr || text == nullptr) return nullptr;
  const model::Story* story = app->model().StoryOf(text->box);
  if (story == nullptr || story->id != text->story) return nullptr;
  text->found = story;
  text->found_epoch = model::g_story_epoch;
  return story;
}

void RegisterHiddenCalls(GroupRegistry& groups) {
  groups.implement<xthidden::GetVisibleOffset>(&GetVisibleOffset);
  groups.implement<xthidden::FirstVisibleOffset>(&FirstVisibleOffset);
}

}  // namespace host
