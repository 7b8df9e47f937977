// Thin wrappers that turn one host request into the two or three host calls it takes: a document value into its
// DocRef, then the call, and for some a pass-through of the host's result. They report nothing themselves: a failed
// call shows only in the result or in an out value left at its start value.
//
// Builds: the modern builds and the host-8 and host-7 builds carry every wrapper; the host-9 build only
// XTGetPageNumData (without the extra argument), XTGetShowMaster, xtget_dochvmeasure and xtset_dochvmeasure; the
// host-6 build none.
#pragma once

#include <cstdint>

#include "sdk/box_record.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/text.h"
#include "sdk/geometry.h"
#include "sdk/xtypes.h"

#if TALLISK_HOST_VERSION == 2016 || TALLISK_HOST_VERSION == 10 || TALLISK_HOST_VERSION == 8 || \
    TALLISK_HOST_VERSION == 7
#define TALLISK_ALL_WRAPPERS 1
#define TALLISK_DOC_WRAPPERS 1
#elif TALLISK_HOST_VERSION == 9
#define TALLISK_ALL_WRAPPERS 0
#define TALLISK_DOC_WRAPPERS 1
#else
#define TALLISK_ALL_WRAPPERS 0
#define TALLISK_DOC_WRAPPERS 0
#endif

#if TALLISK_DOC_WRAPPERS
#if TALLISK_HOST_VERSION == 9
// The page-number record of a page of the document (value); the host call's extra argument is always 0.
void XTGetPageNumData(int32_t docValue, int16_t page, pagenumdata* record);
#else
// The page-number record of a page of the document (value).
void XTGetPageNumData(int32_t docValue, int16_t page, int16_t extra, pagenumdata* record);
#endif
// Whether the document (value) shows its master pages; the host's result.
XTResult XTGetShowMaster(int32_t docValue, uint8_t* shown);
// The current document's measurement codes; the passed-through result.
int16_t xtget_dochvmeasure(uint8_t* horizontal, uint8_t* vertical);
// Sets the current document's measurement codes; the passed-through result.
int16_t xtset_dochvmeasure(uint8_t horizontal, uint8_t vertical);
#endif

#if TALLISK_ALL_WRAPPERS
// Disposes of a box-record copy (callers pass 1); the record is gone.
XTResult disposextbox(BOX* record, int16_t flag);
// The current document's spread-ruler preference; the passed-through result.
int16_t xtget_docspreadruler(uint8_t* on);
// The box's composed lines into `lines`; the passed-through result.
int16_t xtgetlos(const boxid* box, int32_t* firstOffset, int16_t flag, fixedpoint* origin, XTHandle lines);
// Brings the box into view; 1 when the host showed it, 0 otherwise.
uint8_t gotobox(boxid box);
// The current page of the document (value); the host's result.
XTResult XTGetCurPage(int32_t docValue, int16_t* page);
// Sets the view scale of the document (value) with a mode and an optional rectangle.
void XTSetDocScale(int32_t docValue, Fixed scale, int16_t mode, const Rect* rect);
// The view scale of the document (value).
void XTGetDocScale(int32_t docValue, Fixed* scale);
// Re-imports the box's picture; the passed-through result.
int16_t reimportpic(boxid box, uint8_t flag);
// The previous and next visible offsets of a story; -1 when the host answers none.
int32_t XEGetPrevVisCharOffset(XTTextHandle text, int32_t offset);
int32_t XEGetNextVisCharOffset(XTTextHandle text, int32_t offset);
#endif
