// The Align pane: lines up the selected items along an edge or a centre line of one of them or of the page.
#pragma once

#include <cstdint>

#include "sdk/fixed.h"
#include "sdk/xtypes.h"

int32_t Wap_Align(void* record, void* context);
// Enables the pane while several items are selected; called with the pane's dialog current.
void UpdateAlignTab();
// Mode 0 left edges, 1 horizontal centres, 2 right edges, 3 top edges, 4 vertical centres, 5 bottom edges.
void MyAlignItems(int16_t mode);
// The reference of the mode: an item, or -1 for the page; its edge in spread coordinates; its half height and half
// width, in that order.
void MyGetReferenceBox(int16_t mode, boxid* reference, Fixed* edge, Fixed halves[2]);
// Moves every leaf item of a group by (dh, dv); a trial (1) puts each back. Answers 0 or the first refusal.
XTResult MyMoveGroup(boxid group, Fixed dh, Fixed dv, uint8_t trial);
