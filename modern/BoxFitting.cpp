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
constexpr Fixed kHundredPoints = 0x640000;

bool HasShapeRecord(uint8_t shape) { return (shape & ~1) == 10; }

// The fit value and record count of a fresh line list; false when the list has no end record.
bool ReadFit(boxid box, XTHandle lines, int32_t* fit, int32_t* count) {
  int32_t first = 0;
  fixedpoint origin{};
  xtgetlos(&box, &first, int16_t{0}, &origin, lines);
  const int32_t n = static_cast<int16_t>(XTCall<xtmemory::GetHandleSize>(lines) / losrec::kSize);
  const uint8_t* data = XTCall<xtmemory::HandleData>(lines);
  if (n < 1 || data == nullptr) return false;
  *fit = byterec::Load<int32_t>(data, static_cast<std::size_t>(n - 1) * losrec::kSize + losrec::kFit);
  *count = n;
  return true;
}

// The shape record's bounds, for the shapes that keep their rectangle there.
bool ShapeBounds(BOX& record, XTHandle* handle, fixedrect* out) {
  *handle = XTCall<xtmemory::HandleFromId>(BoxView(record, kBoxLayout).shapeHandle());
  if (*handle == nullptr || XTCall<xtmemory::GetHandleSize>(*handle) < shapedata::kHeaderSize) return false;
  *out = shapedata::BoundsOf(XTCall<xtmemory::HandleData>(*handle));
  return true;
}

fixedpoint AnchorPoint(boxid box, BOX& record) {
  BoxView view(record, kBoxLayout);
  fixedrect r = view.bounds();
  XTHandle handle = nullptr;
  if (!HasShapeRecord(view.shape()) || !ShapeBounds(record, &handle, &r)) {
    r = view.bounds();
    MyAdd1Point(&r);
  }
  const fixedpoint p{r.top, r.left};
  fixedpoint mapped = p;
  const xtgeometryrec* geometry = XTCall<xtgeometry::GetItemGeometry>(box);
  if (geometry == nullptr || XTCall<xtgeometry::MapPoint>(&p, geometry, &mapped) != 0) mapped = p;
  return mapped;
}

// Moves the bottom and/or right edge of the record by `delta`.
void StepEdges(BOX& record, Fixed delta, uint8_t doWidth, uint8_t doHeight) {
  BoxView view(record, kBoxLayout);
  fixedrect r;
  XTHandle handle = nullptr;
  const bool shaped = HasShapeRecord(view.shape()) && ShapeBounds(record, &handle, &r);
  if (!shaped) r = view.bounds();
  const fixedrect was = r;
  if (doHeight != 0) r.bottom = FixAdd(r.bottom, delta);
  if (doWidth != 0) r.right = FixAdd(r.right, delta);
  if (shaped) {
    XTCall<xtshape::ReshapeShape>(handle, &was, &r);
  } else {
    view.setBounds(r);
  }
}

// One step stored into the box; the host's answer.
int16_t StoreStep(boxid box, Fixed delta, uint8_t doWidth, uint8_t doHeight) {
  BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
  if (record == nullptr) return -50;
  StepEdges(*record, delta, doWidth, doHeight);
  const auto r = static_cast<int16_t>(XTCall<xtxtbox::StoreBox>(record, box, int32_t{0}, int16_t{1}));
  disposextbox(record, 1);
  return r;
}

}  // namespace

