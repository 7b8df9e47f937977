// The injected failures of file operations.
#include "platform/FaultInjection.h"

#include <vector>

namespace platform {

namespace {
struct Fault {
    FaultPoint point;
    int remaining;  // operations at the point still to pass before this one fails
    int error;
};

std::vector<Fault>& faults()
{
    static std::vector<Fault> pending;
    return pending;
}
}  // namespace

void FaultInjection::failNth(FaultPoint point, int nth, int error)
{
    if (nth < 1)
        return;
    faults().push_back(Fault{point, nth - 1, error});
}

std::optional<int> FaultInjection::check(FaultPoint point)
{
    std::optional<int> failure;
    auto& pending = faults();
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->point != point) {
            ++it;
            continue;
        }
        if (it->remaining == 0) {
            if (!failure)
                failure = it->error;
            it = pending.erase(it);
            continue;
        }
        --it->remaining;
        ++it;
    }
    return failure;
}

void FaultInjection::clear()
{
    faults().clear();
}

}  // namespace platform
