/*
 * Answers two yes-or-no questions about picture boxes, one from a box record alone and one by
 * asking the host.
 */
#include "common/PictureBoxes.h"

#include "sdk/calls/pictures.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"
#include "sdk/host_version.h"

bool IsEmptyPictureBox(const BOX* record) {
  if (record == nullptr) return false;
  const fixedrect r = BoxView(const_cast<BOX&>(*record), kBoxLayout).pictRect();
  return r.top == 0 && r.left == 0 && r.bottom == 0 && r.right == 0;
}

bool IsNoDiskPicture(boxid box) {
  if (XTCall<xtinfo::IsPictureBox>(box) == 0) return false;
  QXStringRef name = nullptr;
  int16_t kind = 0;
  const XTResult result = XTCall<xtpicture::GetPictureSource>(box, &name, &kind);
  // The name is not needed, but it is released even when the call reports an error.
  if (name != nullptr) XTCall<qxstring::Release>(name);
  return result == 0 && kind == picsource::kNoDiskFile;
}
