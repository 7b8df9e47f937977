// The registration function of each host group file.
#pragma once

#include "host/groups/group_registry.h"

namespace host {

void RegisterStringCalls(GroupRegistry& groups);
// Host 6 only: the greek-pictures pair.
void RegisterGreekPicturesCalls(GroupRegistry& groups);
void RegisterApplicationCalls(GroupRegistry& groups);
void RegisterMeasurementCalls(GroupRegistry& groups);
// xtmenu and xtxmenu (host/groups/menu_group.cpp).
void RegisterMenuCalls(GroupRegistry& groups);
// The document, item, geometry and text calls of the selection status and the host call wrappers.
void RegisterMemoryCalls(GroupRegistry& groups);
void RegisterDocCalls(GroupRegistry& groups);
void RegisterDocDisplayCalls(GroupRegistry& groups);
void RegisterPrefsCalls(GroupRegistry& groups);
void RegisterProjectCalls(GroupRegistry& groups);
void RegisterPageCalls(GroupRegistry& groups);
void RegisterUtilityCalls(GroupRegistry& groups);
void RegisterBoxCalls(GroupRegistry& groups);
void RegisterInfoCalls(GroupRegistry& groups);
void RegisterBoxRecordCalls(GroupRegistry& groups);
void RegisterFixedRectCalls(GroupRegistry& groups);
void RegisterGeometryCalls(GroupRegistry& groups);
void RegisterShapeCalls(GroupRegistry& groups);
void RegisterSpreadCalls(GroupRegistry& groups);
void RegisterLineListCalls(GroupRegistry& groups);
void RegisterHiddenCalls(GroupRegistry& groups);
void RegisterPictureCalls(GroupRegistry& groups);
void RegisterPlatformStringCalls(GroupRegistry& groups);
// The Text tab's text, text-engine and undo calls.
void RegisterTextCalls(GroupRegistry& groups);
void RegisterTextEngineCalls(GroupRegistry& groups);
void RegisterUndoCalls(GroupRegistry& groups);
// Character and paragraph attributes, tab sets, style sheets, asset sets (host/groups/text_format_group.cpp) and
// fonts (host/groups/font_group.cpp).
void RegisterTextFormatCalls(GroupRegistry& groups);
void RegisterFontCalls(GroupRegistry& groups);
// H&J sets and the baseline grid of the classic Paragraph pane (host/groups/paragraph_format_group.cpp).
void RegisterParagraphFormatCalls(GroupRegistry& groups);
void RegisterTextFilterCalls(GroupRegistry& groups);
// The Document tab's calls: guides, files, page size, window updates.
void RegisterGuideCalls(GroupRegistry& groups);
void RegisterFileCalls(GroupRegistry& groups);
void RegisterDocMeasureCalls(GroupRegistry& groups);
void RegisterWapCalls(GroupRegistry& groups);
// The item search's walk: items of a spread, their validity, the last master spread.
void RegisterBoxWalkCalls(GroupRegistry& groups);
void RegisterMasterCalls(GroupRegistry& groups);
// The entries of the other XTensions the running host carries (host/xtensions/xtension_entries.cpp).
void RegisterPictureFileCalls(GroupRegistry& groups);
void RegisterClassicPictureFileCalls(GroupRegistry& groups);
void RegisterStringObjectCalls(GroupRegistry& groups);
void RegisterBoxFactCalls(GroupRegistry& groups);
void RegisterLayersAndColourCalls(GroupRegistry& groups);
void RegisterURICalls(GroupRegistry& groups);
void RegisterFilterCalls(GroupRegistry& groups);
void RegisterBoxWalkBackCalls(GroupRegistry& groups);
void RegisterSpreadHandleCalls(GroupRegistry& groups);
void RegisterOtherXTensionEntries(GroupRegistry& groups);
// xtxtension (host/groups/xtension_group.cpp).
void RegisterXTensionCalls(GroupRegistry& groups);
void RegisterUnicodeConversionCalls(GroupRegistry& groups);
void RegisterFileNameCalls(GroupRegistry& groups);
// The calls behind the classic legacy layout wrappers (host/groups/legacy_layout_group.cpp).
void RegisterLegacyLayoutCalls(GroupRegistry& groups);

// The calls behind the legacy group wrapper and the Align pane's item tests (host/groups/legacy_item_calls.cpp).
void RegisterLegacyItemCalls(GroupRegistry& groups);

// The numbering of the host version: host 6 moves the calls it numbers differently (host/groups/host6_numbers.cpp).
void ApplyCallNumbering(GroupRegistry& groups, HostVersion version);

}  // namespace host
