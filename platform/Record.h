// The record of what the product showed and did, in order. Tests and the shell read it and clear it.
#pragma once

#include "platform/Api.h"
#include "platform/RecordEntry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class PLATFORM_API Record {
public:
    static void add(RecordEntry entry);
    static const std::vector<RecordEntry>& entries();
    // The entries of one kind, in order.
    static std::vector<RecordEntry> entries(RecordEntry::Kind kind);
    static std::size_t count(RecordEntry::Kind kind);
    // The entries as lines of text (RecordEntry::describe), each ending in a newline.
    static std::string describe();
    static void clear();

    // Shorthands for the kinds without further facts.
    static void beep();
};

}  // namespace platform
