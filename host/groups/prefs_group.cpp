// xtprefs: the document preferences the palette reads and sets — measurement units, the spread ruler, guides shown
// and trim view.
#include <map>
#include <string>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "sdk/calls/box_fitting.h"
#include "sdk/calls/layout_facts.h"

namespace host {

namespace {

// The one-byte text preference of each layout; 1 until a call sets it.
std::map<model::DocValue, uint8_t>& TextFitPrefs() {
  // Kept beside the model, keyed by the layout's value, so setting it does not mark the layout as
  // changed.
  static std::map<model::DocValue, uint8_t> prefs;
  return prefs;
}

XTResult GetTextFitPref(int32_t value, uint8_t* out) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || out == nullptr) return -50;
  // Looks up without inserting, so a layout that was only read gets no entry and keeps answering
  // 1.
  auto it = TextFitPrefs().find(layout->value);
  *out = it == TextFitPrefs().end() ? 1 : it->second;
  return 0;
}

XTResult SetTextFitPref(int32_t value, uint8_t on) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr) return -50;
  // The byte is stored as given, so 2 reads back as 2, unlike the display switches below, which
  // come back as 0 or 1.
  TextFitPrefs()[layout->value] = on;
  return 0;
}

XTResult GetDocHVMeasure(int32_t value, uint8_t* horizontal, uint8_t* vertical) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || horizontal == nullptr || vertical == nullptr) return -50;
  *horizontal = static_cast<uint8_t>(layout->horizontal_unit);
  *vertical = static_cast<uint8_t>(layout->vertical_unit);
  return 0;
}

XTResult SetDocHVMeasure(int32_t value, uint8_t horizontal, uint8_t vertical) {
  model::Layout* layout = LayoutOfDocValue(value);
  // Both codes are checked before either is stored, so one bad code leaves both units as they
  // were.
  if (layout == nullptr || !model::IsStorableUnitCode(horizontal) || !model::IsStorableUnitCode(vertical)) return -50;
  // "--fail-call 'xtprefs 920 CODE'" refuses one measure code, as a host that does not offer it.
  const HostProfile& profile = HostApp::Current()->profile();
  // The set failure is asked for once per code, still ahead of the assignments, so refusing the
  // vertical code also keeps the old horizontal unit.
  for (uint8_t code : {horizontal, vertical}) {
    if (profile.fails("xtprefs 920 " + std::to_string(code))) return -50;
  }
  layout->horizontal_unit = static_cast<model::MeasureUnit>(horizontal);
  layout->vertical_unit = static_cast<model::MeasureUnit>(vertical);
  // Reported once, after both units are in place, so whoever acts on the change finds a matching
  // pair.
  HostApp::Current()->model().NoteChanged(layout->value);
  return 0;
}

// Only reads the setting; no call registered here changes it.
XTResult GetDocSpreadRuler(int32_t value, uint8_t* on) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || on == nullptr) return -50;
  *on = layout->spread_ruler ? 1 : 0;
  return 0;
}

// A display switch of the layout (reference): read into the out byte, written as 0 or 1.
XTResult ReadSwitch(DocRef ref, uint8_t* out, bool model::DisplayState::*field) {
  const model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr || out == nullptr) return -50;
  *out = layout->display.*field ? 1 : 0;
  return 0;
}

// Takes a layout reference, resolved by LayoutOfRef, where the text and unit preferences above
// take a document value.
XTResult WriteSwitch(DocRef ref, uint8_t on, bool model::DisplayState::*field) {
  model::Layout* layout = LayoutOfRef(ref);
  if (layout == nullptr) return -50;
  // Any non-zero byte turns the switch on: 5 is stored as true and reads back as 1.
  layout->display.*field = on != 0;
  // The change is noted even when the switch already had this value.
  HostApp::Current()->model().NoteChanged(layout->value);
  return 0;
}

// These four only bind a call to its field; checking and storing happen in ReadSwitch and
// WriteSwitch.
XTResult SetShowGuides(DocRef ref, uint8_t on) { return WriteSwitch(ref, on, &model::DisplayState::guides_shown); }
XTResult GetShowGuides(DocRef ref, uint8_t* on) { return ReadSwitch(ref, on, &model::DisplayState::guides_shown); }
XTResult GetTrimView(DocRef ref, uint8_t* on) { return ReadSwitch(ref, on, &model::DisplayState::trim_view); }
XTResult SetTrimView(DocRef ref, uint8_t on) { return WriteSwitch(ref, on, &model::DisplayState::trim_view); }

}  // namespace

// Each handler is tied to its call's type, so a new preference needs both a function above and a
// line here.
void RegisterPrefsCalls(GroupRegistry& groups) {
  groups.implement<xtprefs::SetShowGuides>(&SetShowGuides);
  groups.implement<xtprefs::GetShowGuides>(&GetShowGuides);
  groups.implement<xtprefs::GetTrimView>(&GetTrimView);
  groups.implement<xtprefs::SetTrimView>(&SetTrimView);
  groups.implement<xtprefs::GetTextFitPref>(&GetTextFitPref);
  groups.implement<xtprefs::SetTextFitPref>(&SetTextFitPref);
  groups.implement<xtprefs::GetDocHVMeasure>(&GetDocHVMeasure);
  groups.implement<xtprefs::SetDocHVMeasure>(&SetDocHVMeasure);
  groups.implement<xtprefs::GetDocSpreadRuler>(&GetDocSpreadRuler);
}

}  // namespace host
