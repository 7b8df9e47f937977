// A script as NSAppleScript runs it. Scripts are kept as their source text and run by a small interpreter for what
// the XTensions' scripts use: `tell application "NAME"` and `tell REFERENCE` blocks, `set NAME to EXPRESSION`,
// `return EXPRESSION`, `count [of] REFERENCE` answered by the application, whole numbers, quoted text, `&`, `+`, `-`,
// `as text`, `as string`, `as integer`, parentheses, the constants `return` and `tab`, and `--` and `(* *)` comments.
// A reference names the elements counted and their container: `lines of every story of current layout space`.
#pragma once

#include "platform/Api.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::cocoa {

// One step of a reference: `every story`, `stories`, `layout space 1`, `current box`, `selection`.
struct PLATFORM_API ScriptObject {
    enum class Form { Every, Index, Current };
    std::string className;  // singular: "story", "layout space", "box", "project", "document", "selection", ...
    Form form = Form::Every;
    int64_t index = 0;      // Index: from 1
    bool operator==(const ScriptObject&) const = default;
    std::string describe() const;
};

// An application that answers scripts; the host registers itself under its name.
class PLATFORM_API ScriptableApplication {
public:
    virtual ~ScriptableApplication() = default;
    // How many elements of the class the container holds; the container is given innermost step first (the
    // application itself is not part of it). Nothing when the application cannot answer: the script fails.
    virtual std::optional<int64_t> countElements(const std::string& elementClass,
                                                 const std::vector<ScriptObject>& container) = 0;
};

class PLATFORM_API AppleScript {
public:
    // Registers (or, with null, removes) the application that scripts reach by `tell application "NAME"`.
    static void registerApplication(const std::string& name, ScriptableApplication* application);
    // Removes the registration only when it is still that application's.
    static void forgetApplication(const std::string& name, const ScriptableApplication* application);

    explicit AppleScript(std::string source);
    // The script kept in a file (initWithContentsOfURL:error:); nothing when it cannot be read or is not text.
    static std::optional<AppleScript> withContentsOfFile(const std::string& path);

    // Checks the script's form; false with a message (line and fault) when it is not one the interpreter runs.
    bool compile(std::string* error = nullptr);
    // Runs it (compiling first when needed): the string value of what `return` gave (or of the last statement),
    // nothing with the message when it fails.
    std::optional<std::string> executeAndReturnError(std::string* error = nullptr);

    const std::string& source() const { return source_; }

private:
    std::string source_;
    bool compiled_ = false;
};

}  // namespace platform::cocoa
