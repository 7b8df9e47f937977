/*
 * Shows one typed length in eight measures at once. Convert reads the text into a fixed-point
 * value, then switches the document's horizontal measure to each unit in turn and lets the host's
 * formatting produce the text. The document's own measures are therefore borrowed and must be put
 * back before control returns. Wap_Convert runs this when the pane starts and when the length
 * field is hit.
 */
#include "classic/src/tk5.0_pane_convert.h"

#include "classic/MyLibrariesQ8/Q8_DocWrappers.h"
#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_tabs.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/classic_event.h"
#include "sdk/glue/xtglue.h"

namespace {

constexpr int16_t kUnitHorizontal = 115, kUnitAny = 1000;
constexpr int32_t kLabel = 1, kLength = 2, kDivider = 9;
using build::kOlderHost;
// The length field's style and range error by build.
constexpr int32_t kLengthStyle = build::kHost6 ? 2 : build::kHost7 ? 3 : 16403;
constexpr int32_t kLengthError = kOlderHost ? 27 : 26;
constexpr int16_t kLabelString = 66;

// The host measure code each result item shows, in the order they are filled.
constexpr struct {
  uint8_t code;
  // Codes and items do not run in step: code 1 goes to item 6 and code 4 to item 5. Item 9 is
  // missing because it is the divider.
  int32_t item;
} kResults[] = {{0, 3}, {3, 4}, {4, 5}, {1, 6}, {7, 7}, {6, 8}, {10, 10}, {11, 11}};

void Declare() {
  XTCall<xtxdctltxt::DeclareStaticText>(kLabel, int32_t{1});
  // The lower limit is one above the smallest 32-bit value.
  XTCall<xtxdctledt::DeclareEditField>(kLength, kLengthStyle, int32_t{0}, int32_t{kUnitAny},
                                       static_cast<Fixed>(0x80000001u), fixed::kMax, kLengthError);
  XTCall<xtxdctltxt::DeclareStaticText>(int32_t{3}, int32_t{build::kHost6 ? 9 : 0x801});
  for (int32_t item : {4, 5, 6, 7, 8, 10, 11}) {
    XTCall<xtxdctltxt::DeclareStaticText>(item, int32_t{build::kHost6 ? 9 : 1});
  }
  XTCall<xtxdctlssi::DeclareSSI>(kDivider, int32_t{68}, int32_t{0}, int32_t{0});
}

bool IsPlainEnterOrReturn(const xdwapparamrec& p) {
  const EventRecord* e = p.event;
  if (p.eventKind != wapevent::kKeyDown || e == nullptr) return false;
  const uint8_t c = EventCharacter(*e);
  const uint16_t held = eventmod::kCommand | eventmod::kShift | eventmod::kOption | eventmod::kControl;
  // Character 3 is Enter and 13 is Return; Shift-Return fails the modifier test.
  return (c == 3 || c == 13) && (e->modifiers & held) == 0;
}

}  // namespace

void Convert(Str255& text) {
  // Must come before the loop, while the document's own unit is in force. The text is then reused
  // as the output buffer, so the caller gets back the last result, not its input.
  const Fixed value = str2valbufEX(text, kUnitHorizontal);
  uint8_t horizontal = 0, vertical = 0;
  xtget_dochvmeasure(&horizontal, &vertical);
  for (const auto& r : kResults) {
    // A unit the document refuses shows nothing rather than the previous unit's text.
    if (xtset_dochvmeasure(r.code, vertical) == 0) {
      val2strbufEX(value, kUnitHorizontal, text);
    } else {
      text[0] = 0;
    }
    if constexpr (build::kHost6) {
      SetOneMetalistTextField(r.item, text, metastyle::kFieldValue);
    } else {
      xd_txt_settext(r.item, text);
    }
  }
  // An early return above this line would leave the document in one of the trial units.
  xtset_dochvmeasure(horizontal, vertical);
}

int32_t Wap_Convert(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kDeclare:
      Declare();
      p->result = 1;
      return 0;
    case wapmsg::kInit: {
      SetControlStyleWithOSCalls();
      Str255 text;
      if constexpr (build::kHost6) {
        GETSTRING(text, kLabelString, 255);
        xd_txt_settext(kLabel, text);
      }
      val2strbufEX(0, kUnitHorizontal, text);
      // The field is filled before Convert runs, because Convert overwrites the text.
      xd_edt_set(kLength, &text, 0);
      Convert(text);
      p->result = 1;
      return 0;
    }
    case wapmsg::kItemHit:
      if (p->item == kLength) {
        Str255 text;
        Fixed value = 0;
        uint8_t flag = 0;
        xd_edt_get(kLength, &text, &value, &flag);
        // Only the text is used; Convert parses it again itself.
        Convert(text);
        p->result = 0;
        // The older hosts give Return and Enter no handling of their own.
        if (!kOlderHost && IsPlainEnterOrReturn(*p)) {
          XTCall<xtxdcore::SetFocus>(int32_t{-1}, int32_t{7}, int32_t{0});
          p->result = 1;
        }
      }
      G_CURSTATE.suppressCount = 2;
      return 0;
    default:
      if (!HandlePaneMessage(p, pane::kConvert)) p->result = 0;
      return 0;
  }
}

void UpdateConvertTab() {
  const bool document = G_DOCSTATUS.context != context::kNoDocument;
  for (int32_t item : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11}) {
    int16_t state = itemstate::kEnabled;
    // Without a document there are no measures to convert with, so the label stays visible but
    // disabled and the other listed items are hidden.
    if (!document) state = item == kLabel ? itemstate::kDisabled : itemstate::kHidden;
    XTCall<xtxdcore::SetItemState>(item, state);
  }
}
