// xtxdctllst: static lists (items of a dialog) and dynamic lists (ids the host hands out), their rows, checks and
// pop-ups.
#include <algorithm>

#include "host/app/host_app.h"
#include "host/app/host_menus.h"
#include "host/dialogs/dialog_groups.h"
#include "host/groups/host_strings.h"
#include "platform/carbon/Resources.h"
#include "sdk/calls/dialog_controls.h"

namespace host::dialogs {

namespace {

constexpr XTResult kParamErr = -50;

// Columns a cell may have; a larger number is refused rather than growing the row without bound.
constexpr int32_t kMaxColumns = 64;
// Rows one call may add.
constexpr int32_t kMaxRowsAtOnce = 1 << 16;

// A negative row is out of range, and so is every row of an empty list. Callers test this before
// they index, as the vector access itself does not check.
bool InRange(const List& l, int32_t row) { return row >= 0 && row < static_cast<int32_t>(l.rows.size()); }

// The cell, made when the row has no such column yet; null for a row or column out of range.
ListCell* CellOf(XDListID id, int32_t row, int32_t column) {
  List* l = Dialogs().findList(id);
  if (l == nullptr || !InRange(*l, row) || column < 0 || column >= kMaxColumns) return nullptr;
  auto& cells = l->rows[static_cast<std::size_t>(row)].cells;
  // Reading makes cells too: asking for column 3 of a row with one cell leaves it with four. The
  // resize may move the cells, so a pointer from an earlier call on the same row must not be kept.
  if (static_cast<int32_t>(cells.size()) <= column) cells.resize(static_cast<std::size_t>(column) + 1);
  return &cells[static_cast<std::size_t>(column)];
}

XTResult DeclareStaticList(int32_t number, int32_t, uint32_t flags, int32_t) {
  Item* declared = DeclareCurrentItem(number, XDItemKind::kStaticList);
  if (declared == nullptr) return kParamErr;
  Item& item = *declared;
  // Declaring the same item again keeps the list with its rows and changes only the flags. The
  // item number serves as the list's id.
  if (!item.list) {
    item.list = std::make_unique<List>();
    item.list->id = number;
  }
  item.list->flags = flags;
  return 0;
}

// The list is stored in the current dialog under a fresh id, which the caller needs for all later
// calls; hence a null `id` is refused before anything is made.
XTResult DeclareDynamicList(XDListID* id, uint32_t flags, int32_t) {
  Dialog* d = Dialogs().current();
  if (d == nullptr || id == nullptr) return kParamErr;
  const XDListID fresh = Dialogs().newListId();
  List& l = d->lists[fresh];
  l.id = fresh;
  l.dynamic = true;
  l.flags = flags;
  *id = fresh;
  return 0;
}

void AppendMenuRow(List& l, const std::string& utf8, bool separator, bool enabled) {
  ListRow row;
  row.text = Utf8ToUtf16(utf8);
  row.separator = separator;
  // A separator cannot be chosen, whatever the menu says about it.
  row.enabled = enabled && !separator;
  l.rows.push_back(std::move(row));
}

// Appends a menu's items to the list and leaves the rows already there. With a null `menu` the
// items come from the menu resource `menuId`; otherwise they come from the record and `menuId` is
// not read.
XTResult FillListFromMenu(XDListID id, XTMenuRec* menu, int32_t menuId) {
  List* l = Dialogs().findList(id);
  if (l == nullptr) return kParamErr;
  if (menu == nullptr) {
    // Resource ids have 16 bits. Without this test the cast would wrap, and 65636 would fetch
    // resource 100.
    if (menuId < INT16_MIN || menuId > INT16_MAX) return platform::carbon::resNotFound;
    const platform::carbon::Handle res =
        platform::carbon::GetResource(platform::carbon::kMenuResType, static_cast<int16_t>(menuId));
    if (res == nullptr || res->menu == nullptr) return platform::carbon::resNotFound;
    const platform::carbon::Menu& m = *res->menu;
    // Classic menus count their items from 1, and an item with the text "-" is a separator.
    for (int i = 1; i <= m.count(); ++i) AppendMenuRow(*l, m.itemText(i), m.itemText(i) == "-", m.itemEnabled(i));
    return 0;
  }
  // Only a record loaded from a nib is read here; another one is refused with the list unchanged.
  if (!menu->fromNib) return kParamErr;
  for (const auto& mi : menu->nibItems) AppendMenuRow(*l, mi.text, mi.separator, mi.enabled);
  return 0;
}

XTResult CountRows(XDListID id, int32_t* out) {
  List* l = Dialogs().findList(id);
  if (l == nullptr || out == nullptr) return kParamErr;
  *out = static_cast<int32_t>(l->rows.size());
  return 0;
}

// -3 (and -2) append; a row number inserts before that row.
int32_t InsertRow(List& l, int32_t where, ListRow row) {
  // Starts from appending, so a negative position and one past the end both land there: with three
  // rows, 1 inserts before the second row, while -3 and 7 both give row 3.
  int32_t at = static_cast<int32_t>(l.rows.size());
  if (where >= 0 && where < at) at = where;
  l.rows.insert(l.rows.begin() + at, std::move(row));
  // A static list's choice follows its row: with row 2 chosen, an insertion at 2 makes it 3. A
  // choice of -1 is below every position and stays. A dynamic list's choice is left alone.
  if (!l.dynamic && l.chosen >= at) ++l.chosen;
  return at;
}

XTResult AddRow(XDListID id, int32_t where, int32_t* out) {
  List* l = Dialogs().findList(id);
  if (l == nullptr) return kParamErr;
  const int32_t row = InsertRow(*l, where, ListRow{});
  // The row really used, which differs from `where` when the row was appended.
  if (out != nullptr) *out = row;
  return 0;
}

XTResult AddRows(XDListID id, int32_t where, int32_t count, int32_t) {
  List* l = Dialogs().findList(id);
  // A count of 0 succeeds and adds nothing; the upper bound itself is still accepted.
  if (l == nullptr || count < 0 || count > kMaxRowsAtOnce) return kParamErr;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t at = InsertRow(*l, where, ListRow{});
    // Moves past the row just added, so 2 with a count of 3 fills rows 2, 3 and 4. A negative
    // position must stay negative to go on appending.
    if (where >= 0) where = at + 1;
  }
  return 0;
}

XTResult AddSeparator(XDListID id, int32_t where, int32_t) {
  List* l = Dialogs().findList(id);
  if (l == nullptr) return kParamErr;
  ListRow row;
  row.separator = true;
  // Set together with the separator mark, and EnableRow holds to the same rule.
  row.enabled = false;
  InsertRow(*l, where, std::move(row));
  return 0;
}

XTResult DeleteRow(XDListID id, int32_t row) {
  List* l = Dialogs().findList(id);
  if (l == nullptr || !InRange(*l, row)) return kParamErr;
  // Erasing the row also drops its cells and display lists, so pointers fetched from them end
  // here.
  l->rows.erase(l->rows.begin() + row);
  if (!l->dynamic) {
    // Deleting the chosen row leaves no choice. A choice further down moves up with its row: 4
    // becomes 3 when row 1 goes.
    if (l->chosen == row) l->chosen = -1;
    else if (l->chosen > row) --l->chosen;
  }
  return 0;
}

XTResult SetRowDisplayList(XDListID id, int32_t row, XDMetaList ml) {
  List* l = Dialogs().findList(id);
  if (l == nullptr || !InRange(*l, row)) {
    // As with the items, the list has been handed over and is taken even when the row is wrong.
    TakeMetaList(ml);
    return kParamErr;
  }
  ListRow& r = l->rows[static_cast<std::size_t>(row)];
  // The row may be given the list it already owns; taking it again would upset the ownership.
  if (r.display.get() != ml) r.display = TakeMetaList(ml);
  return 0;
}

// The list stays the row's own. A row without one gives null and still returns 0.
XTResult GetRowDisplayList(XDListID id, int32_t row, XDMetaList* out) {
  if (out != nullptr) *out = nullptr;
  List* l = Dialogs().findList(id);
  if (l == nullptr || out == nullptr || !InRange(*l, row)) return kParamErr;
  *out = l->rows[static_cast<std::size_t>(row)].display.get();
  return 0;
}

XTResult CheckRow(XDListID id, int32_t row) {
  List* l = Dialogs().findList(id);
  // -1 means no row, the value DeleteRow leaves in a static list, so it passes although it is
  // outside the range.
  if (l == nullptr || (row != -1 && !InRange(*l, row))) return kParamErr;
  l->check(row);
  return 0;
}

// Returns 0 even when no row is chosen; the caller has to test the output for -1.
XTResult GetChosenRow(XDListID id, int32_t* out) {
  List* l = Dialogs().findList(id);
  if (l == nullptr || out == nullptr) return kParamErr;
  *out = l->chosen;
  return 0;
}

XTResult IsRowEnabled(XDListID id, int32_t row, uint8_t* out) {
  List* l = Dialogs().findList(id);
  if (l == nullptr || out == nullptr || !InRange(*l, row)) return kParamErr;
  *out = l->rows[static_cast<std::size_t>(row)].enabled ? 1 : 0;
  return 0;
}

XTResult EnableRow(XDListID id, int32_t row, int32_t on) {
  List* l = Dialogs().findList(id);
  if (l == nullptr || !InRange(*l, row)) return kParamErr;
  ListRow& r = l->rows[static_cast<std::size_t>(row)];
  // Asking to enable a separator succeeds but leaves it disabled.
  r.enabled = on != 0 && !r.separator;
  return 0;
}

// The list has to belong to the current dialog. The item being hit goes along to the manager with
// the list; the second argument and the point are not read.
XTResult PopUpList(XDListID id, int32_t, const XDPoint*) {
  Dialog* d = Dialogs().current();
  if (d == nullptr || d->list(id) == nullptr) return kParamErr;
  Dialogs().popUp(*d, id, Dialogs().itemInHit());
  return 0;
}

// Changes only the text: a display list on the row stays, unlike in SetStaticText. A null text is
// refused and the old one kept.
XTResult SetRowText(XDListID id, int32_t row, QXStringRef text) {
  List* l = Dialogs().findList(id);
  if (l == nullptr || text == nullptr || !InRange(*l, row)) return kParamErr;
  l->rows[static_cast<std::size_t>(row)].text = text->text;
  return 0;
}

// The caller receives a host string made from the row's text. The output is null after a failure.
XTResult GetRowText(XDListID id, int32_t row, QXStringRef* out) {
  if (out != nullptr) *out = nullptr;
  List* l = Dialogs().findList(id);
  if (l == nullptr || out == nullptr || !InRange(*l, row)) return kParamErr;
  *out = MakeHostString(l->rows[static_cast<std::size_t>(row)].text);
  return 0;
}

// The row is the one passed in; the list's own choice is not consulted.
XTResult GetChosenRowText(XDListID id, int32_t row, QXStringRef* out) { return GetRowText(id, row, out); }

// Writes a length byte and then the text, at most 256 bytes in all and without a terminator. A
// failure leaves an empty string in a usable buffer.
XTResult GetRowStr255(XDListID id, int32_t row, unsigned char* out) {
  if (out != nullptr) out[0] = 0;
  List* l = Dialogs().findList(id);
  if (l == nullptr || out == nullptr || !InRange(*l, row)) return kParamErr;
  const std::string bytes = PascalBytes(l->rows[static_cast<std::size_t>(row)].text);
  out[0] = static_cast<unsigned char>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), out + 1);
  return 0;
}