int32_t FitBoxToText(boxid box, Fixed step, uint8_t final, uint8_t doWidth, uint8_t doHeight) {
  XTCall<xtbox::PrepareBox>(box);
  pagenumdata page{};
  XTCall<xtxtbox::GetBoxPage>(box, int32_t{0}, &page);
  XTTextHandle story = nullptr;
  int32_t s = 0, e = 0;
  XTCall<xtgetsettext::GetSelection>(box, &story, &s, &e, nullptr);
  BOX* saved = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
  BOX* measure = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
  if (saved == nullptr || measure == nullptr) {
    if (saved != nullptr) disposextbox(saved, 1);
    if (measure != nullptr) disposextbox(measure, 1);
    return -50;
  }
  const int16_t docID = XTCall<xtdoc::GetCurDocID>();
  const fixedpoint before = AnchorPoint(box, *measure);
  int16_t current = 0;
  XTCall<xtdoc::GetCurrentDocument>(&current);
  disposextbox(measure, 1);
  XTCall<xtgetsettext::SetSelection>(int32_t{0}, int32_t{0}, int16_t{1});

  int32_t result = 0;
  XTHandle lines = XTCall<xtmemory::NewHandle>(int32_t{0});
  int32_t fit = 0, count = 0;
  if (lines != nullptr && ReadFit(box, lines, &fit, &count)) {
    bool restore = false;
    if (fit == losrec::kOverflow) {
      while (fit == losrec::kOverflow) {
        result = StoreStep(box, step, doWidth, doHeight);
        if (result != 0 || !ReadFit(box, lines, &fit, &count)) break;
      }
      restore = result != 0;
    } else {
      bool refused = false;
      while (fit == losrec::kRoomToSpare) {
        const int32_t was = count;
        result = StoreStep(box, -step, doWidth, doHeight);
        if (result != 0) {
          refused = true;
          break;
        }
        if (!ReadFit(box, lines, &fit, &count)) break;
        if constexpr (kBuildHostVersion != HostVersion::k10) {
          if (doWidth != 0 && count != was) break;
        }
      }
      if (!refused) {
        result = StoreStep(box, step, doWidth, doHeight);
        restore = result != 0;
      }
    }
    if (restore) {
      XTCall<xtxtbox::StoreBox>(saved, box, int32_t{0}, int16_t{1});
      XTCall<xterror::ReportResult>(static_cast<int16_t>(result));
    } else if (result == 0) {
      BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
      if (record != nullptr) {
        const fixedpoint after = AnchorPoint(box, *record);
        const Fixed dh = FixSub(before.h, after.h);
        const Fixed dv = FixSub(before.v, after.v);
        BoxView view(*record, kBoxLayout);
        XTHandle handle = nullptr;
        fixedrect shapeRect;
        if (HasShapeRecord(view.shape()) && ShapeBounds(*record, &handle, &shapeRect)) {
          XTCall<xtshape::OffsetShape>(handle, dh, dv);
        } else {
          fixedrect bounds = view.bounds();
          XTCall<xtfixedrect::OffsetFixedRect>(&bounds, dh, dv);
          view.setBounds(bounds);
        }
        XTCall<xtxtbox::StoreBox>(record, box, int32_t{0}, int16_t{1});
        disposextbox(record, 1);
      }
    }
  }
  if (final != 0 || result != 0) XTCall<xtpage::RedrawPage>(XTCall<xtdoc::GetDocValue>(docID), page.page);
  XTCall<xtgetsettext::SetSelection>(int32_t{0}, int32_t{0}, int16_t{0});
  XTCall<xttext::RedrawText>(int16_t{1});
  XTCall<xtgetsettext::SetSelection>(s, e, int16_t{1});
  if (lines != nullptr) XTCall<xtmemory::DisposeHandle>(lines);
  disposextbox(saved, 1);
  return result;
}

void FitSelectedBoxToText(boxid box, bool doHeight, bool doWidth) {
  const uint8_t w = doWidth ? 1 : 0;
  const uint8_t h = doHeight ? 1 : 0;
  XTCall<xtundo::BeginUndoRecord>(kUndoBoxGeometry, int32_t{0});
  if constexpr (kBuildHostVersion == HostVersion::k10) {
    if (FitBoxToText(box, kFitStepCoarse, 0, w, h) == 0) FitBoxToText(box, kFitStepFine, 1, w, h);
  } else {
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
    FitSelectedBoxToText(box, true, false);
    FitSelectedBoxToText(box, false, true);
    XTCall<xtundo::EndUndoRecord>();
  }
}

bool IsBoxOverflowing(boxid box) {
  XTHandle lines = XTCall<xtmemory::NewHandle>(int32_t{0});
  if (lines == nullptr) return false;
  int32_t fit = 0, count = 0;
  const bool overflowing = ReadFit(box, lines, &fit, &count) && fit == losrec::kOverflow;
  XTCall<xtmemory::DisposeHandle>(lines);
  return overflowing;
}

bool ChangeTextSize(boxid box, bool increase, bool* stop) {
  XTTextHandle story = nullptr;
  int32_t s = 0, e = 0;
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
      const int32_t style = byterec::Load<int32_t>(data, static_cast<std::size_t>(i) * 8);
      const int32_t length = byterec::Load<int32_t>(data, static_cast<std::size_t>(i) * 8 + 4);
      xtcharattribs attributes{};
      XTCall<xtgetsettext::GetCharStyle>(table, style, &attributes);
      const Fixed size = byterec::Load<int32_t>(attributes.bytes, kCharAttribSize);
      XTCall<xtgetsettext::SetSelection>(start, start + length, int16_t{1});
      const Fixed step = FixDiv(size, kHundredPoints);
      const Fixed next = increase ? FixAdd(size, step) : FixSub(size, step);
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
    if (IsBoxOverflowing(box) || stopResizing) break;
    // A step that changes nothing (a story without text) would only spin until the limit.
    if (!ChangeTextSize(box, true, &stopResizing)) break;
    if (platform::Clock::now() > limit) break;
  }
  // A size refused while growing must not leave the text overflowing: the shrink phase starts afresh.
  stopResizing = false;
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
