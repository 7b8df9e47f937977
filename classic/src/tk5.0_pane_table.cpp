/*
 * Drives a table pane in both directions. Wap_Table receives the dialog's messages: it declares
 * the items, fills three popups and fetches the host's menus at init, then routes item hits to
 * handlers that call the host's table routines or run its menu commands. UpdateTableTab goes the
 * other way and sets item states, counts and buttons from the selection held in G_DOCSTATUS. The
 * popup handlers work by row number, so they depend on the row order that BuildPopUps lays down.
 */
#include "classic/src/tk5.0_pane_table.h"

#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/editions/tk4.01_shell.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_fields.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_tabs.h"
#include "common/TableCells.h"
#include "platform/carbon/Sound.h"
#include "sdk/box_record.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/items.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/other_xtensions.h"
#include "sdk/glue/LegacyTextWrappers.h"
#include "sdk/glue/xtglue.h"

XDListID g_itemid_tableselectlist = -1;
XDListID g_itemid_tableinsertlist = -1;
XDListID g_itemid_tabledeletelist = -1;
platform::carbon::MenuRef G_TABLEMENU = nullptr;
int16_t G_TABLEMENUID = 0;

namespace {

// Host 6 finds a Gridlines menu beside its Table menu; its select popup runs the Gridlines items.
platform::carbon::MenuRef gGridlinesMenu = nullptr;
int16_t gGridlinesMenuId = 0;

constexpr int32_t kRows = 1, kColumns = 2;
constexpr int32_t kSelectAnchor = 6, kInsertAnchor = 8, kDeleteAnchor = 12;
constexpr int32_t kContentText = 15, kContentPicture = 16, kContentNone = 17, kCombineSplit = 18, kOption = 22;
constexpr int16_t kUnitCount = 100;
// Fixed keeps the whole number in the upper 16 bits, so these limits are 1 and 50 (0x32), the same
// range that ApplyTableChange checks again after rounding.
constexpr Fixed kFewest = 0x10000, kMost = 0x320000;
constexpr int32_t kSelectMenu = 26465;
// The older hosts have no nib: the select popup's rows are the XTension's MENU resource.
constexpr int16_t kSelectMenuResource = 26402;
using build::kOlderHost;
// Host 6's combine/split is Table menu item 1, and it has no option.
constexpr int32_t kCombineSplitToo = 19;
// Rows of the select popup, counted from 0. They stand for items 1 to 4 of the Gridlines menu.
constexpr int16_t kFirstGridlinesRow = 8, kLastGridlinesRow = 11;
// Host 6's Table XTension takes the row or column after the one it inserts beside.
constexpr int16_t kInsertPositionShift = build::kHost6 ? 1 : 0;
constexpr int16_t kInsertMenuItem = 1, kSelectMenuItem = 2, kOptionMenuItem = 17;
constexpr int16_t kCombineMenuItem = build::kHost6 ? 1 : 5;
// AppendStringRows reads four strings from each start: 52 to 55 for the insert popup and 57 to 60
// for the delete popup. String 56 between them is the delete popup's label.
constexpr int16_t kInsertStrings = 52, kDeleteLabelString = 56, kDeleteStrings = 57;
constexpr int32_t kDividerItem = 68;

// Dropping the option item here lets UpdateTableTab pass the same item lists on every host.
void SetStates(std::initializer_list<int32_t> items, int16_t state) {
  for (int32_t item : items) {
    if (build::kHost6 && item == kOption) continue;  // host 6 has no item 22
    XTCall<xtxdcore::SetItemState>(item, state);
  }
}

void EnableRows(XDListID list, std::initializer_list<int32_t> rows, bool on) {
  for (int32_t row : rows) XTCall<xtxdctllst::EnableRow>(list, row, on ? 1 : 0);
}

struct Size {
  int16_t columns = 0;
  int16_t rows = 0;
};

// A failed call gives 0 by 0 even if one count was already written. Loops over the cells then do
// nothing, and UpdateTableTab turns the delete rows off.
Size TableSize() {
  Size size;
  if (XTCall<tablext32::GetTableSize>(G_DOCSTATUS.tableBox, &size.columns, &size.rows) != 0) return {};
  return size;
}

// The current cell's column and row; false when the current box is no cell.
bool CurrentCell(int16_t* column, int16_t* row) {
  return XTCall<tablext32::GetCurrentCell>(G_DOCSTATUS.box, column, row) == 0;
}

void RedrawAndRefresh() {
  redrawpage(G_DOCSTATUS.page);
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
}

void Declare() {
  for (int32_t field : {kRows, kColumns}) {
    XTCall<xtxdctledt::DeclareEditField>(field, int32_t{1}, int32_t{0}, int32_t{kUnitCount}, kFewest, kMost,
                                         int32_t{26});
  }
  for (int32_t item : {3, 19}) XTCall<xtxdctltxt::DeclareStaticText>(item, int32_t{1});
  XTCall<xtxdctltxt::DeclareStaticText>(int32_t{20}, int32_t{3});
  for (int32_t item : {5, 7, 11}) XTCall<xtxdctltxt::DeclareStaticText>(item, int32_t{5});
  for (int32_t item : {4, 9, 10, 13, 14, 21}) {
    XTCall<xtxdctlssi::DeclareSSI>(item, kDividerItem, int32_t{0}, int32_t{0});
  }
  for (int32_t anchor : {kSelectAnchor, kInsertAnchor, kDeleteAnchor}) {
    XTCall<xtxdctlpcb::DeclarePCB>(anchor, int32_t{0}, int32_t{138}, int32_t{0});
  }
  // The ids are reset before the lists are declared, so that nothing from an earlier declaration
  // is left in them when Wap_Table compares an item with them.
  g_itemid_tableselectlist = g_itemid_tableinsertlist = g_itemid_tabledeletelist = -1;
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_tableselectlist, listflags::kFlag8, int32_t{0});
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_tableinsertlist, listflags::kPopup, int32_t{0});
  XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_tabledeletelist, listflags::kPopup, int32_t{0});
  const struct {
    int32_t item;
    const char* tip;
  } buttons[] = {{kContentText, "Text"}, {kContentPicture, "Picture"}, {kContentNone, "None"},
                 {kCombineSplit, "Combine/Split Cells"}};
  for (const auto& b : buttons) {
    XTCall<xtxdctlpcb::DeclarePCB>(b.item, int32_t{0}, int32_t{10}, int32_t{0});
    SetControlToolTip(b.item, b.tip);
  }
  if constexpr (!build::kHost6) {
    XTCall<xtxdctlbtn::DeclareCheckBox>(kOption, int32_t{2});
    XTCall<xtxdcore::SetItemAttribute>(kOption, int32_t{3});
  }
}

