// The palette's settings: one dictionary of preference keys that every tab reads and writes while the host runs, and
// the list of applications to open pictures with. Both are read from the user's preferences domain when the palette
// nib wakes and written back only when the palette closes or the XTension is deactivated.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/cocoa/PropertyValue.h"

namespace prefkey {
inline constexpr const char* kCurrentTab = "currentTab";
inline constexpr const char* kPaletteOpen = "paletteOpen";
inline constexpr const char* kPostAppCount = "postAppCount";
inline constexpr const char* kPostAppType = "postAppType";
inline constexpr const char* kWindowOriginX = "windowOriginX";
inline constexpr const char* kWindowOriginY = "windowOriginY";
inline constexpr const char* kRecentAppsCount = "recentAppsCount";
inline constexpr const char* kTextCountType = "textCountType";
inline constexpr const char* kTextCountIncludeSpaces = "textCountIncludeSpaces";
inline constexpr const char* kTextCountIncludeReturn = "textCountIncludeReturn";
inline constexpr const char* kTextCaseType = "textCaseType";
inline constexpr const char* kItemFindTextType = "itemFindTextType";
inline constexpr const char* kItemProxyPoint = "itemProxyPoint";
inline constexpr const char* kDocumentLockedUnits = "documentLockedUnits";
inline constexpr const char* kItemNudgeAmount = "itemNudgeAmount";
inline constexpr const char* kItemFindPictureType = "itemFindPictureType";
inline constexpr const char* kItemFindWhatType = "itemFindWhatType";
inline constexpr const char* kItemFindIncludeTableCells = "itemFindIncludeTableCells";
inline constexpr const char* kTextOpenExportedFile = "textOpenExportedFile";
inline constexpr const char* kTextExportType = "textExportType";
inline constexpr const char* kTextExportFormat = "textExportFormat";
inline constexpr const char* kContextSensitivePalette = "contextSensitivePalette";
inline constexpr const char* kKeystrokeTypeApplyTools = "keystrokeType_applyTools";
inline constexpr const char* kKeystrokeUseShiftApplyTools = "keystrokeUseShift_applyTools";
inline constexpr const char* kKeystrokeUseOptionApplyTools = "keystrokeUseOption_applyTools";
inline constexpr const char* kKeystrokeUseControlApplyTools = "keystrokeUseControl_applyTools";
inline constexpr const char* kKeystrokeTypeApplyCase = "keystrokeType_applyCase";
inline constexpr const char* kKeystrokeUseShiftApplyCase = "keystrokeUseShift_applyCase";
inline constexpr const char* kKeystrokeUseOptionApplyCase = "keystrokeUseOption_applyCase";
inline constexpr const char* kKeystrokeUseControlApplyCase = "keystrokeUseControl_applyCase";

// The keys of the preferences domain.
inline constexpr const char* kPreferences = "Preferences";
inline constexpr const char* kOpenWithApps = "OpenWithApps";
// The keys of one open-with entry.
inline constexpr const char* kOpenWithPath = "path";
inline constexpr const char* kOpenWithIsSelected = "isSelected";
}  // namespace prefkey

// One row of the default table: the key, its default (whose type a stored value must have) and, for the values used
// as indexes, the range a stored value must lie in.
struct PreferenceDefault {
  const char* key;
  platform::cocoa::PropertyValue value;
  std::optional<int64_t> minimum;
  std::optional<int64_t> maximum;
};

// The default table in its order: 30 rows, 22 in the host-10 build.
std::span<const PreferenceDefault> PreferenceDefaults();

// The stored dictionary merged over the defaults: only the table's keys, each stored value taken when it has the
// default's type (a real also finite; a whole number taken as a real where a real is due) and, for an index, lies
// in its range; everything else keeps its default.
platform::cocoa::PropertyValue MergedPreferences(const platform::cocoa::PropertyValue* stored);
// The stored open-with list as a list: entries that are dictionaries with a string "path", "isSelected" made a
// boolean; anything else is left out. Not an array: an empty list.
platform::cocoa::PropertyValue CleanOpenWithAppList(const platform::cocoa::PropertyValue* stored);

class TalliskGlobals {
 public:
  // The shared instance, made at first use; a second one is never made.
  static TalliskGlobals* globalsInstance();
  // Forgets the instance and both collections (the nib's release at deactivation).
  static void releaseGlobalsInstance();

  void loadPreferencesGlobals();
  void savePreferencesGlobalsToDisk();
  void loadOpenWithAppListGlobals();
  void saveOpenWithAppListGlobalsToDisk();
  void saveAllGlobalsToDisk();

  // The setters keep a copy; the getters answer the held collection itself, so callers change it in place.
  static void setPreferencesValue(const platform::cocoa::PropertyValue& dictionary);
  static platform::cocoa::PropertyValue& getPreferencesValue();
  static void setOpenWithAppListValue(const platform::cocoa::PropertyValue& list);
  static platform::cocoa::PropertyValue& getOpenWithAppListValue();

 private:
  TalliskGlobals() = default;
};

// getGlobal: and setGlobal:forKey:, the same pair in every controller.
class TalliskGlobalsAccess {
 public:
  // The dictionary's value for the key; null for a key it lacks.
  const platform::cocoa::PropertyValue* getGlobal(const std::string& key) const;
  void setGlobal(const platform::cocoa::PropertyValue& value, const std::string& key) const;

  // Typed reads: a missing key reads as false, 0 or "".
  bool globalBool(const std::string& key) const;
  int64_t globalInteger(const std::string& key) const;
  double globalReal(const std::string& key) const;
  std::string globalString(const std::string& key) const;
};
