// The Paragraph pane: indents, spacing, H&J and tabs.
#pragma once

#include <cstdint>

int32_t Wap_Paragraph(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateParagraphTab();
