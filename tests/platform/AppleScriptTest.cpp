// The script interpreter: tell blocks and references reach the registered application, values combine as the
// scripts in the XTensions' bundles need, and malformed or failing scripts fail with a message instead of a result.
#include <gtest/gtest.h>

#include "platform/cocoa/AppleScript.h"

namespace {

using platform::cocoa::AppleScript;
using platform::cocoa::ScriptObject;

// Answers every count with a fixed number and keeps what it was asked.
class FakeApplication : public platform::cocoa::ScriptableApplication {
public:
    // The question is stored before the answer is chosen, so a refused count is recorded as well.
    // An empty result for "word" stands for a class the application cannot count. Lines and other
    // classes get different numbers, so that mixed-up answers show in the result.
    std::optional<int64_t> countElements(const std::string& elementClass,
                                         const std::vector<ScriptObject>& container) override {
        std::string asked = elementClass;
        // The steps are joined from the innermost container outwards, as in "line of every story
        // of current layout space of project 1".
        for (const ScriptObject& step : container) asked += " of " + step.describe();
        questions.push_back(asked);
        if (elementClass == "word") return std::nullopt;
        return elementClass == "line" ? 12 : 3;
    }
    std::vector<std::string> questions;
};

class AppleScriptTest : public testing::Test {
protected:
    void SetUp() override { AppleScript::registerApplication("QuarkXPress", &app); }
    // The registration holds a pointer to the fixture's own member, so it is withdrawn before that
    // member is destroyed.
    void TearDown() override { AppleScript::registerApplication("QuarkXPress", nullptr); }
    FakeApplication app;
};

// The outer tell picks the application and does not appear in the question; the inner one is added
// after the container named in the count. Plural words in the script reach the application in the
// singular. In the last line of the script, "return" inside the expression is the carriage return
// character, which gives "12", a return and "3".
TEST_F(AppleScriptTest, TellBlocksNameTheContainerOfACount) {
    AppleScript script(R"(-- lines and paragraphs of the layout
tell application "QuarkXPress"
    tell current layout space of project 1
        set lineCount to count of lines of every story
        set paragraphCount to count (paragraphs in every story)
    end tell
end tell
(* both at once *)
return (lineCount as text) & return & paragraphCount
)");
    std::string error;
    ASSERT_TRUE(script.compile(&error)) << error;
    EXPECT_TRUE(app.questions.empty());  // compiling asks nothing
    EXPECT_EQ(script.executeAndReturnError(&error).value_or("failed: " + error), "12\r3");
    EXPECT_EQ(app.questions, (std::vector<std::string>{
                                 "line of every story of current layout space of project 1",
                                 "paragraph of every story of current layout space of project 1"}));
}

// Sums run from left to right, so 1 + 2 - 4 is -1, and & turns the number 2 into text. A return
// ends the script at once, even inside a tell block: the last row gives 12 and does not reach
// "return 0".
TEST_F(AppleScriptTest, ValuesCombine) {
    const struct {
        const char* source;
        const char* result;
    } cases[] = {
        {"return 1 + 2 - 4", "-1"},
        {"return \"a\" & tab & 2", "a\t2"},
        {"set x to \"40\" as integer\nreturn x + 2", "42"},
        {"set x to 5\nset y to x", "5"},  // no return: the last statement's value
        {"tell application \"QuarkXPress\" to return 1", nullptr},
        {"return 1\nset y to 2", "1"},
        {"tell application \"QuarkXPress\"\n return count of lines of selection\nend tell\nreturn 0", "12"},
    };
    for (const auto& c : cases) {
        AppleScript script(c.source);
        std::string error;
        const auto result = script.executeAndReturnError(&error);
        // A null entry means that the script must give no result; the message is not checked in
        // that case.
        if (c.result == nullptr) {
            EXPECT_FALSE(result) << c.source;
        } else {
            EXPECT_EQ(result.value_or("failed: " + error), c.result) << c.source;
        }
    }
}

// The scripts are executed without a separate compile, so faults of syntax and faults met while
// running both have to arrive through the same error text. The row counting words reaches the fake
// application, whose empty answer becomes "cannot count". The long row of brackets must meet a
// depth limit instead of using up the stack.
TEST_F(AppleScriptTest, FaultsFailWithAMessage) {
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"tell application \"QuarkXPress\"\nreturn 1\n", "missing \"end tell\""},
        {"end tell", "\"end\" without \"tell\""},
        {"return \"open", "unfinished text"},
        {"(* never closed", "unfinished comment"},
        {"return y", "not defined"},
        {"return count of lines of every story", "outside a tell block"},
        {"tell application \"Finder\"\nreturn count of lines of selection\nend tell", "not running"},
        {"tell application \"QuarkXPress\"\nreturn count of words of selection\nend tell", "cannot count"},
        {"tell application \"QuarkXPress\"\nreturn count of story 1\nend tell", "plural"},
        {"return 99999999999999999999", "out of range"},
        {"return \"a\" + 1", "needs numbers"},
        {"return {1, 2}", "unexpected character"},
        {"return (((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((1", "nested"},
    };
    for (const auto& c : cases) {
        AppleScript script(c.source);
        std::string error;
        EXPECT_FALSE(script.executeAndReturnError(&error)) << c.source;
        // A part of the message is enough, so its other wording can change without breaking the
        // test.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.source << " -> " << error;
    }
}

// Needs no registered application, since loading fails before anything could run.
TEST(AppleScriptFile, AMissingFileGivesNoScript) {
    EXPECT_FALSE(AppleScript::withContentsOfFile("/nonexistent/GetLines.scpt"));
}

}  // namespace
