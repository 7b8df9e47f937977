// Failures injected into the platform's file operations for tests: "fail the Nth copy with this error". Nothing is
// injected unless a test or a UI script asks for it.
#pragma once

#include "platform/Api.h"

#include <optional>

namespace platform {

enum class FaultPoint {
    Copy,             // FileManager::copyItem
    Remove,           // FileManager::removeItem
    RemoveEntry,      // each file or link a removal deletes inside a folder: a removal that fails part way
    Move,             // FileManager::moveItem
    CreateDirectory,  // FileManager::createDirectory
    WriteFile,        // atomic file writes (preferences)
};

class PLATFORM_API FaultInjection {
public:
    // The `nth` next operation at that point (1: the very next one) fails with the errno value `error`.
    static void failNth(FaultPoint point, int nth, int error);

    // Called by each operation at the point: the errno value it must fail with, if this is the one.
    static std::optional<int> check(FaultPoint point);

    static void clear();
};

}  // namespace platform
