// The formatter's default partial check.
#include "platform/cocoa/Formatter.h"

namespace platform::cocoa {

Formatter::~Formatter() = default;

bool Formatter::isPartialStringValid(const std::string&, TextRange, const std::string&, TextRange, std::string*) const
{
    return true;
}

}  // namespace platform::cocoa
