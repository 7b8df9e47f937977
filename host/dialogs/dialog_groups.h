// The registration of the classic dialog framework's host groups, and what the group files share.
#pragma once

#include <string>

#include "host/dialogs/dialog_manager.h"
#include "host/groups/group_registry.h"

namespace host::dialogs {

// xtxdcore and xtxddev (core_group.cpp).
void RegisterDialogCoreCalls(GroupRegistry& groups);
// xtxdctledt, xtxdctlbtn, xtxdctltxt, xtxdctlpcb, xtxdctlssi, xtxdctltab (item_groups.cpp).
void RegisterDialogItemCalls(GroupRegistry& groups);
// xtxdctlbtn button groups and xtxdctlfrm frames (choice_items.cpp).
void RegisterDialogChoiceCalls(GroupRegistry& groups);
// xtxdctllst (list_group.cpp).
void RegisterDialogListCalls(GroupRegistry& groups);
// xtxmetalist (metalist_group.cpp).
void RegisterMetaListCalls(GroupRegistry& groups);

// The running host's dialog manager.
DialogManager& Dialogs();
// The current dialog's item with the number, or null.
Item* CurrentItem(int32_t number);
// The current dialog's item with the number, made if need be and declared as `kind` (its resource may have said
// otherwise); null without a current dialog or for a number below 1.
Item* DeclareCurrentItem(int32_t number, XDItemKind kind);
// An item's text as the shell shows it (an edit field's formatted value when it has no text of its own).
std::string ItemText(const Item& item);
// The display text of an edit field in its unit, as the host formats it.
std::u16string FieldText(const Item& item);
// A new display list, counted as a live object.
XDMetaListRec* NewMetaList();
// Takes a display list the XTension hands over; null stays null.
OwnedMetaList TakeMetaList(XDMetaListRec* list);

}  // namespace host::dialogs
