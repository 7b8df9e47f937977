// xturi: URIs of file paths, counted as live "uri" objects until released.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_strings.h"
#include "sdk/calls/uris.h"

// Holds a path in UTF-8 behind a handle: MakeURI converts and counts it, PathOfURI reads it and
// ReleaseURI frees it and takes it off the count.
struct XTURIRec {
  std::string path;
};

namespace host {

namespace {

HostApp& App() { return *HostApp::Current(); }

XTResult MakeURI(QXStringRef path, XTURI* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  // *out is already null here, so a refused call leaves no stale handle. A path that converts to
  // nothing is refused as well.
  if (path == nullptr || App().profile().fails("xturi 5890")) return -50;
  const std::string text = Utf16ToUtf8(path->text);
  if (text.empty()) return -50;
  *out = new XTURIRec{text};
  App().countObject("uri", +1);
  return 0;
}

XTResult ReleaseURI(XTURI uri) {
  if (uri == nullptr) return -50;
  delete uri;
  App().countObject("uri", -1);
  return 0;
}

}  // namespace

std::string PathOfURI(XTURI uri) { return uri != nullptr ? uri->path : std::string(); }

void RegisterURICalls(GroupRegistry& groups) {
  groups.implement<xturi::MakeURI>(&MakeURI);
  groups.implement<xturi::ReleaseURI>(&ReleaseURI);
}

}  // namespace host
