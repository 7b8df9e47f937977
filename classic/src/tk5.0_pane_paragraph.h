// The Paragraph pane: the H&J set, drop caps, keep lines together, the two paragraph options and the tab set of the
// selected paragraphs, and the document's baseline grid.
#pragma once

#include <cstdint>

#include "sdk/dialog_records.h"
#include "sdk/fixed.h"
#include "sdk/xtypes.h"

namespace paragraphitem {
inline constexpr int32_t kHJ = 1, kHJAnchor = 2, kDropCaps = 3, kDropChars = 4, kDropLines = 5;
inline constexpr int32_t kKeepTogether = 8, kAllLines = 9, kStartEnd = 10, kKeepStart = 12, kKeepEnd = 13;
inline constexpr int32_t kOption1 = 14, kOption2 = 15, kTabs = 19, kTabsAnchor = 20;
inline constexpr int32_t kGridStart = 23, kGridIncrement = 25, kArrowUp = 26, kArrowDown = 27;
// Pseudo-item of ApplyParagraphChange: remove the tabs.
inline constexpr int32_t kRemoveTabs = 1000;
}  // namespace paragraphitem

extern XDListID g_itemid_paragraphhandjlist;
extern XDListID g_itemid_paragraphtablist;

int32_t Wap_Paragraph(void* record, void* context);
// Refills the pane from G_DOCSTATUS; called with the pane's dialog current.
void UpdateParagraphTab();
// Applies a field's value, a click or a pseudo-item to the selected paragraphs in one paragraph undo record (the
// baseline grid fields to the document, without one), then refreshes.
void ApplyParagraphChange(int32_t item, const Str255& text, Fixed value);
void LoadHandJListToPopUp(XDListID list);
void HandleHandJPopUpSelection(XDListID list, int32_t row);
void LoadTabListToPopUp(XDListID list);
void HandleTabsPopUpSelection(XDListID list, int32_t row);
// The selection's tab set index: -1 none, -2 mixed.
int16_t GetSelectionParaTabIndex();
// The number of stops of the current document's tab set `index`; 0 when there is no such set.
int16_t GetTabCountByTabIndex(int16_t index);
