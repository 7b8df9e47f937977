/*
 * Sizes a text box to its text by trial: a step moves edges in a copy of the box record, the copy
 * is stored into the host, and a fresh line list tells whether the text overflows or has room to
 * spare. After the last step the box is offset so that its mapped top-left corner returns to where
 * it began. The selection is collapsed during the work and put back at the end, and a copy taken
 * at the start serves to roll the box back.
 */
#include "common/BoxFitting.h"

#include "common/LineRecords.h"
#include "common/ProxyGeometry.h"
#include "sdk/box_record.h"
#include "sdk/byte_record.h"
#include "sdk/calls/application.h"
#include "sdk/calls/box_facts.h"
#include "sdk/calls/box_fitting.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/item_geometry.h"
#include "sdk/calls/items.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/text.h"
#include "sdk/glue/LegacyTextWrappers.h"
#include "sdk/glue/xtglue.h"
#include "sdk/host_version.h"

namespace {

// Only the modern builds fit widths; only the host-2016 build ends a width shrink when the text rewraps.
constexpr bool kClassic = !kBuild.modern;
constexpr bool kLineCountTest = kBuildHostVersion == HostVersion::k2016;

// Clearing the lowest bit lets one comparison accept both shape codes 10 and 11.
bool HasShapeRecord(uint8_t shape) { return (shape & ~1) == 10; }

void DisposeRecord(BOX* record) { XTCall<xtxtbox::DisposeBox>(record, int16_t{1}); }

// The shape record's bounds, for the shapes that keep their rectangle there.
bool ShapeBounds(BOX& record, XTHandle* handle, fixedrect* out) {
  *handle = XTCall<xtmemory::HandleFromId>(BoxView(record, kBoxLayout).shapeHandle());
  // A block shorter than the header cannot hold the bounds. On false `out` is untouched, so
  // callers then fall back to the record's own bounds.
  if (*handle == nullptr || XTCall<xtmemory::GetHandleSize>(*handle) < shapedata::kHeaderSize) return false;
  *out = shapedata::BoundsOf(XTCall<xtmemory::HandleData>(*handle));
  return true;
}

// The top-left corner in spread coordinates, mapped through the item's geometry. Bounds from the
// record need 1 pt added, while those from the shape data are taken as they are. Without geometry,
// or when the mapping fails, the unmapped corner is used.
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
  // The rectangle must be written back where it was read: a shaped box is reshaped from its old to
  // its new rectangle, any other gets new record bounds.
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
  // A new copy for every step makes the next step build on the geometry the host has stored. The
  // copy is disposed of whether or not the host accepts it.
  BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
  if (record == nullptr) return -50;
  StepEdges(*record, delta, doWidth, doHeight);
  const auto r = static_cast<int16_t>(XTCall<xtxtbox::StoreBox>(record, box, int32_t{0}, int16_t{1}));
  DisposeRecord(record);
  return r;
}

// The classic builds set the selection through the host's legacy wrapper.
void SetSelection(int32_t start, int32_t end, int16_t flag) {
  if constexpr (kClassic) {
    xesetsel(start, end, flag);
  } else {
    XTCall<xtgetsettext::SetSelection>(start, end, flag);
  }
}

}  // namespace

bool ReadLineListFit(boxid box, XTHandle lines, int32_t* fit, int32_t* count) {
  const LineList l = ReadLineList(box, lines);
  // The fit value sits in the last record, so an empty list has none to read; `fit` and `count`
  // then keep their former values.
  if (l.count < 1) return false;
  *fit = l.FitValue();
  *count = l.count;
  return true;
}

