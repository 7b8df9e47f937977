// What the text formatting calls share with the shell and the other groups: tab handles and a story's assets.
#pragma once

#include <vector>

#include "host/model/model.h"
#include "sdk/calls/text_formatting.h"
#include "sdk/xtypes.h"

namespace host {

// A new tab handle (16-byte entries: i16 kind at +0, Fixed position at +12), counted until disposed of.
XTHandle NewTabHandle(const std::vector<model::TabStop>& stops);
// The stops of a handle, at most `count` and no more than it holds.
std::vector<model::TabStop> TabStopsOf(XTHandle h, int32_t count);
// The assets of the story's project; null when the story belongs to none.
model::TextAssets* AssetsOfStory(const model::Story& story);
// The assets an asset set (xtxas 3397, 3710, 3428) stands for; null for none.
model::TextAssets* AssetsOfSet(XTAssetSet set);

}  // namespace host
