// xtxte: the text engine's lines of a box, answered from the composer. A box of n composed lines has n + 1 engine
// lines: line i < n carries its start offset relative to the box's first character, the last one the box's fit
// value (0x70000000 or more, so it is never counted).
#include <memory>
#include <unordered_map>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/current_story.h"
#include "sdk/calls/story_text.h"

struct XTTextEngineRec {
  host::model::BoxId box = host::model::kNoBox;
};

namespace host {

namespace {

const compose::BoxLines* LinesOf(XTTextEngine engine) {
  return engine != nullptr ? ComposedLinesOf(engine->box) : nullptr;
}

XTTextEngine GetTextEngine(boxid box) {
  static std::unordered_map<model::BoxId, std::unique_ptr<XTTextEngineRec>> engines;
  if (HostApp::Current()->model().StoryOf(box) == nullptr) return nullptr;
  auto& slot = engines[box];
  if (!slot) slot = std::make_unique<XTTextEngineRec>(XTTextEngineRec{box});
  return slot.get();
}

uint8_t HoldsOffset(XTTextEngine engine, int32_t offset) {
  const compose::BoxLines* lines = LinesOf(engine);
  return lines != nullptr && lines->Holds(offset) ? 1 : 0;
}

int32_t LineOfOffset(XTTextEngine engine, int32_t offset) {
  const compose::BoxLines* lines = LinesOf(engine);
  return lines != nullptr ? lines->LineOf(offset) : -1;
}

int32_t LineCount(XTTextEngine engine) {
  const compose::BoxLines* lines = LinesOf(engine);
  return lines != nullptr ? static_cast<int32_t>(lines->lines.size()) + 1 : 0;
}

int32_t LineValue(XTTextEngine engine, int32_t index) {
  const compose::BoxLines* lines = LinesOf(engine);
  if (lines == nullptr || index < 0) return 0x7FFFFFFF;
  const auto n = static_cast<int32_t>(lines->lines.size());
  if (index < n) return lines->lines[static_cast<std::size_t>(index)].start - lines->first;
  return index == n ? lines->fit : 0x7FFFFFFF;
}

}  // namespace

void RegisterTextEngineCalls(GroupRegistry& groups) {
  groups.implement<xtxte::GetTextEngine>(&GetTextEngine);
  groups.implement<xtxte::HoldsOffset>(&HoldsOffset);
  groups.implement<xtxte::LineOfOffset>(&LineOfOffset);
  groups.implement<xtxte::LineCount>(&LineCount);
  groups.implement<xtxte::LineValue>(&LineValue);
}

}  // namespace host