// Host 6 records an undo step before it changes a table: the table's record stored back unchanged.
void RecordTableUndoStep() {
  // On the other hosts the body compiles to nothing. When the box cannot be copied, the caller
  // still goes on with its change and just the undo step is lost. The copy belongs to this
  // function, which disposes of it after storing it back.
  if constexpr (build::kHost6) {
    const boxid table{G_DOCSTATUS.tableBox};
    BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, table, int32_t{0});
    if (record == nullptr) return;
    XTCall<xtxtbox::StoreBox>(record, table, int32_t{0}, int16_t{1});
    XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
  }
}

// The command runs through the host's menu, so without that menu there is nothing to call; host 6
// then beeps. The status is read again before the palette is refreshed, because the pane is filled
// from G_DOCSTATUS.
void RunCombineSplit() {
  if (G_TABLEMENU != nullptr) {
    PerformMenuAction(G_TABLEMENUID, kCombineMenuItem);
  } else if constexpr (build::kHost6) {
    platform::carbon::SysBeep(5);
  }
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
  GetDocStatus();
  UpdatePalette();
}

void AppendRow(XDListID list, const Str255& text) {
  int32_t row = -1;
  // The row number starts at -1, so a call that reports success without giving a row is caught as
  // well and no text is set on a row that does not exist.
  if (XTCall<xtxdctllst::AddRow>(list, int32_t{-3}, &row) != 0 || row < 0) return;
  SetOneListRowTextMetalist(list, row, text, metastyle::kValueRow);
}

