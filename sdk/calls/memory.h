// xtmemory: the host's memory blocks (handles). A caller makes a block, hands it to a call that fills and sizes it,
// reads it and disposes of it. Byte records refer to host-owned blocks (a box record's shape data) by an id, which
// HandleFromId resolves. The host's own memory calls carry no published numbers; these are the simulated host's.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtmemory {
// A new block of `size` bytes, zero-filled; null when the host has no memory for it. The caller disposes of it.
XT_HOSTCALL(xtmemory, 5001, NewHandle, XTHandle, (int32_t))
// Disposes of a block made by NewHandle (or handed out for the caller to dispose of); null is ignored.
XT_HOSTCALL(xtmemory, 5002, DisposeHandle, XTResult, (XTHandle))
// The block's size in bytes; 0 for null.
XT_HOSTCALL(xtmemory, 5003, GetHandleSize, int32_t, (XTHandle))
// Resizes the block, keeping its first bytes and zero-filling new ones; non-zero when it cannot.
XT_HOSTCALL(xtmemory, 5004, SetHandleSize, XTResult, (XTHandle, int32_t))
// The block's bytes, valid until it is resized or disposed of; null for null or an empty block.
XT_HOSTCALL(xtmemory, 5005, HandleData, uint8_t*, (XTHandle))
// The block a byte record names by id (a shape-data id at a box record's bounds); null for an unknown id.
XT_HOSTCALL(xtmemory, 5006, HandleFromId, XTHandle, (int64_t))
}  // namespace xtmemory
