// xtprefs: the document preferences the palette reads and sets — measurement units and the spread ruler.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"

namespace host {

namespace {

XTResult GetDocHVMeasure(int32_t value, uint8_t* horizontal, uint8_t* vertical) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || horizontal == nullptr || vertical == nullptr) return -50;
  *horizontal = static_cast<uint8_t>(layout->horizontal_unit);
  *vertical = static_cast<uint8_t>(layout->vertical_unit);
  return 0;
}

XTResult SetDocHVMeasure(int32_t value, uint8_t horizontal, uint8_t vertical) {
  model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || !model::IsStorableUnitCode(horizontal) || !model::IsStorableUnitCode(vertical)) return -50;
  layout->horizontal_unit = static_cast<model::MeasureUnit>(horizontal);
  layout->vertical_unit = static_cast<model::MeasureUnit>(vertical);
  HostApp::Current()->model().NoteChanged(layout->value);
  return 0;
}

XTResult GetDocSpreadRuler(int32_t value, uint8_t* on) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || on == nullptr) return -50;
  *on = layout->spread_ruler ? 1 : 0;
  return 0;
}

}  // namespace

void RegisterPrefsCalls(GroupRegistry& groups) {
  groups.implement<xtprefs::GetDocHVMeasure>(&GetDocHVMeasure);
  groups.implement<xtprefs::SetDocHVMeasure>(&SetDocHVMeasure);
  groups.implement<xtprefs::GetDocSpreadRuler>(&GetDocSpreadRuler);
}

}  // namespace host
