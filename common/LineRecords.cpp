/*
 * Reads the host's composed-line list into a handle and finds the line that holds a text offset. A
 * `LineList` only points into that handle, so it must be used before the handle is disposed of or
 * refilled.
 */
#include "common/LineRecords.h"

#include "sdk/byte_record.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/text.h"
#include "sdk/glue/xtglue.h"

namespace {

std::size_t At(int32_t record, std::size_t field) { return static_cast<std::size_t>(record) * losrec::kSize + field; }

}  // namespace

int32_t LineList::OffsetOf(int32_t record) const { return byterec::Load<int32_t>(data, At(record, losrec::kOffset)); }
Fixed LineList::BaselineOf(int32_t record) const { return byterec::Load<int32_t>(data, At(record, losrec::kBaseline)); }
int32_t LineList::FitValue() const { return byterec::Load<int32_t>(data, At(count - 1, losrec::kFit)); }

LineList ReadLineList(boxid box, XTHandle lines) {
  LineList l;
  const XTResult r = XTCall<xtgetsettext::GetLineList>(&box, &l.first, int16_t{0}, &l.origin, lines);
  XTCall<xtutility::PassItemResult>(r);
  l.data = XTCall<xtmemory::HandleData>(lines);
  l.count = l.data != nullptr ? static_cast<int16_t>(XTCall<xtmemory::GetHandleSize>(lines) / losrec::kSize) : 0;
  // The 16-bit cast can turn a very large count negative; it is then treated as empty.
  if (l.count < 0) l.count = 0;
  return l;
}

int32_t LineRecordOfOffset(const LineList& lines, int32_t offset) {
  const int32_t n = lines.count;
  if (n < 2) return -1;
  int32_t l = n;
  for (int32_t i = 0; i < n; ++i) {
    if (lines.OffsetOf(i) > offset - lines.first) {
      l = i;
      break;
    }
  }
  if (l == 0) l = 1;
  return (l == n ? n - 1 : l) - 1;
}
