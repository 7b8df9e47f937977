// xtfile: the host's file references, made empty, filled by the calls that name a file, asked for their path and
// disposed of. Each live reference counts as a "file ref" object.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/file_refs.h"
#include "host/groups/host_strings.h"

namespace host {

namespace {

HostApp& App() { return *HostApp::Current(); }

XTResult NewFileRef(XTFileRef* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  if (App().profile().fails("xtfile 3297")) return -108;
  *out = new XTFileRefRec;
  App().countObject(kFileRefKind, +1);
  return 0;
}

XTResult DisposeFileRef(XTFileRef ref) {
  if (ref == nullptr) return -50;
  delete ref;
  App().countObject(kFileRefKind, -1);
  return 0;
}

XTResult GetFilePath(XTFileRef ref, QXStringRef* path) {
  if (ref == nullptr || path == nullptr) return -50;
  *path = nullptr;
  if (App().profile().fails("xtfile 3736")) return -43;
  *path = MakeHostString(Utf8ToUtf16(ref->path));
  return 0;
}

}  // namespace

void RegisterFileCalls(GroupRegistry& groups) {
  groups.implement<xtfile::NewFileRef>(&NewFileRef);
  groups.implement<xtfile::DisposeFileRef>(&DisposeFileRef);
  groups.implement<xtfile::GetFilePath>(&GetFilePath);
}

}  // namespace host
