// The scripted responder: the queue of answers that alerts, sheets and panels take, first in first out. With none
// queued, an alert or sheet takes its default button and a panel is cancelled.
#pragma once

#include "platform/Answer.h"
#include "platform/Api.h"

#include <cstddef>
#include <optional>

namespace platform {

class PLATFORM_API Responder {
public:
    static void enqueue(Answer answer);
    // The next queued answer, taken off the queue; nothing when the queue is empty.
    static std::optional<Answer> next();
    static std::size_t pending();
    static void clear();
};

}  // namespace platform
