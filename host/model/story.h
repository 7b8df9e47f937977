// The text of a text item. One story per text box for now; text chains share one story.
#pragma once

#include <string>
#include <vector>

#include "host/model/types.h"

namespace host::model {

struct Story {
  StoryId id = kNoStory;
  DocValue layout = kNoLayout;
  // UTF-16 code units: the host counts text offsets in them.
  std::u16string text;
  std::vector<BoxId> boxes;  // the chain, first box first
  uint64_t revision = 0;     // moves on every edit, so composition caches know when to recompose
};

}  // namespace host::model
