// A text field (NSTextField): a label or an editable field, optionally with a formatter. Programmatic changes go
// through setStringValue; a person's edit goes through the editing calls below, which consult the formatter and
// tell the delegate: didBeginEditing at the first change, didChange after each, didEndEditing when editing ends.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/Control.h"
#include "platform/cocoa/Formatter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::cocoa {

class TextField;

struct TextFieldDelegate {
    std::function<void(TextField&)> didBeginEditing;  // controlTextDidBeginEditing:
    std::function<void(TextField&)> didChange;        // controlTextDidChange:
    std::function<void(TextField&)> didEndEditing;    // controlTextDidEndEditing:
};

// How an edit ends: Return sends the action; Tab and the others send it only when sendsActionOnEndEditing is set.
enum class EditingEnd { Return, Tab, Backtab, Other };

class PLATFORM_API TextField : public Control {
public:
    explicit TextField(std::string outletName = {}, std::string text = {}, bool editable = true);

    // The text; while editing, the text being edited.
    const std::string& stringValue() const;
    // Sets the text (also the text being edited, with the caret at its end). Tells no delegate.
    void setStringValue(std::string text);

    // The number the text spells, through the formatter when there is one; 0 for an unreadable text.
    double doubleValue() const;
    std::int64_t integerValue() const;
    // Sets the text of a number, through the formatter when there is one.
    void setDoubleValue(double value);
    void setIntegerValue(std::int64_t value);

    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string text) { placeholder_ = std::move(text); }

    // The cell's background style (NSBackgroundStyle), as the product sets it.
    int backgroundStyle() const { return backgroundStyle_; }
    void setBackgroundStyle(int style) { backgroundStyle_ = style; }

    const std::shared_ptr<Formatter>& formatter() const { return formatter_; }
    void setFormatter(std::shared_ptr<Formatter> formatter) { formatter_ = std::move(formatter); }

    const TextFieldDelegate& delegate() const { return delegate_; }
    void setDelegate(TextFieldDelegate delegate) { delegate_ = std::move(delegate); }

    bool sendsActionOnEndEditing() const { return sendsActionOnEndEditing_; }
    void setSendsActionOnEndEditing(bool sends) { sendsActionOnEndEditing_ = sends; }

    // A person's editing. beginEditing selects the whole text; false for a field that is not editable or enabled.
    bool isEditing() const { return editing_; }
    bool beginEditing();
    TextRange selection() const { return selection_; }
    // Selects a range (UTF-16 units), clamped to the text.
    void setSelection(TextRange range);
    // Types text in place of the selection (editing begins when it had not); false when the formatter refused the
    // edit, which then changes nothing.
    bool insertText(const std::string& text);
    // Deletes the selection, or the character before the caret; false when refused or there was nothing to delete.
    bool deleteBackward();
    // Ends the edit: the formatter reads the whole text (a refusal beeps, keeps editing and answers false), the
    // text is kept, the delegate hears didEndEditing, then the action runs (see EditingEnd).
    bool endEditing(EditingEnd how = EditingEnd::Return);
    // Ends the edit and drops the text typed; tells no delegate.
    void abortEditing();

    std::string describe() const override;

private:
    bool applyEdit(const std::u16string& proposed, TextRange proposedSelection);

    std::string text_;
    std::u16string editor_;
    mutable std::string editorUtf8_;
    TextRange selection_{};
    bool editing_ = false;
    bool changed_ = false;
    bool editable_;
    bool sendsActionOnEndEditing_ = false;
    int backgroundStyle_ = 0;
    std::string placeholder_;
    std::shared_ptr<Formatter> formatter_;
    TextFieldDelegate delegate_;
};

}  // namespace platform::cocoa
