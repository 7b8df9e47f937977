// The host's memory blocks (XTHandle): blocks the XTensions make, size and dispose of through xtmemory, and the
// resource sets of xtxrm. Blocks that byte records name (a box copy's shape data) carry an id the host resolves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/xtypes.h"

struct XTHandleRec {
  std::string kind;            // "memory" for memory blocks, "resource set"
  std::u16string name;         // resource sets: the bundle identifier
  std::vector<uint8_t> bytes{};  // memory blocks: their contents
  int64_t id = 0;              // non-zero when a byte record may name the block
};

namespace host {

// Memory blocks are live objects of kind "handle" until disposed of.
inline constexpr const char* kMemoryBlockKind = "memory";
inline constexpr int32_t kMaxHandleSize = 64 << 20;
// Memory blocks of tab stops are also counted as live "tab handle"s.
inline constexpr const char* kTabHandleKind = "tab handle";

// A new zero-filled memory block; with `named`, it gets an id for byte records (HandleById finds it).
XTHandle NewMemoryBlock(int32_t size, bool named = false);
// Disposes of a memory block; false for null or anything else.
bool DisposeMemoryBlock(XTHandle h);
// The named block with this id, or null.
XTHandle HandleById(int64_t id);
// Makes a memory block a tab handle.
void MarkTabHandle(XTHandle h);
// Whether the handle is a live memory block.
bool IsMemoryBlock(XTHandle h);

}  // namespace host
