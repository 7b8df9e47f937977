// xtprefs of the host-6 host: the current layout's greek-pictures preference, under a pair of its own. The host keeps
// it apart from guides shown, which the later hosts' XTensions toggle with 3569/3566.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "sdk/calls/layout_facts.h"

namespace host {

namespace {

XTResult GetGreekPictures(uint8_t* on) {
  const model::Layout* layout = HostApp::Current()->model().CurrentLayout();
  if (layout == nullptr || on == nullptr) return -50;
  *on = layout->display.greek_pictures ? 1 : 0;
  return 0;
}

XTResult SetGreekPictures(uint8_t on) {
  model::Layout* layout = HostApp::Current()->model().CurrentLayout();
  if (layout == nullptr) return -50;
  layout->display.greek_pictures = on != 0;
  HostApp::Current()->model().NoteChanged(layout->value);
  return 0;
}

}  // namespace

void RegisterGreekPicturesCalls(GroupRegistry& groups) {
  const HostApp* app = HostApp::Current();
  if (app == nullptr || app->profile().version != HostVersion::k6) return;
  groups.implement<xtprefs::GetGreekPictures>(&GetGreekPictures);
  groups.implement<xtprefs::SetGreekPictures>(&SetGreekPictures);
}

}  // namespace host
