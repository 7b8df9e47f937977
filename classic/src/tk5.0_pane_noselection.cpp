#include "classic/src/tk5.0_pane_noselection.h"

#include "classic/src/tk5.0_tabs.h"

int32_t Wap_Noselection(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  if (!HandlePaneMessage(p, pane::kView)) p->result = 0;
  return 0;
}

void UpdateNoselectionTab() {}
