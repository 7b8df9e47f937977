/*
 * Forwards to the numbered group calls; a local count lets callers pass a null count and drops any
 * number that comes without a handle.
 */
#include "sdk/glue/LegacyItemWrappers.h"

#include "sdk/calls/items.h"
#include "sdk/calls/legacy_item_calls.h"
#include "sdk/glue/xtglue.h"

XTHandle boxesingroup(boxid box, int32_t* count) {
  int32_t n = 0;
  XTHandle h = XTCall<xtgroup::GetGroupMembers>(box, &n);
  if (count != nullptr) *count = h != nullptr ? n : 0;
  return h;
}

void recalcgpbox(boxid box, int32_t flag) { XTCall<xtgroup::RecalcGroupBounds>(box, flag); }
