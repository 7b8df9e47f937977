// xthidden: visible offsets of a story. Every character is visible for now; the walk steps over whole code points
// and leaves the out value alone where no visible offset lies (the end going on, the start going back).
#include <memory>
#include <unordered_map>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/text_handles.h"

namespace host {

namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

XTResult GetVisibleOffset(XTTextHandle text, int32_t offset, int16_t direction, int32_t, int32_t* out) {
  const model::Story* story = StoryOfTextHandle(text);
  if (story == nullptr || out == nullptr) return -50;
  const std::u16string& s = story->text;
  const auto length = static_cast<int32_t>(s.size());
  if (offset < 0 || offset > length) return -50;
  if (direction != 0) {
    if (offset >= length) return 0;
    int32_t next = offset + 1;
    if (next < length && IsHigh(s[static_cast<std::size_t>(offset)]) && IsLow(s[static_cast<std::size_t>(next)])) {
      ++next;
    }
    *out = next;
    return 0;
  }
  if (offset == 0) return 0;
  int32_t prev = offset - 1;
  if (prev > 0 && IsLow(s[static_cast<std::size_t>(prev)]) && IsHigh(s[static_cast<std::size_t>(prev - 1)])) --prev;
  *out = prev;
  return 0;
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

const model::Story* StoryOfTextHandle(XTTextHandle text) {
  HostApp* app = HostApp::Current();
  if (app == nullptr || text == nullptr) return nullptr;
  const model::Story* story = app->model().StoryOf(text->box);
  return story != nullptr && story->id == text->story ? story : nullptr;
}

void RegisterHiddenCalls(GroupRegistry& groups) { groups.implement<xthidden::GetVisibleOffset>(&GetVisibleOffset); }

}  // namespace host