void AppendStringRows(XDListID list, int16_t first) {
  for (int16_t n = first; n < first + 4; ++n) {
    Str255 text;
    GETSTRING(text, n, 255);
    AppendRow(list, text);
  }
}

// The order built here is a contract with the handlers. In the insert popup the four string rows
// are 0 to 3, the separator takes row 4, and "Rows..." and "Columns..." become rows 5 and 6, which
// are the case labels in HandleTableInsertPopUpAction. A row added in between would shift every
// later action.
void BuildPopUps() {
  if constexpr (kOlderHost) {
    LoadDummyListWithMenu(g_itemid_tableselectlist, kSelectMenuResource, false);
  } else {
    LoadMenuFromNib(g_itemid_tableselectlist, kSelectMenu, G_ResSpecRef);
  }
  AppendStringRows(g_itemid_tableinsertlist, kInsertStrings);
  XTCall<xtxdctllst::AddSeparator>(g_itemid_tableinsertlist, int32_t{-3}, int32_t{0});
  for (const char* literal : {"Rows...", "Columns..."}) {
    Str255 text;
    pstr::Assign(text, literal);
    AppendRow(g_itemid_tableinsertlist, text);
  }
  AppendStringRows(g_itemid_tabledeletelist, kDeleteStrings);
  Str255 label;
  GETSTRING(label, kDeleteLabelString, 255);
  xd_txt_settext(11, label);
}

// The content buttons show the content of the current cell or of the hilited cells: 1 on, 0 off, 2 mixed.
void ShowContent(int16_t code) {
  int16_t text = 0, picture = 0, none = 0;
  switch (code) {
    case context::kTableText:
    case context::kCellsAllText:
      text = 1;
      break;
    case context::kTablePicture:
    case context::kCellsAllPicture:
      picture = 1;
      break;
    case context::kTableOther:
      none = 1;
      break;
    // Mixed covers two situations: cells that differ, which puts all three buttons at 2, and cells
    // that all have no content, which is a plain "none" and has to be asked for separately.
    case context::kCellsMixed:
      if (AreHilitedCellAllNoneContent()) {
        none = 1;
      } else {
        text = picture = none = 2;
      }
      break;
    // Other codes leave the buttons at their last values. A table selected as an item ends here,
    // and UpdateTableTab has already disabled the three buttons for it.
    default:
      return;
  }
  XTCall<xtxdctlpcb::SetPCBValue>(kContentText, text);
  XTCall<xtxdctlpcb::SetPCBValue>(kContentPicture, picture);
  XTCall<xtxdctlpcb::SetPCBValue>(kContentNone, none);
}

// This relies on the context codes from kTableText to kCellsMixed being consecutive; a code
// inserted between them would count as a cell selection.
bool IsCellCode(int16_t code) { return code >= context::kTableText && code <= context::kCellsMixed; }

}  // namespace

// Walks the table row by row and stops at the second hilited cell, so one hilited cell gives
// false. With a failed size call the loops run over 0 by 0 cells and the answer is false too.
bool AreMultipleCellsSelected() {
  const int32_t table = G_DOCSTATUS.tableBox;
  const Size size = TableSize();
  int count = 0;
  for (int16_t row = 0; row < size.rows; ++row) {
    for (int16_t column = 0; column < size.columns; ++column) {
      int32_t cell = 0;
      // A position that yields no cell is skipped, and the walk goes on with the next column.
      if (XTCall<tablext32::GetCell>(table, column, row, &cell) != 0) continue;
      uint8_t hilited = 0;
      if (XTCall<tablext32::IsCellHilited>(cell, &hilited) == 0 && hilited != 0 && ++count >= 2) return true;
    }
  }
  return false;
}

