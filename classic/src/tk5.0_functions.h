// The selection context: G_DOCSTATUS refreshed from the host with its selection-context code, and the
// hilited-cell tests it relies on.
#pragma once

#include <cstdint>

#include "platform/carbon/Controls.h"
#include "platform/carbon/Menus.h"
#include "sdk/dialog_records.h"
#include "sdk/fixed.h"
#include "sdk/geometry.h"
#include "sdk/xtypes.h"

// Selection-context codes (G_DOCSTATUS.context).
namespace context {
inline constexpr int16_t kNoDocument = 0;
inline constexpr int16_t kNoBox = 1;
inline constexpr int16_t kTextPathContent = 2;
inline constexpr int16_t kTextBoxContent = 3;
inline constexpr int16_t kTextPathItem = 4;
inline constexpr int16_t kTextBoxItem = 5;
inline constexpr int16_t kPictureContent = 6;
inline constexpr int16_t kPictureItem = 7;
inline constexpr int16_t kLine = 8;
inline constexpr int16_t kOtherBox = 9;
inline constexpr int16_t kSeveralItems = 10;
inline constexpr int16_t kTableText = 11;
inline constexpr int16_t kTablePicture = 12;
inline constexpr int16_t kTableOther = 13;
inline constexpr int16_t kCellsAllText = 14;
inline constexpr int16_t kCellsAllPicture = 15;
inline constexpr int16_t kCellsMixed = 16;
inline constexpr int16_t kTableAsItem = 17;
inline constexpr int16_t kTableFlag3 = 18;
inline constexpr int16_t kWebForm = 19;
}  // namespace context

// Refreshes G_DOCSTATUS and its selection-context code; the result has no meaning for callers.
int16_t GetDocStatus();
// Every hilited cell of the table in G_DOCSTATUS.tableBox holds text (picture, nothing); also true for no cells.
uint8_t AreHilitedCellAllText();
uint8_t AreHilitedCellAllPict();
uint8_t AreHilitedCellAllNoneContent();

// Popup and display-list helpers: every row, static text, SSI and PCB item shows one display list; once stored
// it is the host's.
void MyEmptyPopUp(XDListID list);
// Appends a row showing the text (after an owner entry of kind 2); answers the new row, -1 when none was added.
int32_t AddRowWithStringToList(XDListID list, const Str255& text, int32_t style);
void SetOneListRowTextMetalist(XDListID list, int32_t row, const Str255& text, int32_t style);
// The text of the row's text element `element` (0 the first); empty when the row shows nothing.
void GetOneListRowMetalistText(XDListID list, int32_t row, Str255& buffer, int32_t element);
// Pops the list up at the anchor item (top - 15, right - 1) with no row preselected.
void DisplayDynamicPopUp(XDListID list, int32_t anchorItem);
// Every row disabled, with the list's drawing held meanwhile.
void DisableAllPopUpRows(XDListID list);
// A columnated list's cell shows one text or one icon element; its text (style 0) is empty without a display list.
void SetColumnatedListMetalistText(XDListID list, int32_t row, int32_t column, int32_t style, const Str255& text);
void SetColumnatedListMetalistIcon(XDListID list, int32_t row, int32_t column, int32_t icon);
void GetColumnatedListMetalistText(XDListID list, int32_t row, int32_t column, Str255& buffer);
// "Edit Dashes & Stripes...", a separator, then the project's dashes and stripes; rows named as dash `current` are
// checked.
void LoadDashStyleListToPopUp(XDListID list, int32_t current);
void SetOneMetalistTextField(int32_t item, const Str255& text, int32_t style);
void SetOneSSIItemIconMetalist(int32_t item, int32_t icon);
void SetOneSSIItemPictureMetalist(int32_t item, int32_t picture);
void SetOnePCBItemIconMetalist(int32_t item, int32_t icon);
void SetOnePCBItemPictureMetalist(int32_t item, int32_t picture);
bool MyIsBtnChecked(int32_t item);
// Hosts 7 and 6: a check box drawn as an SSI item, icon 26809 when the state is 1, else 26810, then string `label`
// of the string list (0: no label).
inline constexpr int32_t kIconCheckBoxOn = 26809;
inline constexpr int32_t kIconCheckBoxOff = 26810;
void SetIconCheckBox(int32_t item, int32_t state, int16_t label);
// Sets a check box; in host 7 the icon check box with its label by pane and item (Paragraph 14, 15; Rules 1).
void CheckButtonSetStateExtended(int16_t paneIndex, int32_t item, int32_t value);
// Shows a value in an edit field unless the field already shows its text; 0x80000000 and 255 show mixed.
void SetOneFixedField(int32_t item, Fixed value, int16_t unit);
// A byte as a whole number; 255 shows mixed.
void SetOneByteField(int32_t item, uint8_t value);
// Word `index` (0-29) of the host's vocabulary; any other index leaves the buffer as it was.
void GetQuarkString(Str255& buffer, int16_t index);
// The selection-context code is text with the content tool: a text path, a text box or a table's text cell (2, 3, 11).
bool SelectionIsText(int16_t code);
// The selection-context code is a line-like one (2, 4, 8).
bool SelectionIsALine();
// The selection-context code is a text selection of a box, a path or a table cell (2, 3, 11).
bool SelectionIsText();
// After a text change: the selection collapsed to its start, the current story redrawn, the selection set again.
void RedrawTextKeepingSelection(int32_t start, int32_t end);
bool MyPtInRect(XDPoint p, const Rect& r);
void MyOffSetXRect(Rect& r, int16_t dh, int16_t dv);
int32_t MyMinPoint(int32_t a, int32_t b, int32_t c, int32_t d);
int32_t MyMaxPoint(int32_t a, int32_t b, int32_t c, int32_t d);
// A four-character code as a 4-character string, most significant byte first.
void MyOSTypeToString(uint32_t code, Str255& buffer);
void MyZoomRects();
// A window action procedure's answer to the host's request for its dialog resource.
void GiveResource(xdwapparamrec* p, int32_t resource);
// The menu's item is enabled.
bool IsAMenuItemEnabled(platform::carbon::MenuRef menu, uint16_t item);
// The graphics devices that are active screens.
int16_t GetNumberOfMonitors();

