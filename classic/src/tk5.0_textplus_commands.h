// The commands behind the Text+ pane's case, word-count, special-characters and tools popups, run on the text
// selection of the selected box; the keyboard shortcuts run the case rows 0-3 and the tools rows 0-1.
#pragma once

#include <cstdint>

#include "sdk/dialog_records.h"

// Case rows: 0 sentence case (done here), 1 title, 2 lower, 3 upper case (the host's commands).
void HandleChangeCase(int32_t row);
// Tools rows: 0 fit the box height to its text, 1 a guide at a line's baseline, 2 the host's text-to-box command.
void HandleTextToolsPopUpSelection(int32_t row);
// Rows 0-25 the host's special characters 1-26, row 26 a separator, rows from 27 the host's further characters.
void HandleInsertSpecialChar(int32_t row);
void AddGuideAtBaseline();
// The selection's characters (hidden ones included), words and paragraphs; 0, 0, 0 for a caret.
void GetSelectedWordCount(int32_t* characters, int32_t* words, int32_t* paragraphs);
// Refills the word-count popup: the three counts, a separator and "Check Spelling...".
void LoadWordCountToList(XDListID list);
// The host's other case of the character; true when the host has one (the character is then replaced).
bool ConvertCharToUpperCase(uint16_t* c);
bool ConvertCharToLowerCase(uint16_t* c);