// Sorts the selection into four cases. Cells and a table selected as an item go on to read the
// table, while the last two cases set their item states and return before any table call.
void UpdateTableTab() {
  const int16_t code = G_DOCSTATUS.context;
  const XDListID select = g_itemid_tableselectlist;
  if (IsCellCode(code)) {
    SetStates({1, 2, 3, 5, 6, 7, 8, 11, 12, 15, 16, 17, 18, 19, 20, 22}, itemstate::kEnabled);
    EnableRows(select, {0, 1, 2, 8, 9, 10, 11}, true);
  } else if (code == context::kTableAsItem) {
    SetStates({1, 2, 3, 5, 6, 19, 20}, itemstate::kEnabled);
    SetStates({7, 8, 11, 12, 15, 16, 17, 18, 22}, itemstate::kDisabled);
    // Rows 0 to 2 are switched off without a current cell, while the Gridlines rows 8 to 11 still
    // apply to the table as a whole.
    EnableRows(select, {0, 1, 2}, false);
    EnableRows(select, {8, 9, 10, 11}, true);
  } else if (code == context::kTableFlag3) {
    // The selection status names no table for this code: nothing of a table is asked.
    SetStates({1, 2}, itemstate::kHidden);
    SetStates({5, 6}, itemstate::kEnabled);
    SetStates({3, 7, 8, 11, 12, 15, 16, 17, 18, 19, 20, 22}, itemstate::kDisabled);
    EnableRows(select, {0, 1, 2}, false);
    EnableRows(select, {8, 9, 10, 11}, true);
    return;
  } else {
    SetStates({1, 2}, itemstate::kHidden);
    SetStates({3, 5, 6, 7, 8, 11, 12, 15, 16, 17, 18, 19, 20, 22}, itemstate::kDisabled);
    return;
  }
  const Size size = TableSize();
  // In the delete popup rows 0 and 2 concern table rows, and 1 and 3 concern columns. The last row
  // or column must stay: a table of 1 column and 3 rows keeps 0 and 2 enabled and turns 1 and 3
  // off.
  EnableRows(g_itemid_tabledeletelist, {1, 3}, size.columns > 1);
  EnableRows(g_itemid_tabledeletelist, {0, 2}, size.rows > 1);
  // Insertion works beside the one current cell, so it is not offered while several cells are
  // hilited.
  EnableRows(g_itemid_tableinsertlist, {0, 1, 2, 3}, !AreMultipleCellsSelected());
  SetOneFixedField(kRows, IntToFixed(size.rows), kUnitCount);
  SetOneFixedField(kColumns, IntToFixed(size.columns), kUnitCount);
  ShowContent(code);
  // Without the menu there is nothing to ask, and combine/split and the option keep the states set
  // at the top.
  if (G_TABLEMENU == nullptr) return;
  // With the table selected as an item, combine/split and the option stay disabled whatever the menu says.
  if (IsCellCode(code)) {
    SetStates({kCombineSplit}, IsAMenuItemEnabled(G_TABLEMENU, kCombineMenuItem)
                                   ? itemstate::kEnabled
                                   : itemstate::kDisabled);
    SetStates({kOption}, IsAMenuItemEnabled(G_TABLEMENU, kOptionMenuItem) ? itemstate::kEnabled
                                                                                            : itemstate::kDisabled);
  }
  if constexpr (build::kHost6) return;
  uint8_t option = 0;
  // A failed read is shown as an unchecked box, whatever the call left in the variable.
  if (XTCall<tablext32::GetTableOption>(G_DOCSTATUS.tableBox, &option) != 0) option = 0;
  XTCall<xtxdctlbtn::SetButtonValue>(kOption, int16_t{option != 0 ? int16_t{1} : int16_t{0}});
}

