// The Text tab's one-shot text commands: removal of doubled characters and insertion of a text at the selection.
#pragma once

#include <string>

#include "sdk/xtypes.h"

// Removes the second of every pair of `doubled` inside the box's selection (one pass: a run of n becomes ⌈n/2⌉),
// inside one text undo record; the selection then spans what is left.
void RemoveDoubles(boxid box, char16_t doubled);

// Replaces the box's selection by the text, made a host string and read back from it, and selects the inserted
// text; an empty text leaves a caret at the selection's start and the selected text in place.
void InsertAtSelection(boxid box, const std::string& text);

// The text of an insert popup row: 0 date (long style), 1 time (medium style), 3 layout name, 4 project name, 5 the
// name of the folder holding the project's file, 6 the user's full name; "" for the others.
std::string InsertionText(int row);

// Adds a horizontal guide at the baseline of the current box's line that holds the selection start (the last line
// when the start lies past them), on the box's page, and shows the guides. A line list with fewer than two records
// (no line above the end record) beeps and adds nothing.
void AddGuideAtBaseline();

// Sets all four text insets of every text box on every spread of the document (id) to `points` whole points,
// inside one undo batch. Boxes the host refuses to store keep their insets.
void SetInsetsOfAllTextBoxes(int16_t docID, int64_t points);
