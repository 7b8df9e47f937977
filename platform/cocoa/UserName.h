// The user's names (NSUserName, NSFullUserName): the login name and the full name from the account's details, or
// the login name when the account gives none.
#pragma once

#include "platform/Api.h"

#include <string>

namespace platform::cocoa {

PLATFORM_API std::string UserName();
PLATFORM_API std::string FullUserName();

}  // namespace platform::cocoa
