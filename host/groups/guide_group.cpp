// xtguide: the ruler guides of pages and spreads. Guides are stored as added; lists report each position 1 pt
// above the stored one, in the list layout of the host version (see sdk/calls/guides.h).
#include <cstring>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "host/groups/host_handles.h"
#include "host/model/guides.h"
#include "sdk/calls/guides.h"

namespace host {

namespace {

using model::GuideList;

HostApp& App() { return *HostApp::Current(); }

// The layout of the call, or null when the arguments name no owner the layout has.
model::Layout* Owner(int32_t value, int16_t number, int16_t kind) {
  // Gives null for an unknown layout, an invalid kind or a number out of range, so the callers can
  // answer all three with one -50.
  model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || !GuideList::ValidKind(static_cast<uint8_t>(kind))) return nullptr;
  // Page guides are checked against the page count, those of the other valid kind against the
  // spread count. Numbers start at 1: with 4 pages, 1 to 4 pass, while 0 and 5 do not.
  const int last = kind == model::kGuideOfPage ? layout->PageCount() : layout->SpreadCount();
  return number >= 1 && number <= last ? layout : nullptr;
}

// Copies the record byte for byte, so guidelinerec must be at least kGuideRecordSize long. The
// position goes into the model as the caller gave it.
std::array<uint8_t, model::kGuideRecordSize> RecordBytes(const guidelinerec& record) {
  std::array<uint8_t, model::kGuideRecordSize> bytes{};
  std::memcpy(bytes.data(), &record, bytes.size());
  return bytes;
}

// The direction is checked before anything is added. SetGuideByIndex and DelGuideByIndex instead
// rely on the guide list's own answer and turn its false into -50.
XTResult AddGuide(int32_t value, int16_t number, int16_t direction, int16_t kind, const guidelinerec* record) {
  model::Layout* layout = Owner(value, number, kind);
  if (layout == nullptr || record == nullptr || !GuideList::ValidDirection(static_cast<uint8_t>(direction))) {
    return -50;
  }
  layout->guides.Add(number, static_cast<uint8_t>(direction), static_cast<uint8_t>(kind), RecordBytes(*record));
  App().model().NoteChanged(layout->value);
  return 0;
}

// Lists the vertical guides first, then the horizontal ones, and replaces whatever the block held.
// A refused call leaves the block alone.
XTResult GetAllGuides(int32_t value, int16_t number, int16_t kind, XTHandle handle) {
  const model::Layout* layout = Owner(value, number, kind);
  if (layout == nullptr || !IsMemoryBlock(handle)) return -50;
  // A host profile can mark this call as failing; it is then refused even with good arguments.
  if (App().profile().fails("xtguide 2627")) return -50;
  // Kept apart from the full list because its size is needed later to split the total into the two
  // header counts.
  const std::vector<const model::Guide*> vertical =
      layout->guides.Of(number, model::kGuideVertical, static_cast<uint8_t>(kind));
  std::vector<const model::Guide*> all = vertical;
  for (const model::Guide* g : layout->guides.Of(number, model::kGuideHorizontal, static_cast<uint8_t>(kind))) {
    all.push_back(g);
  }
  // The classic hosts hand out the bare records after a header of counts; the modern ones an id before each.
  const bool classic = !App().profile().info().modern;
  const std::size_t header = classic ? sizeof(classicguidelisthdr) : 0;
  const std::size_t step = classic ? sizeof(guidelinerec) : sizeof(guidelistentry);
  // With 2 vertical guides and 1 horizontal, a classic host gets the header with counts 2 and 1
  // and then three bare records; a modern one gets three entries from byte 0, and learns their
  // number only from the block's size.
  handle->bytes.assign(header + all.size() * step, 0);
  if (classic) {
    classicguidelisthdr counts;
    counts.vertical = static_cast<int32_t>(vertical.size());
    counts.horizontal = static_cast<int32_t>(all.size() - vertical.size());
    std::memcpy(handle->bytes.data(), &counts, sizeof counts);
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    guidelistentry entry;
    entry.id = all[i]->id;
    std::memcpy(&entry.record, all[i]->record.data(), sizeof entry.record);
    // Raised in the local copy only, so listing never shifts the stored guide: 72 pt is reported
    // as 73. SetGuideByIndex stores what it is given, so a caller passing a listed record back has
    // to take the point off first.
    entry.record.position = FixAdd(entry.record.position, fixed::kOne);
    uint8_t* out = handle->bytes.data() + header + i * step;
    if (classic) {
      std::memcpy(out, &entry.record, sizeof entry.record);
    } else {
      std::memcpy(out, &entry, sizeof entry);
    }
  }
  return 0;
}

// Counts one direction at a time, while GetAllGuides covers both.
XTResult CountGuides(int32_t value, int16_t number, int16_t direction, int16_t kind, int16_t* count) {
  const model::Layout* layout = Owner(value, number, kind);
  if (layout == nullptr || count == nullptr || !GuideList::ValidDirection(static_cast<uint8_t>(direction))) {
    return -50;
  }
  *count = static_cast<int16_t>(layout->guides.Count(number, static_cast<uint8_t>(direction), static_cast<uint8_t>(kind)));
  return 0;
}

XTResult SetGuideByIndex(int32_t value, int16_t number, int16_t direction, int16_t index, int16_t kind,
                         const guidelinerec* record) {
  model::Layout* layout = Owner(value, number, kind);
  if (layout == nullptr || record == nullptr) return -50;
  if (!layout->guides.SetByIndex(number, static_cast<uint8_t>(direction), index, static_cast<uint8_t>(kind),
                                 RecordBytes(*record))) {
    return -50;
  }
  // Reached only when a guide was really replaced; a refused index does not mark the layout as
  // changed.
  App().model().NoteChanged(layout->value);
  return 0;
}

XTResult DelGuideByIndex(int32_t value, int16_t number, int16_t direction, int16_t index, int16_t kind) {
  model::Layout* layout = Owner(value, number, kind);
  if (layout == nullptr) return -50;
  if (!layout->guides.DeleteByIndex(number, static_cast<uint8_t>(direction), index, static_cast<uint8_t>(kind))) {
    return -50;
  }
  App().model().NoteChanged(layout->value);
  return 0;
}

}  // namespace

// Classic and modern hosts get the same functions; GetAllGuides chooses its list layout when it is
// called.
void RegisterGuideCalls(GroupRegistry& groups) {
  groups.implement<xtguide::AddGuide>(&AddGuide);
  groups.implement<xtguide::GetAllGuides>(&GetAllGuides);
  groups.implement<xtguide::CountGuides>(&CountGuides);
  groups.implement<xtguide::SetGuideByIndex>(&SetGuideByIndex);
  groups.implement<xtguide::DelGuideByIndex>(&DelGuideByIndex);
}

}  // namespace host
