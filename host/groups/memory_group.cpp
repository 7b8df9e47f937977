// xtmemory: memory blocks the XTensions make, fill through other calls, read and dispose of.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_handles.h"
#include "sdk/calls/memory.h"

namespace host {

namespace {

// A block is in live from creation to disposal, and in named only if it was given an id. Ids start
// at 1 and are not reused, which leaves 0 to mean a block without one.
struct BlockTable {
  std::unordered_set<XTHandle> live;
  std::unordered_map<int64_t, XTHandle> named;
  int64_t nextId = 1;
};

BlockTable& Blocks() {
  static BlockTable table;
  return table;
}

void Count(int delta) {
  if (HostApp* app = HostApp::Current()) app->countObject("handle", delta);
}

// Without a running app no call is made to fail.
bool Fails(const char* call) {
  HostApp* app = HostApp::Current();
  return app != nullptr && app->profile().fails(call);
}

XTHandle NewHandle(int32_t size) {
  if (Fails("xtmemory 5001")) return nullptr;
  return NewMemoryBlock(size);
}

// Disposing of null succeeds, but a handle the table does not hold, such as one already disposed
// of, gives -50.
XTResult DisposeHandle(XTHandle h) {
  if (h == nullptr) return 0;
  return DisposeMemoryBlock(h) ? 0 : -50;
}

// An unknown handle gives 0, the same answer as an empty block.
int32_t GetHandleSize(XTHandle h) { return IsMemoryBlock(h) ? static_cast<int32_t>(h->bytes.size()) : 0; }

XTResult SetHandleSize(XTHandle h, int32_t size) {
  if (!IsMemoryBlock(h) || size < 0 || size > kMaxHandleSize) return -50;
  // Growing fills the new bytes with zero and may move the storage, so a pointer taken from
  // HandleData before this must be fetched again.
  h->bytes.resize(static_cast<std::size_t>(size), 0);
  return 0;
}

uint8_t* HandleData(XTHandle h) {
  if (!IsMemoryBlock(h) || h->bytes.empty()) return nullptr;
  return h->bytes.data();
}

XTHandle HandleFromId(int64_t id) { return HandleById(id); }

}  // namespace

XTHandle NewMemoryBlock(int32_t size, bool named) {
  if (size < 0 || size > kMaxHandleSize) return nullptr;
  auto* h = new XTHandleRec{kMemoryBlockKind, {}, std::vector<uint8_t>(static_cast<std::size_t>(size), 0), 0};
  BlockTable& t = Blocks();
  t.live.insert(h);
  if (named) {
    h->id = t.nextId++;
    t.named[h->id] = h;
  }
  Count(+1);
  return h;
}

// Membership is settled by address before the record is read, so a handle disposed of earlier is
// not dereferenced.
bool DisposeMemoryBlock(XTHandle h) {
  BlockTable& t = Blocks();
  if (h == nullptr || t.live.erase(h) == 0) return false;
  // Without this HandleById would go on returning the deleted block.
  if (h->id != 0) t.named.erase(h->id);
  if (h->kind == kTabHandleKind) {
    if (HostApp* app = HostApp::Current()) app->countObject(kTabHandleKind, -1);
  }
  delete h;
  Count(-1);
  return true;
}

XTHandle HandleById(int64_t id) {
  const BlockTable& t = Blocks();
  auto it = t.named.find(id);
  return it == t.named.end() ? nullptr : it->second;
}

// A tab handle is counted under its own kind as well as under "handle". Marking it twice counts
// once, which matches the single decrement on disposal.
void MarkTabHandle(XTHandle h) {
  if (!IsMemoryBlock(h) || h->kind == kTabHandleKind) return;
  h->kind = kTabHandleKind;
  if (HostApp* app = HostApp::Current()) app->countObject(kTabHandleKind, +1);
}

bool IsMemoryBlock(XTHandle h) { return h != nullptr && Blocks().live.count(h) != 0; }

void RegisterMemoryCalls(GroupRegistry& groups) {
  groups.implement<xtmemory::NewHandle>(&NewHandle);
  groups.implement<xtmemory::DisposeHandle>(&DisposeHandle);
  groups.implement<xtmemory::GetHandleSize>(&GetHandleSize);
  groups.implement<xtmemory::SetHandleSize>(&SetHandleSize);
  groups.implement<xtmemory::HandleData>(&HandleData);
  groups.implement<xtmemory::HandleFromId>(&HandleFromId);
}

}  // namespace host
