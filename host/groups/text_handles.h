// Stories at the host boundary (XTTextHandle): one stable handle per story, resolved back through the model.
#pragma once

#include "host/model/model.h"
#include "sdk/calls/text.h"

struct XTTextRec {
  host::model::StoryId story = host::model::kNoStory;
  host::model::BoxId box = host::model::kNoBox;  // a box of the story, through which the model finds it
  // The story last found, good while the story epoch is the one noted: per-character calls then cost no lookup.
  const host::model::Story* found = nullptr;
  uint64_t found_epoch = 0;
};

namespace host {

// The handle of the box's story, the same for every box of the story; null for a box without a story.
XTTextHandle TextHandleOfBox(model::BoxId box);
// The story a handle names in the current host's model, looked up through its box.
const model::Story* FindStoryOfTextHandle(XTTextHandle text);

// Whether the story kept in the handle from its last lookup is good: no story went and no box left its story since.
// It is then never null, as an epoch is noted only with a story found and the story epoch is never 0.
inline bool HoldsKeptStory(XTTextHandle text) { return text != nullptr && text->found_epoch == model::g_story_epoch; }

// The story kept in the handle, or null.
inline const model::Story* KeptStoryOfTextHandle(XTTextHandle text) {
  return HoldsKeptStory(text) ? text->found : nullptr;
}

// The story a handle names in the current host's model, or null. The per-character calls cost no lookup: the
// story found last is kept in the handle.
inline const model::Story* StoryOfTextHandle(XTTextHandle text) {
  const model::Story* kept = KeptStoryOfTextHandle(text);
  return kept != nullptr ? kept : FindStoryOfTextHandle(text);
}

}  // namespace host
