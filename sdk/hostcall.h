// Declaring a host call: its group, its number, a descriptive name and its signature, once.
//
//   namespace xtxtbox { XT_HOSTCALL(xtxtbox, 3008, CopyBox, BOX*, (int32_t, boxid, int32_t)) }
//
// The XTension calls it as XTCall<xtxtbox::CopyBox>(0, box, 0) (sdk/glue/xtcall.h); the host registers its
// implementation with the same declaration, so a signature mismatch fails to compile.
// Calls of component groups and of other XTensions' groups are declared with their function number, counted from 0.
#pragma once

#include <cstdint>

#include "sdk/group_slots.h"

#define XT_HOSTCALL(GROUP, NUMBER, NAME, RET, PARAMS)          \
  struct NAME {                                                \
    static constexpr GroupSlot kSlot = GroupSlot::GROUP;       \
    static constexpr int32_t kNumber = NUMBER;                 \
    static constexpr const char* kName = #GROUP " " #NUMBER;   \
    using Result = RET;                                        \
    using Fn = RET(*) PARAMS;                                  \
  };
