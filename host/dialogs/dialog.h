// A classic host dialog: its resource, its window action procedure's code, its items by number, its dynamic lists,
// its tab pages and its window's control tree. The dialog manager owns every dialog.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/carbon/Controls.h"
#include "sdk/dialog_records.h"
#include "sdk/fixed.h"
#include "sdk/geometry.h"

namespace host::dialogs {

struct MetaElement {
  enum class Kind { kText, kIcon, kPicture, kOwner, kSpacer };
  Kind kind = Kind::kText;
  uint32_t group = 0;
  int32_t position = 0;
  int32_t style = 0;
  std::u16string text;
  int32_t id = 0;           // icon or picture id
  uint32_t owner = 0;       // owner entries: the owner's id, and the entry
  xmlownerentry entry;
  int32_t width = 0;        // spacers
  int32_t height = 0;
};

}  // namespace host::dialogs

// A display list. Counted as a live "display list" from its making until the XTension hands it to the host.
struct XDMetaListRec {
  std::vector<host::dialogs::MetaElement> elements;
  bool hostOwned = false;
};

namespace host::dialogs {

// The list's text as the shell shows it: its text elements joined by a space.
std::string MetaListText(const XDMetaListRec* list);

struct MetaListDeleter {
  void operator()(XDMetaListRec* list) const;
};
using OwnedMetaList = std::unique_ptr<XDMetaListRec, MetaListDeleter>;

// A cell of a columnated list's row (columns from 0; row.text and row.display are the row's own).
struct ListCell {
  std::u16string text;
  OwnedMetaList display;
};

struct ListRow {
  std::u16string text;
  OwnedMetaList display;
  std::vector<ListCell> cells;
  bool separator = false;
  bool enabled = true;
  bool checked = false;
};

struct List {
  XDListID id = 0;
  bool dynamic = false;
  uint32_t flags = 0;
  std::vector<ListRow> rows;
  int32_t chosen = -1;  // static lists: the chosen row
  bool drawing = true;  // off while the XTension changes many rows

  // A row a person can choose: in range, not a separator, enabled.
  bool choosable(int32_t row) const;
  void check(int32_t row);  // exactly one row checked; -1 none
};

struct Item {
  int32_t number = 0;
  XDItemKind kind = XDItemKind::kUndeclared;
  bool declared = false;
  int16_t state = itemstate::kEnabled;
  Rect rect;
  std::u16string title;   // buttons, check boxes, static texts; an edit field's text
  bool hasText = false;   // edit fields: the text was given (else the value is formatted)
  int32_t value = 0;      // buttons, check boxes, PCB items
  Fixed fixedValue = 0;   // edit fields
  int32_t style = 0, flags = 0, unit = 0, errorCode = 0;
  Fixed minimum = kFieldNoMinimum, maximum = kFieldNoMaximum;
  int32_t declA = 0, declB = 0;  // the declaration's own values, recorded
  int32_t attribute = 0;
  std::u16string helpTag;
  OwnedMetaList display;
  int32_t selStart = 0, selEnd = 0;
  // Static lists keep their rows here.
  std::unique_ptr<List> list;
  // Tab controls: pages in the order added, and the page shown (-1 none).
  std::vector<XDDialogRec*> pages;
  int32_t shownPage = -1;
  platform::carbon::Control* control = nullptr;

  // The value as the control shows it: the product may also set it through the control.
  int32_t currentValue() const { return control != nullptr ? control->value() : value; }
  void setValue(int32_t v) {
    value = v;
    if (control != nullptr) control->assignValue(v);
  }
};

}  // namespace host::dialogs

struct XDDialogRec {
  int64_t serial = 0;           // order of opening
  int32_t code = 0;             // the WAP's callback code
  int32_t resourceId = 0;
  XTHandle resourceSpec = nullptr;
  int32_t paletteInfo = 0;
  int32_t openingValue = 0;
  std::string name;             // from the resource; the shell's name
  std::string title;
  bool modal = false;
  bool open = true;             // false once closing began
  bool ended = false;           // modal dialogs: OK or Cancel ended the run
  bool confirmsEveryPage = false;  // OK goes to every page, not only the shown one
  Rect bounds;                  // global, top-level dialogs
  XDDialogRec* parent = nullptr;  // pages: the dialog holding the tab control
  int32_t parentItem = 0;
  int32_t pageIndex = -1;
  std::map<int32_t, host::dialogs::Item> items;
  std::map<XDListID, host::dialogs::List> lists;  // dynamic lists
  std::unique_ptr<platform::carbon::Window> window;  // top-level dialogs
  platform::carbon::Control* pageControl = nullptr;  // pages: their control under the tab control
  int32_t option = 0;           // xtxdcore 1526's first value, recorded
  int holds = 0;
  int redraws = 0;
  std::map<int32_t, int> drawn;  // xtxddev 1713 per item

  XDDialogRec* topLevel() {
    XDDialogRec* d = this;
    while (d->parent != nullptr) d = d->parent;
    return d;
  }
  host::dialogs::Item* item(int32_t number) {
    auto it = items.find(number);
    return it == items.end() ? nullptr : &it->second;
  }
  // The item, made undeclared when the resource lacks it.
  host::dialogs::Item& itemOrNew(int32_t number);
  // A dynamic list of this dialog or a static list item's list.
  host::dialogs::List* list(XDListID id);
  // The title shown: a top-level dialog's window title (the product may retitle it), a page's tab title once the
  // product gives one, else the resource's.
  std::string shownTitle() const {
    if (window != nullptr) return window->title();
    if (pageControl != nullptr && !pageControl->title().empty()) return pageControl->title();
    return title;
  }
  // The name the shell uses: the resource name, else the resource id.
  std::string shellName() const { return name.empty() ? std::to_string(resourceId) : name; }
};

namespace host::dialogs {
using Dialog = XDDialogRec;
}
