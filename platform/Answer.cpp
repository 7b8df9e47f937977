// Scripted answers and their text form.
#include "platform/Answer.h"

#include "platform/Quoting.h"

#include <charconv>

namespace platform {

Answer Answer::button(int index)
{
    return Answer{Kind::ButtonIndex, index, {}};
}

Answer Answer::button(std::string title)
{
    return Answer{Kind::ButtonTitle, 0, std::move(title)};
}

Answer Answer::path(std::string path)
{
    return Answer{Kind::Path, 0, std::move(path)};
}

Answer Answer::cancel()
{
    return Answer{Kind::Cancel, 0, {}};
}

std::string Answer::describe() const
{
    switch (kind) {
    case Kind::ButtonIndex:
        return "button " + std::to_string(index);
    case Kind::ButtonTitle:
        return "button " + quoted(text);
    case Kind::Path:
        return "path " + quoted(text);
    case Kind::Cancel:
        return "cancel";
    }
    // Reached only if `kind` holds a value outside the enum.
    return "cancel";
}

std::optional<Answer> Answer::parse(std::string_view text)
{
    std::string_view rest = trimmed(text);
    // Without a space, find gives npos and the whole text becomes the word, so a bare "cancel"
    // works. "button 2" splits into "button" and "2".
    std::string_view word = rest.substr(0, rest.find(' '));
    rest = trimmed(rest.substr(word.size()));
    if (word == "cancel")
        return rest.empty() ? std::optional<Answer>(cancel()) : std::nullopt;
    if (word != "button" && word != "path")
        return std::nullopt;
    if (rest.empty())
        return std::nullopt;
    // An index must fill the whole argument and not be negative. "2" is an index, but "2nd" and
    // "-1" fall through and become titles. A quoted "2" skips this test, which is why `describe`
    // quotes titles: one made of digits then reads back as a title.
    if (word == "button" && rest.front() != '"') {
        int index = 0;
        auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), index);
        if (error == std::errc() && end == rest.data() + rest.size() && index >= 0)
            return button(index);
    }
    auto argument = unquoted(rest);
    if (!argument)
        return std::nullopt;
    if (word == "path")
        return path(*argument);
    return button(*argument);
}

}  // namespace platform
