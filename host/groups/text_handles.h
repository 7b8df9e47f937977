// Stories at the host boundary (XTTextHandle): one stable handle per story, resolved back through the model.
#pragma once

#include "host/model/model.h"
#include "sdk/calls/text.h"

struct XTTextRec {
  host::model::StoryId story = host::model::kNoStory;
  host::model::BoxId box = host::model::kNoBox;  // a box of the story, through which the model finds it
};

namespace host {

// The handle of the box's story, the same for every box of the story; null for a box without a story.
XTTextHandle TextHandleOfBox(model::BoxId box);
// The story a handle names in the current host's model, or null.
const model::Story* StoryOfTextHandle(XTTextHandle text);

}  // namespace host
