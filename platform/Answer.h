// One scripted answer for an alert, a sheet or an open or save panel: a button by index or by title, a path chosen
// in a panel, or a cancel.
#pragma once

#include "platform/Api.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct PLATFORM_API Answer {
    enum class Kind {
        ButtonIndex,  // the button at `index`, 0 the first (default) one
        ButtonTitle,  // the button titled `text`
        Path,         // a panel confirmed with the item at `text`
        Cancel,       // a panel cancelled, or an alert's "Cancel" button
    };

    Kind kind = Kind::ButtonIndex;
    int index = 0;
    std::string text;

    static Answer button(int index);
    static Answer button(std::string title);
    static Answer path(std::string path);
    static Answer cancel();

    // The form `parse` reads: `button 2`, `button "Continue Anyway"`, `path /Applications/X.app`, `cancel`.
    std::string describe() const;

    // Reads one answer in the form `describe` writes. A title or path may be quoted (with \" and \\ inside) or bare
    // (the rest of the line). Nothing for a malformed answer.
    static std::optional<Answer> parse(std::string_view text);

    bool operator==(const Answer&) const = default;
};

}  // namespace platform
