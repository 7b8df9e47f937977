#include "classic/src/tk5.0_pane_paragraph.h"

#include "classic/src/tk5.0_tabs.h"

int32_t Wap_Paragraph(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  if (!HandlePaneMessage(p, pane::kParagraph)) p->result = 0;
  return 0;
}

void UpdateParagraphTab() {}
