#include "classic/src/tk5.0_pane_itemplus.h"

#include "classic/src/tk5.0_tabs.h"

int32_t Wap_Itemplus(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  if (!HandlePaneMessage(p, pane::kItemplus)) p->result = 0;
  return 0;
}

void UpdateItemPlusTab() {}
