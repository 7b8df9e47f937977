// The Add Guides dialog: an outer modal dialog holding a tab control with a page for horizontal and one for
// vertical guides. Preview guides carry the XTension's id as their owner tag until OK makes them the user's or
// Cancel removes them.
#pragma once

#include <cstdint>

#include "sdk/calls/documents.h"

// The page the opener asked to show, kept from the resource message until the initialisation.
extern int16_t gWhatDlg;

int32_t AddGuidesWap(void* record, void* context);
int32_t AddHorGuidesWap(void* record, void* context);
int32_t AddVerGuidesWap(void* record, void* context);
// Remove every guide of one direction tagged as a preview, on the record's page and on its spread.
void DeleteMyHorGuides(const pagenumdata& page);
void DeleteMyVerGuides(const pagenumdata& page);
