// Preferences domains in the manner of CFPreferences: one property-list file per application identifier,
// "<identifier>.plist" in SearchPaths::userPreferencesDirectory(). Values are read from the file once and kept;
// changes are kept in memory until appSynchronize writes them (atomically) and reads the file anew. A missing or
// damaged file reads as an empty domain.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/PropertyValue.h"

#include <optional>
#include <string>

namespace platform::cocoa {

class PLATFORM_API Preferences {
public:
    // A copy of the value stored under the key (CFPreferencesCopyAppValue); nothing when there is none.
    static std::optional<PropertyValue> copyAppValue(const std::string& key, const std::string& applicationID);

    // Stores a value under the key, or removes the key when given nothing (CFPreferencesSetAppValue).
    static void setAppValue(const std::string& key, std::optional<PropertyValue> value,
        const std::string& applicationID);

    // Writes the changes made since the last synchronisation and reads the domain anew
    // (CFPreferencesAppSynchronize). False when the changes could not be written; they stay pending.
    static bool appSynchronize(const std::string& applicationID);

    // The file of the domain; nothing without a preferences folder or for an identifier that is no plain file name
    // (empty, beginning with '.', or holding '/').
    static std::optional<std::string> fileOf(const std::string& applicationID);

    // Forgets every value read and every change not written.
    static void reset();
};

}  // namespace platform::cocoa
