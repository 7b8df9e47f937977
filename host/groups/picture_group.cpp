// xtpicture: re-importing a box's picture.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "sdk/calls/pictures.h"

namespace host {

namespace {

XTResult ReimportPicture(boxid box, uint8_t) {
  HostApp& app = *HostApp::Current();
  const model::Item* item = app.model().FindItem(box);
  if (item == nullptr || item->content != model::Content::kPicture || item->picture_path.empty()) return -50;
  app.noteCall("xtpicture 888");
  return 0;
}

}  // namespace

void RegisterPictureCalls(GroupRegistry& groups) { groups.implement<xtpicture::ReimportPicture>(&ReimportPicture); }

}  // namespace host
