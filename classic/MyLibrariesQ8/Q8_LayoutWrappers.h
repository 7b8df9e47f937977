// The host's legacy layout wrappers of the classic builds under their host names: the current document and its
// pages, coordinate changes between page and spread, page and pasteboard sizes, and the guide calls with the
// classic argument orders. Every wrapper works on the current document.
#pragma once

#include <cstdint>

#include "sdk/calls/documents.h"
#include "sdk/calls/guides.h"
#include "sdk/fixed.h"
#include "sdk/geometry.h"
#include "sdk/xtypes.h"

// Makes the document of the window (xtdoc 464) current.
void setdoc(int16_t window);
// The page-number record of a page sequence number: word 0 the spread, word 3 the page. Non-zero: none.
XTResult xtseq2page(int16_t sequence, pagenumdata* record);
// Rectangle conversions in place between spread and page coordinates of the record's page.
XTResult sprdfrect2page(fixedrect* r, const pagenumdata* page);
XTResult pagefrect2sprd(fixedrect* r, const pagenumdata* page);

bool xtget_showmaster();
bool xtget_docshowguides();
Fixed xtget_docpagewidth();
Fixed xtget_docpagelength();
// The pasteboard beside the pages and above and below them.
Fixed xtget_slopwidth();
Fixed xtget_sloplength();

// Guides: direction 2 horizontal, 1 vertical; kind 0 a page (number = page number), 1 a spread (number = spread
// number). Results go through xtutility 3184.
int16_t xtCountGuides(int16_t direction, int16_t number, int16_t kind);
// Fills the handle with the classic list: an 8-byte header, then 40-byte records, vertical guides first.
XTResult xtGetAllGuides(int16_t kind, int16_t number, XTHandle handle);
XTResult xtDelGuideByIndex(int16_t direction, int16_t number, int16_t index, int16_t kind);
XTResult xtAddGuide(int16_t direction, int16_t number, const guidelinerec* record, int16_t kind);
// The form with a leading word the host ignores: (0, direction, number, record, kind).
XTResult xtAddGuide(int16_t unused, int16_t direction, int16_t number, const guidelinerec* record, int16_t kind);
XTResult xtSetGuideByIndex(int16_t direction, int16_t number, int16_t index, const guidelinerec* record,
                           int16_t kind);

// The records a classic guide list handle holds, from its size: never more than the handle has room for.
int32_t GuideRecordsIn(XTHandle handle);
// Record `index` of a classic guide list; false (record untouched) when the handle does not hold it.
bool GuideRecordAt(XTHandle handle, int32_t index, guidelinerec* record);
