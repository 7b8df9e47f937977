// Two questions put to other XTensions' groups: whether a box is a drop shadow (DropShadow) and whether a layout is
// a digital-publishing reflow layout.
#pragma once

#include <cstdint>

#include "sdk/xtypes.h"

// The DropShadow XTension's answer for the box.
bool BoxIsShadowBox(boxid box);
// The reflow group's answer for a layout, named by the document value xtxtbox 2973 gives for one of its boxes.
bool DocumentIsReflow(int32_t layout);
