// Reference-point geometry of the item tab: an item's bounds and one of its five reference points in spread
// coordinates, the conversion to the coordinates the rulers show, and moving or resizing a box record.
//
// Coordinates: a record's bounds are record coordinates; spread coordinates are record + (1 pt, 1 pt); ruler
// coordinates are spread − 1 pt − the ruler's origin. Both lineages build it; each gives the three facts below from
// its own selection snapshot.
#pragma once

#include <cstdint>

#include "sdk/box_record.h"
#include "sdk/fixed.h"
#include "sdk/geometry.h"

// The current box, the current document's id, and whether its rulers count from the spread (the lineage's own).
boxid ProxyCurrentBox();
int16_t ProxyCurrentDocument();
void ProxySpreadRuler(uint8_t* on);

// The "itemProxyPoint" preference.
enum class ProxyPoint : uint8_t { kTopLeft = 0, kBottomLeft = 1, kTopRight = 2, kBottomRight = 3, kCentre = 4 };

// Add or subtract 1 pt to or from all four members: the rectangle moves by (1 pt, 1 pt), keeping its size.
void MyAdd1Point(fixedrect* r);
void MySubstract1Point(fixedrect* r);

// The item's bounds in spread coordinates, by the record's shape code: shapes 3 and 4 from the current item's
// shape as the host reports it, 10 and 11 from the shape data, others the record's bounds + 1 pt. False (and
// `out` untouched) when the host gives no shape or no shape data.
bool GetItemSpreadBounds(BOX& record, fixedrect* out);

// The point of the bounds that the reference point names; the centre's halves come from FixDiv by 2.0.
fixedpoint ProxyPointOfBounds(const fixedrect& bounds, ProxyPoint point);

// The reference point of the item in spread coordinates, mapped through the current item's geometry
// (getSpreadCoordsOfCurrentProxyPoint:). False when the item has no bounds.
bool GetSpreadCoordsOfProxyPoint(BOX& record, ProxyPoint point, fixedpoint* out);

// In place, from spread coordinates to the coordinates the rulers show for the G_DOCSTATUS document.
void ConvertPointToPageCoords(fixedpoint* p);

// Moves the record by (new − old); stores nothing. The host's offset call is made even for a move of (0, 0).
void SetNewProxyXYCoordinate(BOX& record, Fixed oldX, Fixed oldY, Fixed newX, Fixed newY);

// Resizes the record from its top-left corner; stores nothing. False, with the record unchanged, when the item's
// old bounds cannot be had (no shape from the host, no shape data).
bool SetNewProxyWHDimension(BOX& record, Fixed width, Fixed height);
