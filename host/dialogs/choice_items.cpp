// The chosen button of a radio group, and frames of the classic dialogs.
#include "host/dialogs/dialog_groups.h"
#include "sdk/calls/dialog_choices.h"

namespace host::dialogs {

namespace {

constexpr XTResult kParamErr = -50;

// The answer is the button's position within its group, counted from 1: with a group from item 10
// to 12 and item 12 chosen, it is 3. Numbers in the range that are missing or are no radio buttons
// are passed over but still count.
XTResult GetRadioGroupValue(int32_t first, int16_t* out) {
  if (out == nullptr) return kParamErr;
  *out = 0;
  const Item* head = CurrentItem(first);
  if (head == nullptr || head->kind != XDItemKind::kRadioButton) return kParamErr;
  for (int32_t n = head->declA; n <= head->declB; ++n) {
    const Item* item = CurrentItem(n);
    if (item != nullptr && item->kind == XDItemKind::kRadioButton && item->currentValue() != 0) {
      *out = static_cast<int16_t>(1 + n - head->declA);
      return 0;
    }
  }
  // No button chosen is not an error: the caller gets the 0 stored at the start.
  return 0;
}

XTResult DeclareFrame(int32_t number, int32_t titleItem, int32_t flags) {
  Item* item = DeclareCurrentItem(number, XDItemKind::kFrame);
  if (item == nullptr) return kParamErr;
  item->declA = titleItem;
  item->flags = flags;
  return 0;
}

}  // namespace

void RegisterDialogChoiceCalls(GroupRegistry& groups) {
  groups.implement<xtxdctlbtn::GetRadioGroupValue>(&GetRadioGroupValue);
  groups.implement<xtxdctlfrm::DeclareFrame>(&DeclareFrame);
}

}  // namespace host::dialogs
