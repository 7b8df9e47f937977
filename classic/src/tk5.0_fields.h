// Editing the palette's numeric fields: focus gain and loss, Return and Enter, undo and revert, and the nudge
// arrows beside the hovered field with their auto-repeat.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "sdk/dialog_records.h"
#include "sdk/fixed.h"
#include "sdk/xtypes.h"

// The item is an edit field of the shown pane.
bool DialogItemIsEditField(int32_t item);
void HandleFieldGainFocus(xdwapparamrec* p);
void HandleFieldLostFocus(xdwapparamrec* p);
void HandleRawKeyInTextField(xdwapparamrec* p);
void HandleFieldUndoAndRevert(xdwapparamrec* p);
// Forwards the field messages (3, 4, 24, revert) of a pane; true when the message was one of them.
bool HandleFieldMessage(xdwapparamrec* p);
void HandleClickOnArrow(uint8_t up);
// Fills a pane's field table at its initialisation (items with their nudge steps, rectangles from the current dialog)
// and gives the two arrows their pictures, hidden until the mouse is over a field.
void InitPaneFieldTable(int16_t pane, std::initializer_list<std::pair<int32_t, Fixed>> fields, int32_t upArrow,
                        int32_t downArrow);
// The shown pane's apply operation for a value stepped by the arrows.
void ApplyArrowChange(int32_t item, const Str255& text, Fixed value);
// The field under the mouse (its index in the shown pane's field table), if any.
bool IsMouseOverEditableField(int16_t* field);
void ShowArrowsAtField(int16_t field);
void CheckForRetainFieldFocus();
// The idle steps that follow the mouse with the arrows.
void HandleArrowsAtIdle();
bool CheckForTabSwitchingFocus();
int32_t RemoveWindowsFieldFocus();
int32_t HandleWindowsFieldRawKey();
int32_t HandleWindowsFieldCookedKey();
// One arrow step: the value moved by `step` in 64 bits and clamped to the bounds; false for a mixed value.
bool SteppedFieldValue(Fixed value, Fixed step, bool up, Fixed minimum, Fixed maximum, Fixed* out);
