/*
 * Keeps two values in one function-local Held object: the preferences dictionary and the open-with
 * list. A load copies each from the preferences domain, filters it through the default table or
 * the list cleaner and replaces the held value; a save writes the held value back. The keyed reads
 * and setGlobal work directly on the held dictionary, so a change is seen by the next read at once
 * but reaches the disk only with a save. Before the first load and after a release the dictionary
 * is empty, so typed reads answer false, 0 or an empty string, not the table's defaults.
 */
#include "modern/TalliskGlobals.h"

#include <cmath>
#include <memory>
#include <vector>

#include "modern/BuildConstants.h"
#include "platform/cocoa/Preferences.h"

using platform::cocoa::Preferences;
using platform::cocoa::PropertyValue;

namespace {

using Type = PropertyValue::Type;

// The type of each literal counts, because Acceptable compares it with the stored value: the
// window origins are written 0.0 to make them reals. An empty limit leaves that side open, and
// limits are checked for integers only.
std::vector<PreferenceDefault> MakeDefaults() {
  using namespace prefkey;
  std::vector<PreferenceDefault> rows = {
      {kCurrentTab, PropertyValue(0), 0, 4},
      {kPaletteOpen, PropertyValue(true), {}, {}},
      {kPostAppCount, PropertyValue(0), {}, {}},
      {kPostAppType, PropertyValue(0), {}, {}},
      {kWindowOriginX, PropertyValue(0.0), {}, {}},
      {kWindowOriginY, PropertyValue(0.0), {}, {}},
      {kRecentAppsCount, PropertyValue(1), 0, 4},
      {kTextCountType, PropertyValue(0), {}, {}},
      {kTextCountIncludeSpaces, PropertyValue(true), {}, {}},
      {kTextCountIncludeReturn, PropertyValue(false), {}, {}},
      {kTextCaseType, PropertyValue(0), {}, {}},
      {kItemFindTextType, PropertyValue(0), {}, {}},
      {kItemProxyPoint, PropertyValue(0), 0, 4},
      {kDocumentLockedUnits, PropertyValue(true), {}, {}},
      {kItemNudgeAmount, PropertyValue("1pt"), {}, {}},
      {kItemFindPictureType, PropertyValue(0), {}, {}},
      {kItemFindWhatType, PropertyValue(0), 0, 1},
      {kItemFindIncludeTableCells, PropertyValue(false), {}, {}},
      {kTextOpenExportedFile, PropertyValue(true), {}, {}},
      {kTextExportType, PropertyValue(0), {}, {}},
      {kTextExportFormat, PropertyValue(0), {}, {}},
      {kContextSensitivePalette, PropertyValue(true), {}, {}},
  };
  // MergedPreferences walks these rows, so in the host-10 build stored keystroke keys are not
  // carried into the held dictionary.
  if constexpr (!build::kHost10) {
    const std::vector<PreferenceDefault> shortcuts = {
        {kKeystrokeTypeApplyTools, PropertyValue(9), 0, 10},
        {kKeystrokeUseShiftApplyTools, PropertyValue(true), {}, {}},
        {kKeystrokeUseOptionApplyTools, PropertyValue(false), {}, {}},
        {kKeystrokeUseControlApplyTools, PropertyValue(false), {}, {}},
        {kKeystrokeTypeApplyCase, PropertyValue(8), 0, 10},
        {kKeystrokeUseShiftApplyCase, PropertyValue(true), {}, {}},
        {kKeystrokeUseOptionApplyCase, PropertyValue(false), {}, {}},
        {kKeystrokeUseControlApplyCase, PropertyValue(false), {}, {}},
    };
    rows.insert(rows.end(), shortcuts.begin(), shortcuts.end());
  }
  return rows;
}

// The type test comes first, so the typed reads below meet a value of their own kind. Both limits
// are inclusive: for recentAppsCount (0 to 4) a stored 4 is taken, while 5 or -1 is refused and
// the row falls back to 1.
bool Acceptable(const PreferenceDefault& row, const PropertyValue& stored) {
  if (stored.type() != row.value.type()) return false;
  // NaN and the infinities have the right type, so they need a test of their own.
  if (stored.is(Type::Real) && !std::isfinite(stored.realValue())) return false;
  if (stored.is(Type::Integer)) {
    const int64_t v = stored.integerValue();
    if (row.minimum && v < *row.minimum) return false;
    if (row.maximum && v > *row.maximum) return false;
  }
  return true;
}

// The stored value as the row takes it: of the default's type, or a whole number where a real is due (a list
// written by hand or by another program may say <integer>).
std::optional<PropertyValue> Accepted(const PreferenceDefault& row, const PropertyValue& stored) {
  // This must come before Acceptable, which would refuse the integer for its type. A stored
  // integer 120 for windowOriginX becomes 120.0; the reverse is not done, so a real 2.0 for
  // currentTab is refused.
  if (row.value.is(Type::Real) && stored.is(Type::Integer)) {
    return PropertyValue(static_cast<double>(stored.integerValue()));
  }
  if (!Acceptable(row, stored)) return std::nullopt;
  return stored;
}

// Both collections start empty but already of their proper type, so lookups and writes work before
// anything is loaded.
struct Held {
  PropertyValue preferences = PropertyValue(PropertyValue::Dictionary{});
  PropertyValue openWithApps = PropertyValue(PropertyValue::Array{});
  std::unique_ptr<TalliskGlobals> instance;
};

// Made at the first call, so use from another file's static initializer does not depend on
// initialization order.
Held& held() {
  static Held h;
  return h;
}

}  // namespace

