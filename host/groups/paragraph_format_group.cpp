// The paragraph calls of the classic panes: the current document's H&J count (xthandj 722), an H&J set's record
// (xtxas 4998) and the document's baseline grid (xtprefs 978, 979, 982, 983).
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "host/groups/host_strings.h"
#include "host/groups/text_format_host.h"
#include "sdk/calls/paragraph_format.h"

namespace host {

namespace {

// Limits for the two grid setters. WriteGrid accepts the end values themselves, so an increment of
// exactly 1 or 144 passes.
constexpr Fixed kGridStartMax = IntToFixed(1000);
constexpr Fixed kGridIncrementMin = IntToFixed(1);
constexpr Fixed kGridIncrementMax = IntToFixed(144);

HostApp& App() { return *HostApp::Current(); }

// "--fail-call 'xthandj 722'" makes the count one more than the sets the document holds, as a count read from
// another set than the ids.
int32_t CountHJs() {
  model::Model& m = App().model();
  const model::Layout* layout = m.CurrentLayout();
  // The sets belong to the project, so the count goes from the current layout to its project. With
  // no layout or no project the answer is 0, even when the call is set to fail.
  const model::Project* p = layout != nullptr ? m.FindProject(layout->project) : nullptr;
  if (p == nullptr) return 0;
  const auto count = static_cast<int32_t>(p->assets.hjs.size());
  return App().profile().fails("xthandj 722") ? count + 1 : count;
}

// The record is reset to id -1 and no name before the lookup, so a failed call leaves nothing
// stale in it. A null record gives -50, while an unknown set or id gives -1.
XTResult GetHJRecord(XTAssetSet set, int32_t id, xthjrec* record) {
  if (record == nullptr) return -50;
  *record = {-1, nullptr};
  const model::TextAssets* assets = AssetsOfSet(set);
  // The id is checked before it is narrowed to 16 bits; otherwise 65537 would wrap to 1 and find
  // the wrong set.
  const model::HJSet* hj = assets != nullptr && id >= INT16_MIN && id <= INT16_MAX
                               ? assets->FindHJ(static_cast<int16_t>(id))
                               : nullptr;
  if (hj == nullptr) return -1;
  record->id = hj->id;
  record->name = MakeHostString(Utf8ToUtf16(hj->name));
  return 0;
}

// The member pointer picks the layout field, so both getters share one check and differ only in
// the field they pass.
XTResult ReadGrid(int32_t value, Fixed* out, Fixed model::Layout::*field) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || out == nullptr) return -50;
  *out = layout->*field;
  return 0;
}

// A value outside the limits is refused, not clamped, and the layout keeps its old one.
XTResult WriteGrid(int32_t value, Fixed v, Fixed minimum, Fixed maximum, Fixed model::Layout::*field) {
  model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || v < minimum || v > maximum) return -50;
  layout->*field = v;
  // Reported after the store, so whoever reacts to the change reads the new value. Writing an
  // equal value is reported too.
  App().model().NoteChanged(layout->value);
  return 0;
}

XTResult GetGridStart(int32_t value, Fixed* out) { return ReadGrid(value, out, &model::Layout::baseline_grid_start); }
XTResult SetGridStart(int32_t value, Fixed v) {
  // A start of 0 is allowed, a negative one is not.
  return WriteGrid(value, v, 0, kGridStartMax, &model::Layout::baseline_grid_start);
}
XTResult GetGridIncrement(int32_t value, Fixed* out) {
  return ReadGrid(value, out, &model::Layout::baseline_grid_increment);
}
XTResult SetGridIncrement(int32_t value, Fixed v) {
  // The minimum of 1 keeps a zero or negative grid step from being stored through this call.
  return WriteGrid(value, v, kGridIncrementMin, kGridIncrementMax, &model::Layout::baseline_grid_increment);
}

}  // namespace

void RegisterParagraphFormatCalls(GroupRegistry& groups) {
  groups.implement<xthandj::CountHJs>(&CountHJs);
  groups.implement<xtxas::GetHJRecord>(&GetHJRecord);
  groups.implement<xtprefs::GetBaselineGridStart>(&GetGridStart);
  groups.implement<xtprefs::SetBaselineGridStart>(&SetGridStart);
  groups.implement<xtprefs::GetBaselineGridIncrement>(&GetGridIncrement);
  groups.implement<xtprefs::SetBaselineGridIncrement>(&SetGridIncrement);
}

}  // namespace host
