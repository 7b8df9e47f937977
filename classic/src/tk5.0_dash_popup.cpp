/*
 * Rebuilds a popup list from the current project's dash assets, each looked up by index through
 * the host. The check mark goes by name: the current index is first turned into a name, which is
 * then compared with each row's name as the rows are added.
 */
#include "classic/src/tk5.0_dash_popup.h"

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_functions.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/strings.h"
#include "sdk/calls/text_formatting.h"
#include "sdk/glue/xtglue.h"

namespace {

// The name of dash `index`; empty when the host has none.
void DashName(XTAssetSet set, int32_t index, Str255& name) {
  pstr::Clear(name);
  QXStringRef s = nullptr;
  if (XTCall<xtxas::GetDashName>(set, assetkind::kDashes, index, &s) == 0) GetLocalStringFromQXStringRef(s, name);
  // Released whether or not the name was copied, since a failed call may still have set the
  // string.
  if (s != nullptr) XTCall<qxstring::Release>(s);
}

}  // namespace

void LoadDashStyleListToPopUp(XDListID list, int16_t current) {
  MyEmptyPopUp(list);
  Str255 text;
  pstr::Assign(text, "Edit Dashes & Stripes...");
  AddRowWithStringToList(list, text, metastyle::kCommandRow);
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  int32_t project = 0;
  XTCall<xtproject::GetCurProjectID>(&project);
  XTAssetSet set = XTCall<xtxas::GetProjectAssetSet>(project);
  const int32_t count = XTCall<xtxas::CountAssets>(set, assetkind::kDashes);
  if (count <= 0) return;
  Str255 currentName;
  DashName(set, current, currentName);
  for (int32_t i = 0; i < count; ++i) {
    Str255 name;
    DashName(set, i, name);
    const int32_t row = AddRowWithStringToList(list, name, metastyle::kValueRow);
    // Rejects a row that was not added (-1) and an empty current name, which would otherwise match
    // unnamed dashes.
    if (row >= 0 && currentName[0] != 0 && pstr::View(currentName) == pstr::View(name)) {
      XTCall<xtxdctllst::CheckRow>(list, row);
    }
  }
}
