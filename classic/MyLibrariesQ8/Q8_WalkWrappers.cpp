/*
 * Each wrapper asks the host for the current document's value afresh, then hands back the number
 * or box the host fills in, or 0 when the call reports an error.
 */
#include "classic/MyLibrariesQ8/Q8_WalkWrappers.h"

#include "sdk/calls/item_walk.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/glue/xtglue.h"

namespace {

int32_t CurrentDocValue() { return XTCall<xtdoc::GetDocValue>(XTCall<xtdoc::GetCurDocID>()); }

}  // namespace

int16_t numpages() {
  int16_t count = 0;
  if (XTCall<xtpage::CountPages>(CurrentDocValue(), &count) != 0) return 0;
  return count;
}

int16_t nummastersprds() {
  int16_t last = 0;
  if (XTCall<xtmaster::GetLastMasterSpread>(CurrentDocValue(), &last) != 0) return 0;
  return last;
}

boxid firstbox(int16_t spread) {
  boxid box = 0;
  if (XTCall<xtbox::FirstBoxOfSpread>(CurrentDocValue(), spread, int32_t{0}, &box) != 0) return 0;
  return box;
}