// Only records the setting; nothing is redrawn by this call.
XTResult SetListDrawing(XDListID id, int32_t on) {
  List* l = Dialogs().findList(id);
  if (l == nullptr) return kParamErr;
  l->drawing = on != 0;
  return 0;
}

XTResult SetCellDisplayList(XDListID id, int32_t row, int32_t column, XDMetaList ml) {
  ListCell* c = CellOf(id, row, column);
  // CellOf makes a missing column, so null means an unknown list or a row or column out of range.
  // The list is taken even then.
  if (c == nullptr) {
    TakeMetaList(ml);
    return kParamErr;
  }
  if (c->display.get() != ml) c->display = TakeMetaList(ml);
  return 0;
}

// A column not used before is made by the lookup and gives a null list with result 0, not an
// error.
XTResult GetCellDisplayList(XDListID id, int32_t row, int32_t column, XDMetaList* out) {
  if (out != nullptr) *out = nullptr;
  ListCell* c = CellOf(id, row, column);
  if (c == nullptr || out == nullptr) return kParamErr;
  *out = c->display.get();
  return 0;
}

XTResult SetCellText(XDListID id, int32_t row, int32_t column, QXStringRef text) {
  ListCell* c = CellOf(id, row, column);
  if (c == nullptr || text == nullptr) return kParamErr;
  c->text = text->text;
  return 0;
}

