// xtproject: the current project, the names of projects and layouts, renaming, the project's file and version.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "host/groups/file_refs.h"
#include "host/groups/host_strings.h"
#include "sdk/calls/layout_facts.h"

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

// Refuses an empty name and the name of another layout of the same project.
XTResult SetLayoutName(int32_t value, QXStringRef name) {
  model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || name == nullptr || name->text.empty()) return -50;
  const std::string text = Utf16ToUtf8(name->text);
  if (const model::Project* p = App().model().FindProject(layout->project)) {
    for (model::DocValue other : p->layouts) {
      const model::Layout* o = App().model().FindLayout(other);
      if (o != nullptr && o != layout && o->name == text) return -50;
    }
  }
  layout->name = text;
  App().model().NoteChanged(layout->value);
  return 0;
}

XTResult GetProjectFile(int32_t project, XTFileRef file, XTFileRef, uint8_t* hasFile, uint8_t* saved,
                        uint8_t* readOnly) {
  const model::Project* p = App().model().FindProject(project);
  if (p == nullptr || App().profile().fails("xtproject 3367")) return -50;
  const bool has_file = p->has_file && !p->file_path.empty();
  if (file != nullptr) file->path = has_file ? p->file_path : std::string();
  if (hasFile != nullptr) *hasFile = has_file ? 1 : 0;
  if (saved != nullptr) *saved = p->saved ? 1 : 0;
  if (readOnly != nullptr) *readOnly = p->read_only ? 1 : 0;
  return 0;
}

// A project read from a file of another version answers that version; others the running host's.
XTResult GetProjectVersion(int32_t project, int16_t* code) {
  const model::Project* p = App().model().FindProject(project);
  if (p == nullptr || code == nullptr) return -50;
  *code = p->version_code != 0 ? p->version_code : App().profile().version == HostVersion::k10 ? 74 : 76;
  return 0;
}

}  // namespace

void RegisterProjectCalls(GroupRegistry& groups) {
  groups.implement<xtproject::SetLayoutName>(&SetLayoutName);
  groups.implement<xtproject::GetProjectFile>(&GetProjectFile);
  groups.implement<xtproject::GetProjectVersion>(&GetProjectVersion);
  groups.implement<xtproject::GetCurProjectID>(&GetCurProjectID);
  groups.implement<xtproject::GetProjectName>(&GetProjectName);
  groups.implement<xtproject::GetLayoutName>(&GetLayoutName);
}

}  // namespace host