std::span<const PreferenceDefault> PreferenceDefaults() {
  // Built once and never changed afterwards, which keeps the returned span valid until the program
  // ends.
  static const std::vector<PreferenceDefault> rows = MakeDefaults();
  return rows;
}

// Walks the table rather than the stored dictionary, so the result has an entry for every row. A
// stored currentTab of 7 with paletteOpen false gives currentTab 0, paletteOpen false and the
// default for each other key.
PropertyValue MergedPreferences(const PropertyValue* stored) {
  PropertyValue::Dictionary merged;
  const bool useStored = stored != nullptr && stored->is(Type::Dictionary) && !stored->dictionaryValue().empty();
  for (const PreferenceDefault& row : PreferenceDefaults()) {
    const PropertyValue* value = useStored ? stored->find(row.key) : nullptr;
    const std::optional<PropertyValue> accepted = value != nullptr ? Accepted(row, *value) : std::nullopt;
    merged[row.key] = accepted ? *accepted : row.value;
  }
  return PropertyValue(std::move(merged));
}

PropertyValue CleanOpenWithAppList(const PropertyValue* stored) {
  PropertyValue::Array list;
  if (stored == nullptr || !stored->is(Type::Array)) return PropertyValue(std::move(list));
  for (const PropertyValue& entry : stored->arrayValue()) {
    const PropertyValue* path = entry.find(prefkey::kOpenWithPath);
    if (path == nullptr || !path->is(Type::String)) continue;
    const PropertyValue* selected = entry.find(prefkey::kOpenWithIsSelected);
    // A missing or non-boolean flag counts as not selected; it does not cost the entry its place
    // in the list.
    const bool isSelected = selected != nullptr && selected->is(Type::Boolean) && selected->boolValue();
    // The entry is rebuilt from these two keys, so further stored keys are dropped. Order and
    // duplicate paths are kept.
    list.push_back(PropertyValue(PropertyValue::Dictionary{{prefkey::kOpenWithPath, *path},
                                                           {prefkey::kOpenWithIsSelected, PropertyValue(isSelected)}}));
  }
  return PropertyValue(std::move(list));
}

TalliskGlobals* TalliskGlobals::globalsInstance() {
  Held& h = held();
  if (!h.instance) h.instance.reset(new TalliskGlobals());
  return h.instance.get();
}

