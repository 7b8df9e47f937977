#include "classic/editions/tk4.01_greek_pictures.h"

#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_tabs.h"
#include "sdk/calls/box_fitting.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/glue/xtglue.h"

namespace {

// The host-6 host keeps the preference for the current document under its own pair; the host-7 form reads and
// writes the document's guides-shown pair.
// (A template, so that each build lists only its own pair among the calls it acquires.)
template <bool kOwnPair>
uint8_t ReadPreference() {
  uint8_t on = 0;
  if constexpr (kOwnPair) {
    XTCall<xtprefs::GetGreekPictures>(&on);
  } else {
    DocRef ref = nullptr;
    XTCall<xtdoc::GetDocRef>(XTCall<xtdoc::GetDocValue>(XTCall<xtdoc::GetCurDocID>()), &ref);
    XTCall<xtprefs::GetShowGuides>(ref, &on);
  }
  return on;
}

template <bool kOwnPair>
void WritePreference(uint8_t on) {
  if constexpr (kOwnPair) {
    XTCall<xtprefs::SetGreekPictures>(on);
  } else {
    DocRef ref = nullptr;
    XTCall<xtdoc::GetDocRef>(XTCall<xtdoc::GetDocValue>(XTCall<xtdoc::GetCurDocID>()), &ref);
    XTCall<xtprefs::SetShowGuides>(ref, on);
  }
}

}  // namespace

bool GreekPicturesShown() { return ReadPreference<build::kHost6>() != 0; }

void HandleClickOnGreekAllPictures(int32_t) {
  WritePreference<build::kHost6>(GreekPicturesShown() ? 0 : 1);
  XTCall<xtpage::RedrawPage>(XTCall<xtdoc::GetDocValue>(G_DOCSTATUS.docID), G_DOCSTATUS.page);
  ForceUpdate();
}
