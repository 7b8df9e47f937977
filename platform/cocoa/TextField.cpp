// Text fields: values, a person's edits through the formatter, the delegate.
#include "platform/cocoa/TextField.h"

#include "platform/Quoting.h"
#include "platform/Record.h"
#include "platform/Unicode.h"
#include "platform/cocoa/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform::cocoa {

// Holds a committed UTF-8 text and, during an edit, a separate UTF-16 editor text with its
// selection. Typing and deleting build a proposed text and pass it to applyEdit(), where the
// formatter may refuse it. endEditing() commits the editor text and abortEditing() drops it. Reads
// go through stringValue(), which picks the text that currently counts.
TextField::TextField(std::string outletName, std::string text, bool editable)
    : Control(std::move(outletName))
    , text_(std::move(text))
    , editable_(editable)
{
}

const std::string& TextField::stringValue() const
{
    if (!editing_)
        return text_;
    // The reference returned points at this member, so a later call during the edit overwrites
    // what an earlier one returned.
    editorUtf8_ = Unicode::toUtf8(editor_);
    return editorUtf8_;
}

void TextField::setStringValue(std::string text)
{
    text_ = std::move(text);
    // A running edit takes over the new text with the caret at its end; neither formatter nor
    // delegate is asked.
    if (editing_) {
        editor_ = Unicode::toUtf16(text_);
        selection_ = TextRange{editor_.size(), 0};
    }
}

double TextField::doubleValue() const
{
    const std::string& text = stringValue();
    if (formatter_) {
        auto value = formatter_->valueForString(text, nullptr);
        return value ? *value : 0;
    }
    char* end = nullptr;
    // Without a formatter the leading number counts: "12abc" reads as 12 and "abc" as 0. Infinity
    // and NaN read as 0.
    double value = std::strtod(text.c_str(), &end);
    return std::isfinite(value) ? value : 0;
}

std::int64_t TextField::integerValue() const
{
    double value = doubleValue();
    // Converting a double outside the 64-bit range is undefined; these limits lie just inside it.
    // The negated test also catches NaN.
    if (!(value > -9.2e18 && value < 9.2e18))
        return 0;
    // The fraction is cut off towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int64_t>(value);
}

void TextField::setDoubleValue(double value)
{
    if (formatter_) {
        setStringValue(formatter_->stringForValue(value));
        return;
    }
    char text[40];
    // Fifteen significant digits keep 0.1 as "0.1".
    std::snprintf(text, sizeof text, "%.15g", value);
    setStringValue(text);
}

void TextField::setIntegerValue(std::int64_t value)
{
    if (formatter_) {
        setStringValue(formatter_->stringForValue(static_cast<double>(value)));
        return;
    }
    setStringValue(std::to_string(value));
}

bool TextField::beginEditing()
{
    if (!editable_ || !isEnabled())
        return false;
    // A second call leaves the running edit's text and selection alone.
    if (editing_)
        return true;
    if (Window* window = this->window())
        window->makeFirstResponder(this);
    editing_ = true;
    // The delegate hears of the beginning at the first accepted change, not here.
    changed_ = false;
    editor_ = Unicode::toUtf16(text_);
    // The whole text is selected, so the first insertion replaces it.
    selection_ = TextRange{0, editor_.size()};
    return true;
}

void TextField::setSelection(TextRange range)
{
    std::size_t size = editor_.size();
    // The location is limited first so that the subtraction cannot wrap. With 5 units, location 3
    // and length 9 become 3 and 2.
    range.location = std::min(range.location, size);
    range.length = std::min(range.length, size - range.location);
    selection_ = range;
}

bool TextField::applyEdit(const std::u16string& proposed, TextRange proposedSelection)
{
    if (formatter_) {
        std::string reason;
        // A refusal returns before anything is touched, so text, selection and changed_ stay as
        // they were.
        if (!formatter_->isPartialStringValid(Unicode::toUtf8(proposed), proposedSelection, Unicode::toUtf8(editor_),
                selection_, &reason))
            return false;
    }
    if (!changed_) {
        // Set before the callback, so an edit made inside it does not announce the beginning
        // again.
        changed_ = true;
        if (delegate_.didBeginEditing)
            delegate_.didBeginEditing(*this);
    }
    // didBeginEditing has run with the old text in place; didChange sees the new one.
    editor_ = proposed;
    selection_ = proposedSelection;
    if (delegate_.didChange)
        delegate_.didChange(*this);
    return true;
}

bool TextField::insertText(const std::string& text)
{
    if (!editing_ && !beginEditing())
        return false;
    std::u16string inserted = Unicode::toUtf16(text);
    std::u16string proposed = editor_;
    proposed.replace(selection_.location, selection_.length, inserted);
    // The caret lands behind the insertion, in UTF-16 units: "abc" with "b" selected and "xy"
    // typed gives "axyc" with the caret at 3.
    return applyEdit(proposed, TextRange{selection_.location + inserted.size(), 0});
}

bool TextField::deleteBackward()
{
    if (!editing_ && !beginEditing())
        return false;
    TextRange removed = selection_;
    // A selection is deleted as a whole; a bare caret takes the character before it.
    if (removed.length == 0) {
        if (removed.location == 0)
            return false;
        std::size_t units = 1;
        // A low surrogate after a high one is half of a single character, so both units go
        // together; removing one would leave broken UTF-16.
        if (removed.location >= 2 && editor_[removed.location - 1] >= 0xDC00 && editor_[removed.location - 1] <= 0xDFFF
            && editor_[removed.location - 2] >= 0xD800 && editor_[removed.location - 2] <= 0xDBFF)
            units = 2;
        removed = TextRange{removed.location - units, units};
    }
    std::u16string proposed = editor_;
    proposed.erase(removed.location, removed.length);
    return applyEdit(proposed, TextRange{removed.location, 0});
}

bool TextField::endEditing(EditingEnd how)
{
    if (!editing_)
        return false;
    std::string text = Unicode::toUtf8(editor_);
    if (formatter_) {
        std::string reason;
        auto value = formatter_->valueForString(text, &reason);
        // Text the formatter cannot read keeps the field in editing, with the editor text intact.
        if (!value) {
            Record::beep();
            return false;
        }
        // The committed text is the formatter's own rendering of the value, which may differ from
        // what was typed.
        text = formatter_->stringForValue(*value);
    }
    // Cleared before the window, delegate and action are called, so they read the committed text
    // and a nested endEditing() returns at once.
    editing_ = false;
    text_ = std::move(text);
    // Focus is given up only if this field still holds it.
    if (Window* window = this->window(); window && window->firstResponder() == this)
        window->makeFirstResponder(nullptr);
    if (delegate_.didEndEditing)
        delegate_.didEndEditing(*this);
    // The action comes after the delegate; ends other than Return send it only when the field is
    // set to.
    if (how == EditingEnd::Return || sendsActionOnEndEditing_)
        sendAction();
    return true;
}

void TextField::abortEditing()
{
    if (!editing_)
        return;
    // text_ was not touched during typing, so the value falls back to it; neither delegate nor
    // action runs.
    editing_ = false;
    if (Window* window = this->window(); window && window->firstResponder() == this)
        window->makeFirstResponder(nullptr);
}

std::string TextField::describe() const
{
    // During an edit this shows the editor text, not the committed one.
    std::string text = (editable_ ? "field " : "label ") + quoted(stringValue());
    if (editing_)
        text += " editing";
    return text + enabledSuffix();
}

}  // namespace platform::cocoa