void ApplyTableChange(int32_t item, const Str255&, Fixed value) {
  // The range is tested after rounding, so 50.4 passes as 50 while 50.6 becomes 51 and is refused.
  const int32_t n = FixRound(value);
  // The field's range: a count of 0 would delete every row or column.
  if (n < 1 || n > 50) return;
  const boxid table = G_DOCSTATUS.tableBox;
  const auto count = static_cast<int16_t>(n);
  // This has to come before the change, because the undo step stores the table as it is at that
  // moment.
  if (item == kRows || item == kColumns) RecordTableUndoStep();
  if (item == kRows) {
    const int16_t rows = GetTableRows(table);
    // The wrappers receive the wanted total, not the difference. With 3 rows and a value of 5,
    // InsertRows gets 5; with 7 rows, DeleteRows gets 5. When the count already matches, neither
    // runs.
    if (count > rows) InsertRows(table, count);
    if (count < rows) DeleteRows(table, count);
  } else if (item == kColumns) {
    const int16_t columns = GetTableColumns(table);
    if (count > columns) InsertColumns(table, count);
    if (count < columns) DeleteColumns(table, count);
  } else {
    return;
  }
  redrawpage(G_DOCSTATUS.page);
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
  GetDocStatus();
  UpdatePalette();
}

void HandleTableSelectPopUpAction(int32_t row) {
  if constexpr (build::kHost6) {
    if (row >= kFirstGridlinesRow && row <= kLastGridlinesRow) {
      if (gGridlinesMenu == nullptr) {
        platform::carbon::SysBeep(5);
      } else {
        // Popup rows count from 0 and menu items from 1, so row 8 runs Gridlines item 1 and row 11
        // runs item 4.
        PerformMenuAction(gGridlinesMenuId, static_cast<int16_t>(row - kFirstGridlinesRow + 1));
      }
      return;
    }
  }
  if (G_TABLEMENU == nullptr) return;
  platform::carbon::MenuRef select = nullptr;
  // A menu command is addressed by menu id and item, so the submenu hanging from the Table menu's
  // item has to be found before its id can be used.
  if (platform::carbon::GetMenuItemHierarchicalMenu(G_TABLEMENU, kSelectMenuItem, &select) != platform::carbon::noErr ||
      select == nullptr) {
    return;
  }
  // Row 0 runs item 1 of the submenu, so the popup's rows must stay in the submenu's order.
  PerformMenuAction(platform::carbon::GetMenuID(select), static_cast<int16_t>(row + 1));
}

// Rows 0 to 3 insert one row or column directly through the host's table calls, and rows 5 and 6
// run the host's own insert commands. Row 4 is the separator and does nothing.
void HandleTableInsertPopUpAction(int32_t row) {
  const int32_t table = G_DOCSTATUS.tableBox;
  RecordTableUndoStep();
  TableSize();
  int16_t column = -1, current = -1;
  const bool inCell = CurrentCell(&column, &current);
  int32_t reference = 0;
  switch (row) {
    case 0:
    case 1:
      // The current row serves as the reference for the new one. Both popup rows make the same
      // call, and the flag, 1 for popup row 0 and 0 for row 1, tells them apart. With current row
      // 2, host 6 is passed position 3 and the other hosts 2.
      if (inCell && XTCall<tablext32::GetRowReference>(table, current, &reference) == 0) {
        XTCall<tablext32::InsertRows>(table, int16_t{row == 0 ? int16_t{1} : int16_t{0}},
                                      static_cast<int16_t>(current + kInsertPositionShift), int16_t{1}, reference,
                                      int16_t{1});
      }
      break;
    case 2:
    case 3:
      if (inCell && XTCall<tablext32::GetColumnReference>(table, column, &reference) == 0) {
        XTCall<tablext32::InsertColumns>(table, int16_t{row == 2 ? int16_t{1} : int16_t{0}},
                                         static_cast<int16_t>(column + kInsertPositionShift), int16_t{1}, reference,
                                         int16_t{1});
      }
      break;
    case 5:
    case 6: {
      platform::carbon::MenuRef insert = nullptr;
      if (G_TABLEMENU != nullptr &&
          platform::carbon::GetMenuItemHierarchicalMenu(G_TABLEMENU, kInsertMenuItem, &insert) ==
              platform::carbon::noErr &&
          insert != nullptr) {
        // Popup row 5 becomes item 1 of the Insert submenu and row 6 becomes item 2.
        PerformMenuAction(platform::carbon::GetMenuID(insert), static_cast<int16_t>(row - 4));
      }
      break;
    }
    default:
      break;
  }
  RedrawAndRefresh();
}

