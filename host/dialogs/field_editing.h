// A person typing in a classic dialog's edit field: the focus, one key message per character after the field took
// it, Return and Enter delivered but never inserted, the text checked against the field's unit and range before
// the focus leaves it, and the undo and revert messages that only a dialog with a focused field gets.
#pragma once

#include <cstdint>
#include <string>

#include "host/dialogs/dialog_manager.h"

namespace host::dialogs {

enum class FieldEnding { kNone, kLeave, kReturn, kEnter, kShiftReturn };

// Gives the field the focus unless it has it, its whole text selected when it takes the focus or when `fresh`,
// then types each character over the selection and sends the key to the dialog (kItemHit, kind 3). Then the ending: kLeave removes the focus, the
// others press that key. A text the field cannot take stops before the ending, with the focus and the text kept.
bool TypeInField(DialogManager& dm, Dialog& d, int32_t item, const std::string& text, FieldEnding ending,
                 bool fresh, std::string* error);
// Removes the focus after checking the focused field's text; false, with the focus kept, when it is refused.
bool EndFieldEdit(DialogManager& dm, std::string* error);
// The focused field's text against its unit, minimum and maximum; the error names the field's error code.
bool FieldTextAcceptable(DialogManager& dm, std::string* error);
// Sends kUndo or kRevert to the dialog whose field has the focus.
bool SendFieldUndo(DialogManager& dm, int32_t message, std::string* error);

}  // namespace host::dialogs
