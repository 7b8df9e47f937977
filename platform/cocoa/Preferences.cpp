// Preferences domains kept in property-list files.
#include "platform/cocoa/Preferences.h"

#include "platform/cocoa/FileManager.h"
#include "platform/cocoa/PropertyList.h"
#include "platform/cocoa/SearchPaths.h"

#include <map>

namespace platform::cocoa {

namespace {

// `values` is the file's content as last read or written, and `pending` holds the changes not yet
// saved. An empty optional in `pending` marks a key to be removed.
struct Domain {
    bool loaded = false;
    PropertyValue::Dictionary values;
    std::map<std::string, std::optional<PropertyValue>> pending;
};

// References to a map's elements survive later insertions, so a Domain& stays valid until reset()
// clears the map.
std::map<std::string, Domain>& domains()
{
    static std::map<std::string, Domain> all;
    return all;
}

// An invalid ID, an unreadable file and a file whose root is no dictionary all count as an empty
// domain.
PropertyValue::Dictionary readDomainFile(const std::string& applicationID)
{
    auto file = Preferences::fileOf(applicationID);
    if (!file)
        return {};
    auto value = PropertyList::readFile(*file);
    if (!value || !value->is(PropertyValue::Type::Dictionary))
        return {};
    return value->dictionaryValue();
}

Domain& loadedDomain(const std::string& applicationID)
{
    Domain& domain = domains()[applicationID];
    // The flag is set even when nothing was found, so the file is not looked for on each access.
    if (!domain.loaded) {
        domain.values = readDomainFile(applicationID);
        domain.loaded = true;
    }
    return domain;
}

void applyChanges(PropertyValue::Dictionary& values, const std::map<std::string, std::optional<PropertyValue>>& changes)
{
    for (const auto& [key, change] : changes) {
        if (change)
            values.insert_or_assign(key, *change);
        else
            values.erase(key);
    }
}

}  // namespace

std::optional<std::string> Preferences::fileOf(const std::string& applicationID)
{
    // The ID becomes a file name: a slash would lead to another folder, a leading dot would allow
    // names such as "..", and a NUL would cut the path short in system calls.
    if (applicationID.empty() || applicationID.front() == '.' || applicationID.find('/') != std::string::npos
        || applicationID.find('\0') != std::string::npos)
        return std::nullopt;
    auto folder = SearchPaths::userPreferencesDirectory();
    if (!folder)
        return std::nullopt;
    return (*folder == "/" ? "" : *folder) + "/" + applicationID + ".plist";
}

std::optional<PropertyValue> Preferences::copyAppValue(const std::string& key, const std::string& applicationID)
{
    Domain& domain = loadedDomain(applicationID);
    // An unsaved change wins over the file's value. For a pending removal this returns an empty
    // optional, which hides the value still in the file.
    if (auto change = domain.pending.find(key); change != domain.pending.end())
        return change->second;
    auto it = domain.values.find(key);
    if (it == domain.values.end())
        return std::nullopt;
    return it->second;
}

void Preferences::setAppValue(const std::string& key, std::optional<PropertyValue> value,
    const std::string& applicationID)
{
    Domain& domain = loadedDomain(applicationID);
    // Nothing reaches the disk until appSynchronize; a later change to the same key replaces this
    // one.
    domain.pending.insert_or_assign(key, std::move(value));
}

bool Preferences::appSynchronize(const std::string& applicationID)
{
    Domain& domain = loadedDomain(applicationID);
    // The file is read again so that keys written by others since the last load are kept; only the
    // pending keys are laid over them.
    PropertyValue::Dictionary values = readDomainFile(applicationID);
    if (domain.pending.empty()) {
        domain.values = std::move(values);
        return true;
    }
    auto file = fileOf(applicationID);
    if (!file)
        return false;
    applyChanges(values, domain.pending);
    std::string folder = file->substr(0, file->rfind('/'));
    // The folder is empty when the file lies directly in "/", and then there is nothing to create.
    if (!folder.empty() && !FileManager::createDirectory(folder, true))
        return false;
    if (!PropertyList::writeFile(*file, PropertyValue(values)))
        return false;
    // The cache changes only once the write has succeeded. Each failure above leaves `pending`
    // intact, so a later call can try again.
    domain.values = std::move(values);
    domain.pending.clear();
    return true;
}

// Discards unsaved changes too; the next access reads the file afresh.
void Preferences::reset()
{
    domains().clear();
}

}  // namespace platform::cocoa