void HandleTableDeletePopUpAction(int32_t row) {
  const int32_t table = G_DOCSTATUS.tableBox;
  TableSize();
  int16_t column = -1, current = -1;
  const bool inCell = CurrentCell(&column, &current);
  switch (row) {
    case 0:
      if (inCell) {
        // The host's delete call works on the selection. The old selection is therefore cleared
        // and just the current row selected; otherwise other hilited cells would be deleted along
        // with it.
        XTCall<tablext32::ClearCellSelection>(table, int16_t{0});
        XTCall<tablext32::SelectRows>(table, current, current, int16_t{1});
        XTCall<tablext32::DeleteSelection>(table);
      }
      break;
    case 1:
      if (inCell) {
        XTCall<tablext32::ClearCellSelection>(table, int16_t{0});
        XTCall<tablext32::SelectColumns>(table, column, column, int16_t{1});
        XTCall<tablext32::DeleteSelection>(table);
      }
      break;
    // These two rows delete the selection as the user left it, so they share one call; they differ
    // in when UpdateTableTab enables them.
    case 2:
    case 3:
      XTCall<tablext32::DeleteSelection>(table);
      break;
    default:
      break;
  }
  RedrawAndRefresh();
}

// Handles one dialog message. The result field reports back to the dialog: 1 after declaring and
// init, 0 for a message that neither the field code nor the pane code took.
int32_t Wap_Table(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kDeclare:
      Declare();
      p->result = 1;
      return 0;
    case wapmsg::kInit:
      SetControlStyleWithOSCalls();
      BuildPopUps();
      // The handles are kept for the life of the pane; UpdateTableTab and the popup handlers test
      // them for null before using them.
      GetTableAndGridlinesMenuHandles(&G_TABLEMENU, &gGridlinesMenu, &G_TABLEMENUID, &gGridlinesMenuId);
      if constexpr (build::kHost6) Hide1Control(kOption);
      p->result = 1;
      return 0;
    case wapmsg::kItemHit:
      // A choice in a popup arrives with the list's own id as the item, so this test comes before
      // the comparisons with fixed item numbers.
      if (p->eventKind == wapevent::kListRowChosen) {
        if (p->item == g_itemid_tableselectlist) HandleTableSelectPopUpAction(p->row);
        if (p->item == g_itemid_tableinsertlist) HandleTableInsertPopUpAction(p->row);
        if (p->item == g_itemid_tabledeletelist) HandleTableDeletePopUpAction(p->row);
      } else if (p->item == kRows || p->item == kColumns) {
        HandleRawKeyInTextField(p);
      } else if (p->item == kSelectAnchor || p->item == kInsertAnchor || p->item == kDeleteAnchor) {
        // An anchor reacts to the mouse going down and ignores its other events, so one click
        // opens its popup once.
        if (p->eventKind == wapevent::kMouseDown) {
          const XDListID list = p->item == kSelectAnchor   ? g_itemid_tableselectlist
                                : p->item == kInsertAnchor ? g_itemid_tableinsertlist
                                                           : g_itemid_tabledeletelist;
          DisplayDynamicPopUp(list, p->item);
        }
      } else if (p->item == kContentText || p->item == kContentPicture || p->item == kContentNone) {
        const int16_t command = p->item == kContentText      ? build::kContentTextCommand
                                : p->item == kContentPicture ? build::kContentPictureCommand
                                                             : build::kContentNoneCommand;
        PerformMenuAction(build::kContentMenu, command);
      } else if (p->item == kCombineSplit || (build::kHost6 && p->item == kCombineSplitToo)) {
        RunCombineSplit();
      } else if (!build::kHost6 && p->item == kOption) {
        if (G_TABLEMENU != nullptr) PerformMenuAction(G_TABLEMENUID, kOptionMenuItem);
      }
      G_CURSTATE.suppressCount = 2;
      return 0;
    default:
      if (HandleFieldMessage(p)) return 0;
      if (!HandlePaneMessage(p, pane::kTable)) p->result = 0;
      return 0;
  }
}
