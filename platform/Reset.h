// Puts the whole platform back to its start for the next test: the manual clock at 0, no timers, the default run-loop
// mode, no queued answers, an empty record, no current event, no windows, monitors or cached preferences, no
// simulated running applications, no open file forks and no injected faults.
#pragma once

#include "platform/Api.h"

namespace platform {

PLATFORM_API void Reset();

}  // namespace platform
