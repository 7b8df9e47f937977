/*
 * Empties the special-characters list and refills it, row by row from character codes in the
 * host-6 build and from a MENU resource in the other.
 */
#include "classic/editions/tk4.01_special_chars.h"

#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_functions.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/glue/xtglue.h"

namespace {

constexpr int32_t kSpecialCharsMenu = 26401;
constexpr int kFirstSpecialChar = 128, kLastSpecialChar = 254;

}  // namespace

void LoadSpecialCharsPopUp(XDListID list) {
  MyEmptyPopUp(list);
  if constexpr (build::kHost6) {
    for (int c = kFirstSpecialChar; c <= kLastSpecialChar; ++c) {
      int32_t row = -1;
      XTCall<xtxdctllst::AddRow>(list, listrow::kAtEnd, &row);
      Str255 text;
      // A Pascal string: the length byte 1, then the character code as its single byte.
      text[0] = 1;
      text[1] = static_cast<uint8_t>(c);
      SetOneListRowTextMetalist(list, row, text, metastyle::kValueRow);
    }
  } else {
    XTCall<xtxdctllst::FillListFromMenu>(list, nullptr, kSpecialCharsMenu);
  }
}
