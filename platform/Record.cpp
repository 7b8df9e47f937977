// The record of what the product showed and did.
#include "platform/Record.h"

#include <algorithm>

namespace platform {

namespace {
// All Record methods share this one list. It is built at the first call, so it is ready even for
// an entry added while other statics are being initialized.
std::vector<RecordEntry>& store()
{
    static std::vector<RecordEntry> entries;
    return entries;
}
}  // namespace

void Record::add(RecordEntry entry)
{
    store().push_back(std::move(entry));
}

// Hands out the live list, not a copy: a later add may reallocate it and clear empties it, so
// references and iterators into it must not be kept across either.
const std::vector<RecordEntry>& Record::entries()
{
    return store();
}

std::vector<RecordEntry> Record::entries(RecordEntry::Kind kind)
{
    std::vector<RecordEntry> found;
    std::copy_if(store().begin(), store().end(), std::back_inserter(found),
        [kind](const RecordEntry& entry) { return entry.kind == kind; });
    return found;
}

std::size_t Record::count(RecordEntry::Kind kind)
{
    return static_cast<std::size_t>(std::count_if(
        store().begin(), store().end(), [kind](const RecordEntry& entry) { return entry.kind == kind; }));
}

std::string Record::describe()
{
    std::string text;
    for (const RecordEntry& entry : store())
        text += entry.describe() + "\n";
    return text;
}

void Record::clear()
{
    store().clear();
}

void Record::beep()
{
    RecordEntry entry;
    entry.kind = RecordEntry::Kind::Beep;
    add(std::move(entry));
}

}  // namespace platform
