// xtproject: the current project and the names of projects and layouts.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "host/groups/host_strings.h"

namespace host {

namespace {

HostApp& App() { return *HostApp::Current(); }

XTResult GetCurProjectID(int32_t* project) {
  if (project == nullptr) return -50;
  *project = App().model().current_project();
  return 0;
}

// A name as a new host string; none for an empty name.
QXStringRef NameString(const std::string& name) {
  if (name.empty() || App().profile().fails("xtproject name")) return nullptr;
  return MakeHostString(Utf8ToUtf16(name));
}

QXStringRef GetProjectName(int32_t project) {
  const model::Project* p = App().model().FindProject(project);
  return p != nullptr ? NameString(p->name) : nullptr;
}

QXStringRef GetLayoutName(int32_t value) {
  const model::Layout* layout = LayoutOfDocValue(value);
  return layout != nullptr ? NameString(layout->name) : nullptr;
}

}  // namespace

void RegisterProjectCalls(GroupRegistry& groups) {
  groups.implement<xtproject::GetCurProjectID>(&GetCurProjectID);
  groups.implement<xtproject::GetProjectName>(&GetProjectName);
  groups.implement<xtproject::GetLayoutName>(&GetLayoutName);
}

}  // namespace host
