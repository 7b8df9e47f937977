#include "modern/TalliskItemHook.h"

#include "modern/TalliskItem.h"

int32_t preboxmove_callback(xtboxmoverec* rec) {
  // The host leaves these to the hooks; they are cleared whether or not the step is replaced.
  rec->moveFlags = 0;
  rec->moveByte = 0;
  if (TalliskItem* item = TalliskItem::existingInstance()) item->preBoxMoveCallback(rec);
  return 0;
}
