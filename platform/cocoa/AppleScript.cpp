/*
 * Runs small scripts straight from their text, without building a syntax tree. A run checks the
 * source's size, cuts it into tokens and hands them to a recursive descent interpreter that
 * evaluates while it parses. Compiling and executing share that pass: a flag decides whether
 * variables are set, results kept and the application asked. Execution checks the whole script
 * first, so a malformed last line stops it before the first statement has run. Applications sit in
 * one table shared by all scripts and must be registered by name before a count addressed to them
 * runs.
 */
#include "platform/cocoa/AppleScript.h"

#include <charconv>
#include <cstddef>
#include <fstream>
#include <map>
#include <string_view>
#include <variant>

namespace platform::cocoa {

namespace {

// The table holds plain pointers and owns nothing, so an application has to be removed before it
// is destroyed. As a local static it is built on first use, which lets other static objects
// register during start-up.
std::map<std::string, ScriptableApplication*>& Applications() {
    static std::map<std::string, ScriptableApplication*> applications;
    return applications;
}

constexpr std::size_t kMaxSource = 1u << 20;  // a script is a few lines; anything bigger is not one of ours
constexpr int kMaxDepth = 64;                 // nesting of tell blocks and parentheses

struct Token {
    enum class Kind { Word, Number, Text, Symbol, Newline, End };
    Kind kind = Kind::End;
    std::string text;  // words in lower case
    int line = 1;
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Cuts the source into tokens, each with the line it began on for later messages. Line ends are
// tokens of their own because they end statements; blanks and comments leave none.
bool Tokenize(std::string_view s, std::vector<Token>& tokens, std::string& error) {
    int line = 1;
    std::size_t i = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(line) + ": " + what;
        return false;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n' || c == '\r') {
            tokens.push_back({Token::Kind::Newline, {}, line});
            // A CR LF pair counts as one line end, so line numbers do not run ahead.
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n' && s[i] != '\r') ++i;
        } else if (c == '(' && i + 1 < s.size() && s[i + 1] == '*') {
            const std::size_t close = s.find("*)", i + 2);
            if (close == std::string_view::npos) return fail("unfinished comment");
            for (std::size_t k = i; k < close; ++k) line += s[k] == '\n' ? 1 : 0;
            i = close + 2;
        } else if (c == '"') {
            std::string text;
            ++i;
            while (i < s.size() && s[i] != '"') {
                // A backslash is dropped and the character after it taken as it is, so \" puts a
                // quote into the text and \n puts the letter n.
                if (s[i] == '\\' && i + 1 < s.size()) ++i;
                if (s[i] == '\n') return fail("unfinished text");
                text += s[i++];
            }
            if (i >= s.size()) return fail("unfinished text");
            ++i;
            tokens.push_back({Token::Kind::Text, std::move(text), line});
        } else if (c >= '0' && c <= '9') {
            // Only digits belong to a number. A sign is a separate symbol, left to the interpreter
            // to read as negation or subtraction.
            std::size_t j = i;
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
            tokens.push_back({Token::Kind::Number, std::string(s.substr(i, j - i)), line});
            i = j;
        } else if (IsWordChar(c)) {
            // Lower case makes keywords, class names and variables match in any case. Quoted text
            // keeps its case, so an application's name must match its registration exactly.
            std::string word;
            while (i < s.size() && IsWordChar(s[i])) word += Lower(s[i++]);
            tokens.push_back({Token::Kind::Word, std::move(word), line});
        } else if (c == '(' || c == ')' || c == '&' || c == '+' || c == '-') {
            tokens.push_back({Token::Kind::Symbol, std::string(1, c), line});
            ++i;
        } else if (static_cast<unsigned char>(c) == 0xC2 && i + 1 < s.size() &&
                   static_cast<unsigned char>(s[i + 1]) == 0xAC) {
            // "¬" continues the statement on the next line.
            i += 2;
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
            // The line end is skipped without a Newline token, which is what joins the two lines
            // into one statement; the line is still counted for messages.
            if (i < s.size() && (s[i] == '\r' || s[i] == '\n')) {
                if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
                ++i;
                ++line;
            }
        } else {
            return fail("unexpected character '" + std::string(1, c) + "'");
        }
    }
    // The added Newline lets a last statement without a line end pass endOfStatement, and End
    // gives the interpreter a token to stop at.
    tokens.push_back({Token::Kind::Newline, {}, line});
    tokens.push_back({Token::Kind::End, {}, line});
    return true;
}

// Class names by the words that name them, plural forms and two-word names included.
struct ClassWord {
    // The words are what a script writes, className the singular passed to the application. A
    // plural entry lets a bare name such as "stories" mean every story.
    const char* words;
    const char* className;
    bool plural;
};
constexpr ClassWord kClasses[] = {
    {"layout space", "layout space", false}, {"layout spaces", "layout space", true},
    {"text box", "text box", false},         {"text boxes", "text box", true},
    {"project", "project", false},           {"projects", "project", true},
    {"document", "document", false},         {"documents", "document", true},
    {"story", "story", false},               {"stories", "story", true},
    {"box", "box", false},                   {"boxes", "box", true},
    {"line", "line", false},                 {"lines", "line", true},
    {"paragraph", "paragraph", false},       {"paragraphs", "paragraph", true},
    {"word", "word", false},                 {"words", "word", true},
    {"character", "character", false},       {"characters", "character", true},
    {"selection", "selection", false},
};

using Value = std::variant<int64_t, std::string>;

std::string TextOf(const Value& v) {
    if (const auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
    return std::get<std::string>(v);
}

// Each parsing method starts at the token at pos_, moves past what it accepts and returns false
// after recording a fault. With run_ off the same methods only check the form: no variable is set
// and no application asked.
class Interpreter {
public:
    Interpreter(const std::vector<Token>& tokens, bool run) : t_(tokens), run_(run) {}

    bool script(std::string& result, std::string& error) {
        if (!block(/*nested=*/false, 0)) {
            error = error_;
            return false;
        }
        result = TextOf(result_);
        return true;
    }

private:
    // Looking past the end gives the last token, End, so callers can look ahead without checking
    // bounds.
    const Token& peek(std::size_t ahead = 0) const {
        const std::size_t at = pos_ + ahead;
        return at < t_.size() ? t_[at] : t_.back();
    }
    bool isWord(const char* w, std::size_t ahead = 0) const {
        return peek(ahead).kind == Token::Kind::Word && peek(ahead).text == w;
    }
    bool isSymbol(const char* s) const { return peek().kind == Token::Kind::Symbol && peek().text == s; }
    // Keeps the first fault only, since that one is nearest the cause. It returns false so that a
    // caller can report and leave in one statement.
    bool fail(const std::string& what) {
        if (error_.empty()) error_ = "line " + std::to_string(peek().line) + ": " + what;
        return false;
    }
    bool expectWord(const char* w) {
        if (!isWord(w)) return fail(std::string("expected \"") + w + "\"");
        ++pos_;
        return true;
    }
    bool endOfStatement() {
        if (peek().kind != Token::Kind::Newline) return fail("expected the end of the line");
        ++pos_;
        return true;
    }

    // Statements up to `end` (nested) or the end of the script.
    bool block(bool nested, int depth) {
        if (depth > kMaxDepth) return fail("too deeply nested");
        while (true) {
            while (peek().kind == Token::Kind::Newline) ++pos_;
            if (peek().kind == Token::Kind::End) return nested ? fail("missing \"end tell\"") : true;
            // A bare "end" closes a tell block as well as "end tell" does.
            if (isWord("end")) {
                if (!nested) return fail("\"end\" without \"tell\"");
                ++pos_;
                if (isWord("tell")) ++pos_;
                return endOfStatement();
            }
            if (!statement(depth)) return false;
            // returned_ is set only while running. The remaining statements go through with run_
            // off; run_ is then put back while returned_ stays true, so the enclosing block, on
            // getting control back from its tell, does the same with its own remainder.
            if (returned_) {
                // What follows a return is not run, but must still be well formed.
                const bool wasRunning = run_;
                run_ = false;
                const bool ok = restOfBlock(nested, depth);
                run_ = wasRunning;
                return ok;
            }
        }
    }
    bool restOfBlock(bool nested, int depth) {
        // Cleared for the time of the check, as block would otherwise take every further statement
        // for a return and recurse once more for each. The old value is restored for the enclosing
        // block.
        const bool savedReturned = returned_;
        returned_ = false;
        const bool ok = block(nested, depth);
        returned_ = savedReturned;
        return ok;
    }

    bool statement(int depth) {
        if (isWord("tell")) {
            ++pos_;
            std::string application;
            std::vector<ScriptObject> target;
            // Remembers how many steps and which application were in force, so that the end of
            // this block brings back the surrounding ones.
            const std::size_t savedTells = tells_.size();
            const std::string savedApplication = application_;
            if (isWord("application") || isWord("app")) {
                ++pos_;
                if (peek().kind != Token::Kind::Text) return fail("expected the application's name in quotes");
                application_ = peek().text;
                ++pos_;
            } else {
                // The reference comes innermost first and is appended reversed: "tell story 2 of
                // layout space 1" adds layout space 1, then story 2.
                if (!reference(target)) return false;
                // Outermost step first, so that a nested tell's reference goes in front.
                tells_.insert(tells_.end(), target.rbegin(), target.rend());
            }
            if (!endOfStatement()) return false;
            const bool ok = block(/*nested=*/true, depth + 1);
            tells_.resize(savedTells);
            application_ = savedApplication;
            return ok;
        }
        if (isWord("set")) {
            ++pos_;
            if (peek().kind != Token::Kind::Word) return fail("expected a variable name");
            const std::string name = peek().text;
            ++pos_;
            if (!expectWord("to")) return false;
            Value v;
            if (!expression(v, 0)) return false;
            if (run_) {
                // A set also yields its value, so a script that ends with one gives that value as
                // its result.
                variables_[name] = v;
                result_ = v;
            }
            return endOfStatement();
        }
        // At the start of a statement the word ends the script; inside an expression primary reads
        // it as the carriage return constant.
        if (isWord("return")) {
            ++pos_;
            Value v;
            if (peek().kind != Token::Kind::Newline && !expression(v, 0)) return false;
            if (run_) {
                result_ = v;
                returned_ = true;
            }
            return endOfStatement();
        }
        Value v;
        if (!expression(v, 0)) return false;
        if (run_) result_ = v;
        return endOfStatement();
    }

    // expression := term (('&' | '+' | '-') term)*, left to right.
    bool expression(Value& out, int depth) {
        if (depth > kMaxDepth) return fail("too deeply nested");
        if (!term(out, depth)) return false;
        // The three operators rank equally, so 2 & 3 + 1 first makes the text "23", which number
        // reads back as 23, and the result is 24.
        while (isSymbol("&") || isSymbol("+") || isSymbol("-")) {
            const std::string op = peek().text;
            ++pos_;
            Value rhs;
            if (!term(rhs, depth)) return false;
            // While only checking, variables have no values, so the operands are parsed but not
            // combined.
            if (!run_) continue;
            if (op == "&") {
                out = TextOf(out) + TextOf(rhs);
                continue;
            }
            int64_t a = 0, b = 0;
            if (!number(out, a) || !number(rhs, b)) return fail("\"" + op + "\" needs numbers");
            out = op == "+" ? a + b : a - b;
        }
        return true;
    }

    // Text counts as a number only when all of it is read: "12" and "-3" do, while "", "+3", " 12"
    // and "12pt" do not.
    bool number(const Value& v, int64_t& n) {
        if (const auto* i = std::get_if<int64_t>(&v)) {
            n = *i;
            return true;
        }
        const std::string& s = std::get<std::string>(v);
        const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
        return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
    }

    // term := primary ['as' ('text' | 'string' | 'integer' | 'number')]
    bool term(Value& out, int depth) {
        if (!primary(out, depth)) return false;
        // "as" binds tighter than the operators: in 1 + 2 as text only the 2 becomes text, and the
        // sum is still 3. Conversions may be chained.
        while (isWord("as")) {
            ++pos_;
            if (isWord("text") || isWord("string")) {
                ++pos_;
                if (run_) out = TextOf(out);
            } else if (isWord("integer") || isWord("number")) {
                ++pos_;
                int64_t n = 0;
                if (run_ && !number(out, n)) return fail("cannot make \"" + TextOf(out) + "\" into a number");
                if (run_) out = n;
            } else {
                return fail("expected text, string or integer after \"as\"");
            }
        }
        return true;
    }

    bool primary(Value& out, int depth) {
        const Token& tok = peek();
        if (tok.kind == Token::Kind::Number) {
            int64_t n = 0;
            // The token holds nothing but digits, so the one way to fail is a value above the
            // int64_t maximum.
            const auto r = std::from_chars(tok.text.data(), tok.text.data() + tok.text.size(), n);
            if (r.ec != std::errc()) return fail("number out of range");
            out = n;
            ++pos_;
            return true;
        }
        if (tok.kind == Token::Kind::Text) {
            out = tok.text;
            ++pos_;
            return true;
        }
        if (tok.kind == Token::Kind::Symbol && tok.text == "(") {
            ++pos_;
            if (!expression(out, depth + 1)) return false;
            if (!isSymbol(")")) return fail("expected \")\"");
            ++pos_;
            return true;
        }
        if (tok.kind == Token::Kind::Symbol && tok.text == "-") {
            ++pos_;
            if (!primary(out, depth + 1)) return false;
            int64_t n = 0;
            if (run_ && !number(out, n)) return fail("\"-\" needs a number");
            if (run_) out = -n;
            return true;
        }
        if (tok.kind != Token::Kind::Word) return fail("expected a value");
        // The words return, tab and count are tested before the variables, so a variable with one
        // of these names can be set but not read back.
        if (tok.text == "return") {
            out = std::string("\r");
            ++pos_;
            return true;
        }
        if (tok.text == "tab") {
            out = std::string("\t");
            ++pos_;
            return true;
        }
        if (tok.text == "count") {
            ++pos_;
            if (isWord("of")) ++pos_;
            bool parenthesised = false;
            // The parentheses belong to count itself, as what they enclose is a reference and not
            // an expression: count (lines of story 1).
            if (isSymbol("(")) {
                parenthesised = true;
                ++pos_;
            }
            std::vector<ScriptObject> ref;
            if (!reference(ref)) return false;
            if (parenthesised) {
                if (!isSymbol(")")) return fail("expected \")\"");
                ++pos_;
            }
            return count(ref, out);
        }
        auto found = variables_.find(tok.text);
        // An unknown name is a fault only while running. The check performs no set, so there every
        // variable would look undefined.
        if (found == variables_.end() && run_) return fail("the variable " + tok.text + " is not defined");
        if (found != variables_.end()) out = found->second;
        ++pos_;
        return true;
    }

    // A class name at the cursor (two-word names first); advances past it.
    const ClassWord* className() {
        // Two-word names take two tokens and are tried in a pass of their own, so the table's
        // order does not matter. When nothing matches the cursor stays where it was.
        for (const ClassWord& c : kClasses) {
            const std::string_view words(c.words);
            const std::size_t space = words.find(' ');
            if (space == std::string_view::npos) continue;
            if (isWord(std::string(words.substr(0, space)).c_str()) &&
                isWord(std::string(words.substr(space + 1)).c_str(), 1)) {
                pos_ += 2;
                return &c;
            }
        }
        for (const ClassWord& c : kClasses) {
            if (std::string_view(c.words).find(' ') == std::string_view::npos && isWord(c.words)) {
                ++pos_;
                return &c;
            }
        }
        return nullptr;
    }

    // reference := step (('of' | 'in') step)*, first step innermost.
    bool reference(std::vector<ScriptObject>& out) {
        // "lines of every story of current layout space" becomes three steps: line (Every), story
        // (Every), layout space (Current). The list holds at least one step on success, which
        // count relies on.
        while (true) {
            ScriptObject step;
            if (isWord("every")) {
                ++pos_;
                const ClassWord* c = className();
                if (c == nullptr) return fail("expected a class after \"every\"");
                step = {c->className, ScriptObject::Form::Every, 0};
            } else if (isWord("current")) {
                ++pos_;
                const ClassWord* c = className();
                if (c == nullptr || c->plural) return fail("expected a class after \"current\"");
                step = {c->className, ScriptObject::Form::Current, 0};
            } else {
                const ClassWord* c = className();
                if (c == nullptr) return fail("expected an object");
                // A name without "every" or "current" is settled by its table entry: a plural
                // means all, "selection" the current one, and any other singular needs an index
                // from 1.
                if (c->plural) {
                    step = {c->className, ScriptObject::Form::Every, 0};
                } else if (std::string_view(c->className) == "selection") {
                    step = {c->className, ScriptObject::Form::Current, 0};
                } else {
                    if (peek().kind != Token::Kind::Number) return fail(std::string("expected a number after ") + c->words);
                    int64_t n = 0;
                    const auto r = std::from_chars(peek().text.data(), peek().text.data() + peek().text.size(), n);
                    if (r.ec != std::errc() || n < 1) return fail("bad index");
                    ++pos_;
                    step = {c->className, ScriptObject::Form::Index, n};
                }
            }
            out.push_back(std::move(step));
            if (!isWord("of") && !isWord("in")) return true;
            ++pos_;
        }
    }

    bool count(const std::vector<ScriptObject>& ref, Value& out) {
        // Tested while checking too, so "count story 1" already fails to compile.
        if (ref.front().form != ScriptObject::Form::Every) return fail("count needs a plural: lines, every story");
        if (!run_) {
            out = int64_t{0};
            return true;
        }
        if (application_.empty()) return fail("count of " + ref.front().className + " outside a tell block");
        // Looked up at run time, so a script can be compiled before its application is registered.
        auto found = Applications().find(application_);
        if (found == Applications().end() || found->second == nullptr) {
            return fail("application \"" + application_ + "\" is not running");
        }
        // The steps after the first come innermost first, then the tell blocks from the inside
        // out: "count lines of story 2" within "tell layout space 1" asks for line in [story 2,
        // layout space 1].
        std::vector<ScriptObject> container(ref.begin() + 1, ref.end());
        container.insert(container.end(), tells_.rbegin(), tells_.rend());
        const std::optional<int64_t> n = found->second->countElements(ref.front().className, container);
        if (!n) {
            std::string what = ref.front().className;
            for (const ScriptObject& step : container) what += " of " + step.describe();
            return fail("\"" + application_ + "\" cannot count " + what);
        }
        out = *n;
        return true;
    }

    // Only a reference: the token list must outlive the interpreter.
    const std::vector<Token>& t_;
    std::size_t pos_ = 0;
    bool run_;
    bool returned_ = false;
    std::string error_;
    std::string application_;
    std::vector<ScriptObject> tells_;  // outermost first
    std::map<std::string, Value> variables_;
    // Starts as empty text because a default Value is the number 0, and a script without
    // statements would then give "0".
    Value result_ = std::string();
};

// Both output pointers may be null; the error is written only on failure and the result only on
// success. Tokens and interpreter are made afresh, so no variable carries over from one run to the
// next.
bool Run(const std::string& source, bool run, std::string* result, std::string* error) {
    std::vector<Token> tokens;
    std::string message;
    std::string value;
    bool ok = source.size() <= kMaxSource && source.find('\0') == std::string::npos;
    if (!ok) message = "not a script";
    if (ok) ok = Tokenize(source, tokens, message);
    if (ok) ok = Interpreter(tokens, run).script(value, message);
    if (!ok && error != nullptr) *error = message;
    if (ok && result != nullptr) *result = std::move(value);
    return ok;
}

}  // namespace

std::string ScriptObject::describe() const {
    switch (form) {
        case Form::Every: return "every " + className;
        case Form::Index: return className + " " + std::to_string(index);
        // "selection" is written without "current", as in a script.
        case Form::Current: return className == "selection" ? className : "current " + className;
    }
    return className;
}

void AppleScript::registerApplication(const std::string& name, ScriptableApplication* application) {
    if (application == nullptr) {
        Applications().erase(name);
    } else {
        Applications()[name] = application;
    }
}

void AppleScript::forgetApplication(const std::string& name, const ScriptableApplication* application) {
    auto found = Applications().find(name);
    // The pointer is compared so that an application going away late does not remove another that
    // has since taken its name.
    if (found != Applications().end() && found->second == application) Applications().erase(found);
}

AppleScript::AppleScript(std::string source) : source_(std::move(source)) {}

std::optional<AppleScript> AppleScript::withContentsOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string source;
    char buffer[4096];
    // The last read usually comes up short and fails although it delivered bytes, hence the look
    // at gcount; the next one delivers none and ends the loop. The size is tested per chunk, so an
    // oversized file is given up early.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        source.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (source.size() > kMaxSource) return std::nullopt;
    }
    return AppleScript(std::move(source));
}

bool AppleScript::compile(std::string* error) {
    compiled_ = Run(source_, /*run=*/false, nullptr, error);
    return compiled_;
}

std::optional<std::string> AppleScript::executeAndReturnError(std::string* error) {
    // The source does not change after construction, so one successful check holds for later runs.
    if (!compiled_ && !compile(error)) return std::nullopt;
    std::string result;
    if (!Run(source_, /*run=*/true, &result, error)) return std::nullopt;
    return result;
}

}  // namespace platform::cocoa
