// The Text pane's style sheets: the selection's paragraph and character style sheets, style records by index, the
// local-formatting tests against the style sheets on show, and redefining a style sheet from the selection. All
// work on the text of G_DOCSTATUS's box and the current project's style sheets.
#pragma once

#include <cstdint>

#include "sdk/calls/text_formatting.h"

// Paragraph attribute 55 / character attribute 20 of the selection (-2 mixed, 0 No Style).
void GetSelectionParaStyle(int32_t* id);
void GetSelectionCharStyle(int32_t* id);
// The record of the index-th style sheet of its kind in the current project; with no such style sheet the record
// is left empty (no name, no tab handle). The caller disposes of a paragraph record's tab handle.
void MyGetParaStyleByIndex(int32_t index, xtparastylerec* out);
void MyGetCharStyleByIndex(int32_t index, xtcharstylerec* out);
// Whether the selection differs from the style sheet on show (G_CURSTATE); a mixed attribute differs.
bool SelectionHasParagraphLocalFormatting();
bool SelectionHasCharacterLocalFormatting();
// The paragraph style sheet on show takes the paragraph format, tabs and character attributes of the selection's
// first character (the caret's at a caret); a linked character style sheet is redefined with it.
void RedefineParagraphStyle();
// The character style sheet takes the character attributes of the selection's first character; the page is
// redrawn.
void RedefineCharacterStyle(int32_t id);
