// Host strings handed to the XTension, made into platform strings (UTF-8).
#pragma once

#include <string>

#include "sdk/xtypes.h"

// The platform string of a host string the caller owns, which it releases; `fallback` when there is none or it
// cannot be converted.
std::string TakePlatformString(QXStringRef s, const char* fallback);