// Nothing is saved here, so a save must come first if the changes are to last. Pointers from
// globalsInstance or getGlobal must not be used afterwards.
void TalliskGlobals::releaseGlobalsInstance() {
  Held& h = held();
  h.instance.reset();
  h.preferences = PropertyValue(PropertyValue::Dictionary{});
  h.openWithApps = PropertyValue(PropertyValue::Array{});
}

// Replaces the whole dictionary, so values set since the last save are lost.
void TalliskGlobals::loadPreferencesGlobals() {
  const std::optional<PropertyValue> stored = Preferences::copyAppValue(prefkey::kPreferences, build::kBundleIdentifier);
  setPreferencesValue(MergedPreferences(stored ? &*stored : nullptr));
}

void TalliskGlobals::loadOpenWithAppListGlobals() {
  const std::optional<PropertyValue> stored = Preferences::copyAppValue(prefkey::kOpenWithApps, build::kBundleIdentifier);
  setOpenWithAppListValue(CleanOpenWithAppList(stored ? &*stored : nullptr));
}

void TalliskGlobals::savePreferencesGlobalsToDisk() {
  Preferences::setAppValue(prefkey::kPreferences, getPreferencesValue(), build::kBundleIdentifier);
  Preferences::appSynchronize(build::kBundleIdentifier);
}

void TalliskGlobals::saveOpenWithAppListGlobalsToDisk() {
  Preferences::setAppValue(prefkey::kOpenWithApps, getOpenWithAppListValue(), build::kBundleIdentifier);
  Preferences::appSynchronize(build::kBundleIdentifier);
}

// Sets both values before the one synchronize, so that it covers the pair.
void TalliskGlobals::saveAllGlobalsToDisk() {
  Preferences::setAppValue(prefkey::kPreferences, getPreferencesValue(), build::kBundleIdentifier);
  Preferences::setAppValue(prefkey::kOpenWithApps, getOpenWithAppListValue(), build::kBundleIdentifier);
  // A failed write is not reported; the values stay in memory for the next save.
  Preferences::appSynchronize(build::kBundleIdentifier);
}

void TalliskGlobals::setPreferencesValue(const PropertyValue& dictionary) { held().preferences = dictionary; }
PropertyValue& TalliskGlobals::getPreferencesValue() { return held().preferences; }
void TalliskGlobals::setOpenWithAppListValue(const PropertyValue& list) { held().openWithApps = list; }
PropertyValue& TalliskGlobals::getOpenWithAppListValue() { return held().openWithApps; }

// The pointer is for immediate use, because a load or release replaces the dictionary it was
// looked up in.
const PropertyValue* TalliskGlobalsAccess::getGlobal(const std::string& key) const {
  return TalliskGlobals::getPreferencesValue().find(key);
}

// Adds the key when it is missing and checks neither type nor range; the table is applied only at
// the next load. A currentTab set to 9 is held and saved as 9, then loads as 0.
void TalliskGlobalsAccess::setGlobal(const PropertyValue& value, const std::string& key) const {
  TalliskGlobals::getPreferencesValue().dictionary()[key] = value;
}

// After a load each table key has its default's type, so boolValue meets a boolean unless
// setGlobal has put another type there.
bool TalliskGlobalsAccess::globalBool(const std::string& key) const {
  const PropertyValue* v = getGlobal(key);
  return v != nullptr && v->boolValue();
}

int64_t TalliskGlobalsAccess::globalInteger(const std::string& key) const {
  const PropertyValue* v = getGlobal(key);
  return v != nullptr ? v->integerValue() : 0;
}

double TalliskGlobalsAccess::globalReal(const std::string& key) const {
  const PropertyValue* v = getGlobal(key);
  return v != nullptr ? v->realValue() : 0.0;
}

std::string TalliskGlobalsAccess::globalString(const std::string& key) const {
  const PropertyValue* v = getGlobal(key);
  return v != nullptr ? v->stringValue() : std::string();
}
