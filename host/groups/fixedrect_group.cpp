// xtfixedrect: rectangle arithmetic.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "sdk/calls/item_geometry.h"

namespace host {

namespace {

// Moves the rectangle in place. Both edges of an axis take the same delta, so its size is kept:
// top 10 and bottom 30 with dv 5 become 15 and 35.
XTResult OffsetFixedRect(fixedrect* r, Fixed dh, Fixed dv) {
  HostApp::Current()->noteCall("xtfixedrect 617");
  if (r == nullptr) return -50;
  r->top = FixAdd(r->top, dv);
  r->bottom = FixAdd(r->bottom, dv);
  r->left = FixAdd(r->left, dh);
  r->right = FixAdd(r->right, dh);
  return 0;
}

}  // namespace

void RegisterFixedRectCalls(GroupRegistry& groups) { groups.implement<xtfixedrect::OffsetFixedRect>(&OffsetFixedRect); }

}  // namespace host
