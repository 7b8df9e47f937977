// xtinfo: tests on an item.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/picture_host.h"
#include "sdk/calls/items.h"
#include "sdk/calls/pictures.h"
#include "sdk/calls/story_text.h"

namespace host {

namespace {

// Like the other tests here, this answers 0 for an id that names no item, so a 0 does not prove
// that the item exists.
uint8_t IsGroupOrSelection(boxid box) {
  const model::Item* item = HostApp::Current()->model().FindItem(box);
  return item != nullptr && item->IsGroupLike() ? 1 : 0;
}

uint8_t IsTextBox(boxid box) {
  const model::Item* item = HostApp::Current()->model().FindItem(box);
  // Text content alone is not enough: an item without a story answers 0, so a caller given 1 can
  // count on a story id being set.
  return item != nullptr && item->content == model::Content::kText && item->story != model::kNoStory ? 1 : 0;
}

uint8_t IsPictureBox(boxid box) {
  const model::Item* item = HostApp::Current()->model().FindItem(box);
  return item != nullptr && IsPictureItem(*item) ? 1 : 0;
}

}  // namespace

void RegisterInfoCalls(GroupRegistry& groups) {
  groups.implement<xtinfo::IsPictureBox>(&IsPictureBox);
  groups.implement<xtinfo::IsGroupOrSelection>(&IsGroupOrSelection);
  groups.implement<xtinfo::IsTextBox>(&IsTextBox);
}

}  // namespace host
