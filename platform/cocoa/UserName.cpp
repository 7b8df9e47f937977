/*
 * Both names come from the password entry of the real user id; the login name falls back to USER
 * and then to an empty string, the full name to the login name.
 */
#include "platform/cocoa/UserName.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform::cocoa {

namespace {

const passwd* Account() { return getpwuid(getuid()); }

}  // namespace

std::string UserName() {
    if (const passwd* pw = Account(); pw != nullptr && pw->pw_name != nullptr) return pw->pw_name;
    const char* user = std::getenv("USER");
    return user != nullptr ? user : "";
}

std::string FullUserName() {
    if (const passwd* pw = Account(); pw != nullptr && pw->pw_gecos != nullptr) {
        std::string gecos = pw->pw_gecos;
        // Keeps what precedes the first comma: "Full Name,Room 5" gives "Full Name". Without a
        // comma the whole text stays.
        gecos = gecos.substr(0, gecos.find(','));
        if (!gecos.empty()) return gecos;
    }
    return UserName();
}

}  // namespace platform::cocoa
