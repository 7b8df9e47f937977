// The modern XTension's preferences reader: any bytes as its preferences file, read as the palette reads it at
// launch (settings merged over the defaults, the open-with list cleaned), then written back as it saves them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "modern/TalliskGlobals.h"
#include "platform/cocoa/PropertyList.h"

using platform::cocoa::PropertyList;
using platform::cocoa::PropertyValue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto stored = PropertyList::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const PropertyValue* preferences = stored ? stored->find(prefkey::kPreferences) : nullptr;
  const PropertyValue* apps = stored ? stored->find(prefkey::kOpenWithApps) : nullptr;
  const PropertyValue merged = MergedPreferences(preferences);
  const PropertyValue list = CleanOpenWithAppList(apps);
  if (merged.dictionaryValue().size() != PreferenceDefaults().size()) __builtin_trap();

  const PropertyValue saved(PropertyValue::Dictionary{{prefkey::kPreferences, merged}, {prefkey::kOpenWithApps, list}});
  const auto reread = PropertyList::parse(PropertyList::toXml(saved));
  if (!reread || MergedPreferences(reread->find(prefkey::kPreferences)) != merged) __builtin_trap();
  return 0;
}