// `step` is a positive distance: growing adds it and shrinking subtracts it. The page, selection,
// anchor and a rollback copy are all taken before the first step changes the box.
int32_t FitBoxToText(boxid box, Fixed step, uint8_t final, uint8_t doWidth, uint8_t doHeight) {
  XTCall<xtbox::PrepareBox>(box);
  pagenumdata page{};
  XTCall<xtxtbox::GetBoxPage>(box, int32_t{0}, &page);
  XTTextHandle story = nullptr;
  int32_t s = 0, e = 0;
  XTCall<xtgetsettext::GetSelection>(box, &story, &s, &e, nullptr);
  BOX* saved = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
  BOX* measure = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
  // Either copy may have failed alone, so the one that exists is released before leaving. Nothing
  // has been changed yet.
  if (saved == nullptr || measure == nullptr) {
    if (saved != nullptr) DisposeRecord(saved);
    if (measure != nullptr) DisposeRecord(measure);
    return -50;
  }
  const int16_t docID = XTCall<xtdoc::GetCurDocID>();
  const fixedpoint before = AnchorPoint(box, *measure);
  int16_t current = 0;
  XTCall<xtdoc::GetCurrentDocument>(&current);
  DisposeRecord(measure);
  SetSelection(0, 0, 1);

  int32_t result = 0;
  XTHandle lines = XTCall<xtmemory::NewHandle>(int32_t{0});
  int32_t fit = 0, count = 0;
  // When there is no handle or no readable list, `result` stays 0 and the box keeps its size, but
  // the redraw and selection steps below still run.
  if (lines != nullptr && ReadLineListFit(box, lines, &fit, &count)) {
    bool restore = false;
    if (fit == losrec::kOverflow) {
      while (fit == losrec::kOverflow) {
        result = StoreStep(box, step, doWidth, doHeight);
        if (result != 0 || !ReadLineListFit(box, lines, &fit, &count)) break;
      }
      // Growth is rolled back only when the host refused a step. A list that can no longer be read
      // also ends the loop, but with result 0, and the size reached is kept.
      restore = result != 0;
    } else {
      bool refused = false;
      while (fit == losrec::kRoomToSpare) {
        const int32_t was = count;
        result = StoreStep(box, -step, doWidth, doHeight);
        // A refused shrink was never stored, so there is nothing to step back from: the box keeps
        // the last accepted size, and the refusal is returned.
        if (result != 0) {
          refused = true;
          break;
        }
        if (!ReadLineListFit(box, lines, &fit, &count)) break;
        // A changed record count means that the narrower box has rewrapped the text; the step
        // below then takes back the width that caused it.
        if constexpr (kLineCountTest) {
          if (doWidth != 0 && count != was) break;
        }
      }
      // The loop ends one step past the last size that had room, so one step is returned. With 12
      // pt steps, a box 130 pt high that still has room at 106 but not at 94 goes 118, 106, 94 and
      // back to 106.
      if (!refused) {
        result = StoreStep(box, step, doWidth, doHeight);
        restore = result != 0;
      }
    }
    // The saved record brings back the size and position from before the first step, and the
    // host's refusal is reported to the user as well as returned.
    if (restore) {
      XTCall<xtxtbox::StoreBox>(saved, box, int32_t{0}, int16_t{1});
      XTCall<xterror::ReportResult>(static_cast<int16_t>(result));
    } else if (result == 0) {
      BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
      if (record != nullptr) {
        const fixedpoint after = AnchorPoint(box, *record);
        // Before minus after is the move that brings the corner back: an anchor that went from 72
        // pt to 75 pt gives -3 pt.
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
        DisposeRecord(record);
      }
    }
  }
  // A failure redraws the page even when `final` is 0, since steps may already have been stored.
  if (final != 0 || result != 0) {
    if constexpr (kClassic) {
      redrawpage(page.page);
      XTCall<xtwap::RedrawDocumentWindow>(current);
    } else {
      XTCall<xtpage::RedrawPage>(XTCall<xtdoc::GetDocValue>(docID), page.page);
    }
  }
  SetSelection(0, 0, 0);
  XTCall<xttext::RedrawText>(int16_t{1});
  // The user's range goes back only after the text is redrawn with the selection collapsed.
  SetSelection(s, e, 1);
  if (lines != nullptr) XTCall<xtmemory::DisposeHandle>(lines);
  DisposeRecord(saved);
  return result;
}

// Width off, height on: only the bottom edge moves.
int32_t FitBoxToText(boxid box, Fixed step, uint8_t final) { return FitBoxToText(box, step, final, 0, 1); }

