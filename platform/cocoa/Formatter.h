// A formatter attached to a text field (NSFormatter): how a value is shown, how a whole text is read back, and
// whether an edit in progress may stand. Ranges count UTF-16 units, as NSString ranges do.
#pragma once

#include "platform/Api.h"

#include <cstddef>
#include <optional>
#include <string>

namespace platform::cocoa {

struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    bool operator==(const TextRange&) const = default;
};

class PLATFORM_API Formatter {
public:
    virtual ~Formatter();

    virtual std::string stringForValue(double value) const = 0;

    // The value of the whole text when editing ends; nothing, with a reason in `error`, when the text is refused.
    virtual std::optional<double> valueForString(const std::string& text, std::string* error) const = 0;

    // Whether the edit that turns `original` (with `originalSelection`) into `proposed` (caret or selection
    // `proposedSelection`) may stand; a refusal gives a reason in `error`. The default accepts every edit.
    virtual bool isPartialStringValid(const std::string& proposed, TextRange proposedSelection,
        const std::string& original, TextRange originalSelection, std::string* error) const;
};

}  // namespace platform::cocoa
