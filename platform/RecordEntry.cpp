// The text form of record entries.
#include "platform/RecordEntry.h"

#include "platform/Quoting.h"

namespace platform {

namespace {
// Each item is quoted on its own, so a comma inside a title cannot pass for a separator. An empty
// list gives [].
std::string quotedList(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += quoted(items[i]);
    }
    return out + "]";
}
}  // namespace

const char* recordKindName(RecordEntry::Kind kind)
{
    switch (kind) {
    case RecordEntry::Kind::Alert:
        return "alert";
    case RecordEntry::Kind::Panel:
        return "panel";
    case RecordEntry::Kind::Beep:
        return "beep";
    case RecordEntry::Kind::OpenURL:
        return "open-url";
    case RecordEntry::Kind::OpenFile:
        return "open";
    case RecordEntry::Kind::Reveal:
        return "reveal";
    case RecordEntry::Kind::Launch:
        return "launch";
    case RecordEntry::Kind::Sound:
        return "sound";
    }
    // Reached only for a value outside the enumeration, since each enumerator returns above.
    return "?";
}

// Fields that the entry's kind does not use are left out even when filled. Free text goes through
// quoted, which escapes newlines and so keeps the entry on one line; style, presentation and note
// go in as they are.
std::string RecordEntry::describe() const
{
    std::string line = recordKindName(kind);
    switch (kind) {
    case Kind::Alert:
        line += " " + style;
        if (!presentation.empty())
            line += " " + presentation;
        // For example, a warning "Save?" with buttons OK and Cancel, answered with the second,
        // ends in "Save?" "" ["OK", "Cancel"] -> 1 "Cancel".
        line += " " + quoted(message) + " " + quoted(informative) + " " + quotedList(buttons) + " -> "
            + std::to_string(answer) + " " + quoted(answerText);
        break;
    case Kind::Panel:
        line += " " + style;
        if (!presentation.empty())
            line += " " + presentation;
        line += " " + quoted(message) + " types " + quotedList(allowedTypes) + " in " + quoted(directory) + " -> ";
        // Only 1 counts as confirmed; 0 and the untouched default of -1 both read as cancelled,
        // and the path is then not shown.
        line += answer == 1 ? quoted(answerText) : std::string("cancelled");
        break;
    case Kind::Beep:
        break;
    case Kind::OpenURL:
        line += " " + quoted(target);
        break;
    case Kind::OpenFile:
        line += " " + quoted(target);
        if (!detail.empty())
            line += " with " + quoted(detail);
        break;
    case Kind::Reveal:
        line += " " + quoted(target);
        if (!detail.empty())
            line += " in " + quoted(detail);
        break;
    case Kind::Launch:
        line += " " + quoted(target) + " " + quotedList(arguments);
        break;
    case Kind::Sound:
        line += " " + quoted(target);
        break;
    }
    if (!note.empty())
        line += " (" + note + ")";
    return line;
}

}  // namespace platform
