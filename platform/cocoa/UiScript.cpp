// The UI script: answers, clicks, typing, keys, the clock, printing windows and the record.
#include "platform/cocoa/UiScript.h"

#include "platform/Answer.h"
#include "platform/Clock.h"
#include "platform/FaultInjection.h"
#include "platform/KeyCodes.h"
#include "platform/Quoting.h"
#include "platform/Record.h"
#include "platform/Responder.h"
#include "platform/cocoa/AlertWindow.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/TabView.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/Window.h"
#include "platform/cocoa/WindowDrawing.h"
#include "platform/cocoa/WindowText.h"
#include "platform/cocoa/Workspace.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <istream>
#include <ostream>

namespace platform::cocoa {

namespace {

// The first blank-separated word of `text`, taken off it.
std::string takeWord(std::string_view& text)
{
    // Leading blanks are dropped first, so blank text gives an empty word, which callers test for.
    // From `type size "12 pt"` the first call takes `type` and leaves `size "12 pt"`. `text` stays
    // a view into the caller's line, so that line must outlive it.
    text = trimmed(text);
    std::size_t end = text.find_first_of(" \t");
    std::string word(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : trimmed(text.substr(end));
    return word;
}

// The whole text must be the number: "12" gives 12, while "12a" stops before the end and gives
// nothing. An empty text, a leading plus or a value too large for an int gives nothing too.
std::optional<int> integerOf(std::string_view text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The windows searched for a control: the key window, then the others that are visible, then the hidden ones.
std::vector<std::shared_ptr<Window>> searchOrder()
{
    Application& app = Application::shared();
    std::vector<std::shared_ptr<Window>> order;
    if (auto key = app.keyWindow()) {
        // A sheet goes ahead of the key window it is attached to, so an outlet name that both
        // contain resolves to the sheet's view.
        if (auto sheet = key->attachedSheet())
            order.push_back(sheet);
        order.push_back(key);
    }
    // One pass for the visible windows, one for the hidden; the search in `order` keeps the key
    // window and its sheet from being listed twice.
    for (bool visible : {true, false}) {
        for (const auto& window : app.windows()) {
            if (window->isVisible() == visible && std::find(order.begin(), order.end(), window) == order.end())
                order.push_back(window);
        }
    }
    return order;
}

// The first match in search order wins, and a hidden window can supply it, so commands check for
// themselves whether the control can be used. The pointer does not own the view.
View* findOutlet(const std::string& outlet)
{
    for (const auto& window : searchOrder()) {
        if (View* view = window->findView(outlet))
            return view;
    }
    return nullptr;
}

std::shared_ptr<Window> windowNamed(std::string_view title)
{
    // Without a title the command means the key window, else the main window, else the first
    // visible one in the application's order. With none of these the answer is null.
    if (title.empty()) {
        if (auto key = Application::shared().keyWindow())
            return key;
        if (auto main = Application::shared().mainWindow())
            return main;
        for (const auto& window : Application::shared().windows()) {
            if (window->isVisible())
                return window;
        }
        return nullptr;
    }
    auto name = unquoted(title);
    return name ? Application::shared().windowWithTitle(*name) : nullptr;
}

// These words are the script's own and must agree with the usage text of the `fail` command.
// `remove` and `unlink` select different fault points.
std::optional<FaultPoint> faultPointNamed(const std::string& name)
{
    if (name == "copy")
        return FaultPoint::Copy;
    if (name == "remove")
        return FaultPoint::Remove;
    if (name == "move")
        return FaultPoint::Move;
    if (name == "unlink")
        return FaultPoint::RemoveEntry;
    if (name == "mkdir")
        return FaultPoint::CreateDirectory;
    if (name == "write")
        return FaultPoint::WriteFile;
    return std::nullopt;
}

// Scripts name the error because errno numbers differ between platforms. A name not in the table
// gives nothing, and `fail` then rejects the line.
std::optional<int> errnoNamed(const std::string& name)
{
    struct Named {
        const char* name;
        int value;
    };
    const Named known[] = {{"EACCES", EACCES}, {"EPERM", EPERM}, {"ENOSPC", ENOSPC}, {"EEXIST", EEXIST},
        {"ENOENT", ENOENT}, {"EROFS", EROFS}, {"EIO", EIO}, {"ENOTDIR", ENOTDIR}, {"EBUSY", EBUSY}};
    for (const Named& entry : known) {
        if (name == entry.name)
            return entry.value;
    }
    return std::nullopt;
}

// Answers false in every case, so that a command can set its reason and return in one statement.
bool fail(std::string& error, std::string reason)
{
    error = std::move(reason);
    return false;
}

}  // namespace

// The first word picks the branch and `rest` holds its arguments, as a view into `line`. Each
// branch returns by itself, so reaching the end means the command is unknown. Blank lines and
// lines starting with # succeed without doing anything.
bool UiScript::runLine(const std::string& line, std::ostream& out, std::string& error)
{
    std::string_view rest = trimmed(line);
    if (rest.empty() || rest.front() == '#')
        return true;
    std::string command = takeWord(rest);

    if (command == "answer") {
        auto answer = Answer::parse(rest);
        if (!answer)
            return fail(error, "not an answer: " + std::string(rest));
        Responder::enqueue(*answer);
        return true;
    }
    if (command == "click") {
        std::string outlet = takeWord(rest);
        // The cast of a null view is null, so an outlet that is missing and one that is no button
        // end in the same message.
        auto* button = dynamic_cast<Button*>(findOutlet(outlet));
        if (!button)
            return fail(error, "no button " + outlet);
        if (!button->acceptsUserInput())
            return fail(error, outlet + " cannot be clicked now (disabled or not shown)");
        button->performClick();
        return true;
    }
    if (command == "select") {
        std::string outlet = takeWord(rest);
        View* view = findOutlet(outlet);
        auto choice = unquoted(rest);
        // Refusing an empty choice here also guarantees that `rest` has a first character to look
        // at below.
        if (!view || !choice || choice->empty())
            return fail(error, "select needs a popup or tab view and a row or title");
        // A quoted choice is a title even when it spells a number.
        const bool quoted = rest.front() == '"';
        const int rowIndex = quoted ? -1 : integerOf(*choice).value_or(-1);
        // `select size 2` means row 2, `select size "2"` the title 2, and `select size Large` a
        // title as well, since the text is no whole number.
        const bool byRow = !quoted && integerOf(*choice).has_value();
        if (auto* popup = dynamic_cast<PopUpButton*>(view)) {
            if (!popup->acceptsUserInput())
                return fail(error, outlet + " cannot be used now (disabled or not shown)");
            int index = byRow ? rowIndex : popup->indexOfItemWithTitle(*choice);
            if (!popup->choose(index))
                return fail(error, outlet + " has no row " + *choice + " to choose");
            return true;
        }
        if (auto* tabs = dynamic_cast<TabView*>(view)) {
            if (!tabs->isEffectivelyVisible())
                return fail(error, outlet + " is not shown");
            int index = byRow ? rowIndex : -1;
            // Runs only for a title. It does not stop at a match, so of two tabs with the same
            // label the later one is taken.
            for (int i = 0; !byRow && i < tabs->numberOfItems(); ++i) {
                if (tabs->items()[static_cast<std::size_t>(i)]->label() == *choice)
                    index = i;
            }
            // Catches both a title that matched nothing, still -1, and a row out of range: with
            // three tabs, rows 0 to 2 pass.
            if (index < 0 || index >= tabs->numberOfItems())
                return fail(error, outlet + " has no tab " + *choice);
            tabs->selectItem(index);
            return true;
        }
        return fail(error, outlet + " is no popup or tab view");
    }
    if (command == "type") {
        std::string outlet = takeWord(rest);
        auto* field = dynamic_cast<TextField*>(findOutlet(outlet));
        auto text = unquoted(rest);
        if (!field || !text)
            return fail(error, "type needs a text field and a text");
        if (!field->acceptsUserInput() || !field->isEditable())
            return fail(error, outlet + " cannot be edited now");
        field->beginEditing();
        // Stretches the selection back to the start, so that the new text replaces everything up
        // to the selection's end. If an edit was already open with the caret at 5, {5, 0} becomes
        // {0, 5}.
        field->setSelection(TextRange{0, field->selection().location + field->selection().length});
        // An empty text has nothing to insert, so the selection is deleted instead.
        bool accepted = text->empty() ? field->deleteBackward() : field->insertText(*text);
        if (!accepted)
            out << "refused: " << outlet << " " << quoted(*text) << "\n";
        // A refusal by the formatter is printed as a result and does not fail the line, so scripts
        // can exercise refusals. Editing is ended even after a refused insertion.
        if (!field->endEditing(EditingEnd::Return)) {
            out << "refused: " << outlet << " " << quoted(field->stringValue()) << " on end of editing\n";
            // A refused end leaves the field editing, so the edit is dropped here to keep it from
            // reaching into later commands. The refused text has to be printed before this, while
            // stringValue still gives the text being edited.
            field->abortEditing();
        }
        return true;
    }
    if (command == "key") {
        std::string name = takeWord(rest);
        auto modifiers = KeyCodes::modifiersNamed(rest);
        auto key = Application::shared().keyWindow();
        // Unknown modifiers give no event, just as an unknown key name does. The window number is
        // 0 when there is no key window.
        auto event = modifiers ? KeyCodes::keyDown(name, *modifiers, key ? key->windowNumber() : 0) : std::nullopt;
        if (!event)
            return fail(error, "no key " + name + " " + std::string(rest));
        Application::shared().sendEvent(*event);
        return true;
    }
    if (command == "advance") {
        char* end = nullptr;
        std::string amount(rest);
        double seconds = std::strtod(amount.c_str(), &end);
        // Text left after the number is refused, as in `5s`. The negated comparison also refuses
        // NaN, which strtod can read and which a test for `seconds < 0` would let through.
        if (amount.empty() || *end != '\0' || !(seconds >= 0))
            return fail(error, "advance needs seconds");
        Clock::advance(seconds);
        return true;
    }
    if (command == "print") {
        auto window = windowNamed(rest);
        if (!window)
            return fail(error, "no window " + std::string(rest));
        out << WindowText::describe(*window);
        return true;
    }
    if (command == "snapshot") {
        std::string file = takeWord(rest);
        if (auto name = unquoted(file); name && file.starts_with('"'))
            file = *name;
        if (file.empty())
            return fail(error, "snapshot needs a file");
        // The bare word `alert` means the last alert shown. A window with that title is reached by
        // quoting it, since the quotes make the comparison differ.
        auto window = rest == "alert" ? AlertWindow::lastShown() : windowNamed(rest);
        if (!window)
            return fail(error, rest == "alert" ? "no alert recorded" : "no window " + std::string(rest));
        std::string why;
        if (!WindowDrawing::writePng(*window, file, &why))
            return fail(error, why);
        return true;
    }
    if (command == "windows") {
        for (const auto& window : Application::shared().windows())
            out << WindowText::headline(*window) << "\n";
        return true;
    }
    if (command == "record") {
        out << Record::describe();
        // Clearing after printing makes each `record` show only what happened since the one
        // before.
        Record::clear();
        return true;
    }
    if (command == "running") {
        auto path = unquoted(rest);
        if (!path || path->empty())
            return fail(error, "running needs an application path");
        Workspace::addSimulatedRunningApplication(*path);
        return true;
    }
    if (command == "fail") {
        std::string pointName = takeWord(rest);
        auto point = faultPointNamed(pointName);
        std::string nthText = takeWord(rest);
        std::string errorName = takeWord(rest);
        // Both values have defaults: `fail copy` means the first copy with EACCES, `fail write 3
        // ENOSPC` the third write with ENOSPC. The error name can only follow a count, so `fail
        // copy ENOSPC` is refused because ENOSPC is read as the count.
        auto nth = nthText.empty() ? std::optional<int>(1) : integerOf(nthText);
        auto errorNumber = errorName.empty() ? std::optional<int>(EACCES) : errnoNamed(errorName);
        if (!point || !nth || !errorNumber)
            return fail(error, "fail needs copy|remove|unlink|move|mkdir|write [nth] [errno name]");
        FaultInjection::failNth(*point, *nth, *errorNumber);
        return true;
    }
    if (command == "close") {
        auto window = windowNamed(rest);
        if (!window)
            return fail(error, "no window to close");
        if (!window->performClose())
            return fail(error, "the window " + quoted(window->title()) + " cannot be closed by its close box");
        return true;
    }
    if (command == "echo") {
        auto text = unquoted(rest);
        // Text that cannot be unquoted is printed as it stands, so echo does not fail.
        out << (text ? *text : std::string(rest)) << "\n";
        return true;
    }
    if (command == "quit") {
        Application::shared().terminate();
        return true;
    }
    return fail(error, "unknown command " + command);
}

bool UiScript::run(std::istream& in, std::ostream& out)
{
    bool allGood = true;
    std::string line;
    int number = 0;
    // Termination is tested before reading, so no line after a `quit` is taken from the stream,
    // nor after any command that made the application terminate.
    while (!Application::shared().isTerminating() && std::getline(in, line)) {
        // Blank and comment lines count too, which keeps the number in an error equal to the
        // line's place in the script.
        ++number;
        std::string error;
        if (!runLine(line, out, error)) {
            out << "error: line " << number << ": " << error << "\n";
            allGood = false;
        }
    }
    out.flush();
    return allGood;
}

}  // namespace platform::cocoa