// A column not used before reads as empty text and stays in the row afterwards.
XTResult GetCellText(XDListID id, int32_t row, int32_t column, QXStringRef* out) {
  if (out != nullptr) *out = nullptr;
  ListCell* c = CellOf(id, row, column);
  if (c == nullptr || out == nullptr) return kParamErr;
  *out = MakeHostString(c->text);
  return 0;
}

}  // namespace

// Binds each list call to its function above. GetChosenRowText has its own entry although it
// shares the work of GetRowText.
void RegisterDialogListCalls(GroupRegistry& groups) {
  groups.implement<xtxdctllst::DeclareStaticList>(&DeclareStaticList);
  groups.implement<xtxdctllst::DeclareDynamicList>(&DeclareDynamicList);
  groups.implement<xtxdctllst::FillListFromMenu>(&FillListFromMenu);
  groups.implement<xtxdctllst::CountRows>(&CountRows);
  groups.implement<xtxdctllst::AddRow>(&AddRow);
  groups.implement<xtxdctllst::AddRows>(&AddRows);
  groups.implement<xtxdctllst::AddSeparator>(&AddSeparator);
  groups.implement<xtxdctllst::DeleteRow>(&DeleteRow);
  groups.implement<xtxdctllst::SetRowDisplayList>(&SetRowDisplayList);
  groups.implement<xtxdctllst::GetRowDisplayList>(&GetRowDisplayList);
  groups.implement<xtxdctllst::CheckRow>(&CheckRow);
  groups.implement<xtxdctllst::GetChosenRow>(&GetChosenRow);
  groups.implement<xtxdctllst::IsRowEnabled>(&IsRowEnabled);
  groups.implement<xtxdctllst::EnableRow>(&EnableRow);
  groups.implement<xtxdctllst::PopUpList>(&PopUpList);
  groups.implement<xtxdctllst::SetRowText>(&SetRowText);
  groups.implement<xtxdctllst::GetRowText>(&GetRowText);
  groups.implement<xtxdctllst::GetRowStr255>(&GetRowStr255);
  groups.implement<xtxdctllst::SetListDrawing>(&SetListDrawing);
  groups.implement<xtxdctllst::SetCellDisplayList>(&SetCellDisplayList);
  groups.implement<xtxdctllst::GetCellDisplayList>(&GetCellDisplayList);
  groups.implement<xtxdctllst::SetCellText>(&SetCellText);
  groups.implement<xtxdctllst::GetCellText>(&GetCellText);
  groups.implement<xtxdctllst::GetChosenRowText>(&GetChosenRowText);
}

}  // namespace host::dialogs
