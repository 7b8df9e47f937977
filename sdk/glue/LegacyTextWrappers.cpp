/*
 * Adapts the legacy text calls to the numbered ones. The paragraph functions first ask the story
 * for its range and pass that on, so a failed range query ends them before a format is read or
 * changed. Results are host codes, 0 for success, and the handle functions add their own codes for
 * null arguments and failed allocation.
 */
#include "sdk/glue/LegacyTextWrappers.h"

#include <cstring>

#include "sdk/calls/box_fitting.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/story_text.h"
#include "sdk/glue/xtglue.h"

XTResult xesetattrib(int16_t attribute, int32_t value) {
  // Turns the legacy number into the host's positive one: -101 gives 101 - 100 = 1, and -113 gives
  // 13.
  return XTCall<xtgetsettext::SetCharAttribute>(static_cast<int16_t>(-attribute - 100), value, 0);
}

XTResult getparafmt(XTTextHandle text, xtparaformat* format) {
  int32_t start = 0, end = 0;
  if (XTResult r = XTCall<xtgetsettext::GetStoryRange>(text, &start, &end, nullptr); r != 0) return r;
  // The call fills a second format record, which this wrapper discards.
  xtparaformat spare{};
  return XTCall<xtgetsettext::GetParaAttribute>(text, start, end, int16_t{0}, static_cast<void*>(format),
                                                static_cast<void*>(&spare));
}

XTResult setparafmt(XTTextHandle text, int16_t n, int32_t value) {
  int32_t start = 0, end = 0;
  if (XTResult r = XTCall<xtgetsettext::GetStoryRange>(text, &start, &end, nullptr); r != 0) return r;
  return XTCall<xtgetsettext::SetParaAttribute>(text, start, end, n, value, 0);
}

XTResult gettabspec(XTTextHandle text, int16_t index, xttabsetrec* tabs) {
  if (tabs == nullptr) return -50;
  *tabs = xttabsetrec{0, nullptr};
  XTTabSets sets = nullptr;
  if (XTResult r = XTCall<xtgetsettext::GetStoryTabSets>(text, &sets); r != 0) return r;
  if (XTResult r = XTCall<xtgetsettext::GetTabSet>(sets, index, tabs); r != 0) {
    // A failed lookup may still have filled the record, so its handle is disposed of and the
    // record cleared; callers then own nothing.
    XTCall<xtmemory::DisposeHandle>(tabs->tabs);
    *tabs = xttabsetrec{0, nullptr};
    return r;
  }
  return 0;
}

XTResult HandToHand(XTHandle* h) {
  if (h == nullptr || *h == nullptr) return -50;
  const int32_t size = XTCall<xtmemory::GetHandleSize>(*h);
  XTHandle copy = XTCall<xtmemory::NewHandle>(size);
  // Returning before *h is assigned leaves the caller's handle in place when allocation fails.
  if (copy == nullptr) return -108;
  if (size > 0) std::memcpy(XTCall<xtmemory::HandleData>(copy), XTCall<xtmemory::HandleData>(*h), size);
  *h = copy;
  return 0;
}

XTResult xesetsel(int32_t start, int32_t end, int16_t flag) {
  return XTCall<xtgetsettext::SetSelection>(start, end, flag);
}

void redrawpage(int16_t page) {
  XTCall<xtpage::RedrawPage>(XTCall<xtdoc::GetDocValue>(XTCall<xtdoc::GetCurDocID>()), page);
}
