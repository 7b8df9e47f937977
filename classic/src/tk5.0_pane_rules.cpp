#include "classic/src/tk5.0_pane_rules.h"

#include "classic/src/tk5.0_tabs.h"

int32_t Wap_Rules(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  if (!HandlePaneMessage(p, pane::kRules)) p->result = 0;
  return 0;
}

void UpdateRulesTab() {}

void ApplyRulesChange(int32_t, const Str255&, Fixed) {}
