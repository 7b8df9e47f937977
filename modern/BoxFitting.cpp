/*
 * Fits a box to its text, or a story's text to its box, by asking the host for small steps.
 * ResizeTextToFitBox alternates IsBoxOverflowing with ChangeTextSize, growing first and then
 * shrinking, while the two box functions hand falling step sizes to FitBoxToText. The working
 * state lives in the host's selection, text-fit preference and undo record, so each must be
 * restored or closed before returning.
 */
#include "modern/BoxFitting.h"

#include <algorithm>

#include "modern/HostWrappers.h"
#include "modern/TalliskWindow.h"
#include "platform/Clock.h"
#include "common/ProxyGeometry.h"
#include "sdk/box_record.h"
#include "sdk/byte_record.h"
#include "sdk/calls/application.h"
#include "sdk/calls/box_facts.h"
#include "sdk/calls/box_fitting.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/item_geometry.h"
#include "sdk/calls/items.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/story_text.h"
#include "sdk/glue/xtglue.h"
#include "sdk/host_version.h"

namespace {

using xtundo::kUndoBoxGeometry;
using xtundo::kUndoText;
constexpr double kResizePhaseSeconds = 10.0;
// 100.0 as a 16.16 fixed number (0x64 is 100), the divisor that yields a 1 % step.
constexpr Fixed kHundredPoints = 0x640000;

}  // namespace

void FitSelectedBoxToText(boxid box, bool doHeight, bool doWidth) {
  const uint8_t w = doWidth ? 1 : 0;
  const uint8_t h = doHeight ? 1 : 0;
  XTCall<xtundo::BeginUndoRecord>(kUndoBoxGeometry, int32_t{0});
  if constexpr (kBuildHostVersion == HostVersion::k10) {
    if (FitBoxToText(box, kFitStepCoarse, 0, w, h) == 0) FitBoxToText(box, kFitStepFine, 1, w, h);
  } else {
    // A result of 0 from the coarse pass leads on to the finer ones; any other result ends the
    // sequence.
    if (FitBoxToText(box, kFitStepCoarse, 0, w, h) == 0) {
      FitBoxToText(box, kFitStepFine, 0, w, h);
      FitBoxToText(box, kFitStepFinest, 1, w, h);
    }
  }
  XTCall<xtundo::EndUndoRecord>();
}

void FitSelectedBoxBothWays(boxid box) {
  if constexpr (kBuildHostVersion == HostVersion::k10) {
    FitSelectedBoxToText(box, true, true);
  } else {
    XTCall<xtundo::BeginUndoRecord>(kUndoBoxGeometry, int32_t{0});
    FitSelectedBoxToText(box, true, true);
    // These passes open their own undo records inside the outer one and start from the box the
    // combined pass left.
    FitSelectedBoxToText(box, true, false);
    FitSelectedBoxToText(box, false, true);
    XTCall<xtundo::EndUndoRecord>();
  }
}

bool IsBoxOverflowing(boxid box) {
  XTHandle lines = XTCall<xtmemory::NewHandle>(int32_t{0});
  if (lines == nullptr) return false;
  int32_t fit = 0, count = 0;
  // A failed read counts as not overflowing, just like a failed allocation above.
  const bool overflowing = ReadLineListFit(box, lines, &fit, &count) && fit == losrec::kOverflow;
  XTCall<xtmemory::DisposeHandle>(lines);
  return overflowing;
}

bool ChangeTextSize(boxid box, bool increase, bool* stop) {
  XTTextHandle story = nullptr;
  int32_t s = 0, e = 0;
  // The selection is saved because the loop below moves it from run to run.
  XTCall<xtgetsettext::GetSelection>(box, &story, &s, &e, nullptr);
  XTCall<xtgetsettext::SetSelection>(int32_t{0}, int32_t{0}, int16_t{1});
  int32_t count = 0;
  XTHandle runs = nullptr;
  XTStyleTable table = nullptr;
  XTCall<xtgetsettext::GetStyleRuns>(story, &count, &runs);
  XTCall<xtgetsettext::GetStyleTable>(story, &table);
  bool stepped = false;
  if (runs != nullptr) {
    // The count is capped by what the handle holds.
    const int32_t held = XTCall<xtmemory::GetHandleSize>(runs) / 8;
    const uint8_t* data = XTCall<xtmemory::HandleData>(runs);
    int32_t start = 0;
    for (int32_t i = 0; i < std::min(count, held) && data != nullptr; ++i) {
      // An entry takes 8 bytes: style at 0, length at 4. It holds no offset, hence the running sum
      // in start: lengths 5 and 3 select 0 to 5, then 5 to 8.
      const int32_t style = byterec::Load<int32_t>(data, static_cast<std::size_t>(i) * 8);
      const int32_t length = byterec::Load<int32_t>(data, static_cast<std::size_t>(i) * 8 + 4);
      xtcharattribs attributes{};
      XTCall<xtgetsettext::GetCharStyle>(table, style, &attributes);
      const Fixed size = byterec::Load<int32_t>(attributes.bytes, kCharAttribSize);
      XTCall<xtgetsettext::SetSelection>(start, start + length, int16_t{1});
      // Steps compound, being 1 % of the present size: 12 pt grows to 12.12, and a step down from
      // there gives 11.9988.
      const Fixed step = FixDiv(size, kHundredPoints);
      const Fixed next = increase ? FixAdd(size, step) : FixSub(size, step);
      // A refusal does not end the loop, so later runs are still stepped. The flag is never
      // cleared here; that is left to the caller.
      if (XTCall<xtgetsettext::SetCharAttribute>(kCharAttributeSize, next, int32_t{0}) != 0) *stop = true;
      stepped = true;
      start += length;
    }
    XTCall<xtmemory::DisposeHandle>(runs);
  }
  XTCall<xtgetsettext::SetSelection>(s, e, int16_t{1});
  XTCall<xttext::RedrawText>(int16_t{1});
  return stepped;
}

void ResizeTextToFitBox(boxid box, int16_t docID) {
  bool stopResizing = false;
  const int32_t docValue = XTCall<xtdoc::GetDocValue>(docID);
  uint8_t pref = 0;
  XTCall<xtprefs::GetTextFitPref>(docValue, &pref);
  XTCall<xtprefs::SetTextFitPref>(docValue, uint8_t{0});
  XTCall<xtundo::BeginUndoRecord>(kUndoText, int32_t{0});

  double limit = platform::Clock::now() + kResizePhaseSeconds;
  for (;;) {
    // A box that already overflows skips growing. Otherwise growth runs until the text no longer
    // fits, and shrinking takes back the excess.
    if (IsBoxOverflowing(box) || stopResizing) break;
    // A step that changes nothing (a story without text) would only spin until the limit.
    if (!ChangeTextSize(box, true, &stopResizing)) break;
    if (platform::Clock::now() > limit) break;
  }
  // A size refused while growing must not leave the text overflowing: the shrink phase starts afresh.
  stopResizing = false;
  // Shrinking gets its own full time limit, even when growing used up the first one.
  limit = platform::Clock::now() + kResizePhaseSeconds;
  while (IsBoxOverflowing(box) && !stopResizing) {
    if (!ChangeTextSize(box, false, &stopResizing)) break;
    if (platform::Clock::now() > limit) break;
  }

  XTCall<xtundo::EndUndoRecord>();
  XTCall<xtprefs::SetTextFitPref>(docValue, pref);
  ForceDocumentWindowToFront();
  pagenumdata page{};
  XTCall<xtxtbox::GetBoxPage>(box, int32_t{0}, &page);
  XTCall<xtpage::RedrawPage>(docValue, page.page);
}