// Searches the rows from `firstRow` on for the text (the row's display-list text element `element` when
// `fromDisplayList`, else its plain text); true with the row on the first equal one, the row untouched otherwise.
bool IsStringInPopUp(const Str255& text, XDListID list, int32_t* row, bool fromDisplayList, int32_t firstRow,
                     int32_t element);
// The text selection of the current box is a caret.
bool DocumentTextSelectionIsCaretOnly();
// The master palette's bounds.
void GetTalliskGlobalRect(Rect* r);
// The host's Table menu (the root menu's item 8) and its id; the Gridlines outputs stay 0.
void GetTableAndGridlinesMenuHandles(platform::carbon::MenuRef* table, platform::carbon::MenuRef* gridlines,
                                     int16_t* tableId, int16_t* gridlinesId);
// The text of an item (from 1) of a host menu handle; empty when the host has none.
void GetHostMenuItemText(XTMenuRec* menu, int16_t item, Str255& text);
void MyGetGlobalMouse(platform::carbon::Point* p);
void MyGetLocalMouse(platform::carbon::Point* p, platform::carbon::WindowRef window);
bool IsKeyPressed(int16_t virtualKey);

// The system's standard alerts, movable, with the system's OK (and Cancel) button.
int16_t DisplayOKAlert(const Str255& message, const Str255& explanation, int16_t alertType);
// 1 for OK, 2 otherwise.
int16_t DisplayOKCancelAlert(const Str255& message, const Str255& explanation);
void DisplayHelpAlert(const Str255& message, const Str255& explanation);
// A note alert showing the code in decimal.
void DisplayErrorCode(int32_t code);

// Runs a host menu command with the resource file the host names current for it.
void PerformMenuAction(int16_t menuId, int16_t item);
// Drops the host's pending undo record; nothing when the host has none.
void RemoveAnyUndo();
// Reports the code through the host with the text as the alert's parameter.
void DisplayParamTextAlert(const Str255& text, int16_t code);
// The pages of a spread of the current document; 1 when the host gives no list.
int16_t GetNumberOfPagesOnSpread(int16_t spread);
// Some item of the spread names the box as its drop shadow; false without the DropShadow XTension.
bool BoxIsShadowBox(int16_t spread, boxid box);
