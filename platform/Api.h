// Marks the platform library's public API with default visibility, so that XTensions built with hidden visibility
// still bind to the one shared copy of the platform's state.
#pragma once

#define PLATFORM_API __attribute__((visibility("default")))
