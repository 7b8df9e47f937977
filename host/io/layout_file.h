// Reading layout files (JSON, described in docs/layout-format.md) into the model.
#pragma once

#include <filesystem>
#include <string>

#include "host/model/model.h"

namespace host::io {

struct LoadResult {
  bool ok = false;
  // On failure: "<file>: <JSON path or line:column>: <fault>", e.g.
  // "examples/bad.json: layouts[0].spreads[1].items[0].bounds: expected 4 numbers".
  std::string message;
  host::model::ProjectId project = host::model::kNoProject;
  host::model::DocValue first_layout = host::model::kNoLayout;
};

// Reads the whole file and checks it before changing anything: on failure the model is left exactly as it was
// (no ids consumed). On success the new project and its first layout become current. `path` is kept as the
// project's file path as given; the message names the file the same way.
LoadResult LoadLayoutFile(const std::filesystem::path& path, host::model::Model& model);

// The same from text already read; `name` stands for the file in messages and becomes the project's file path.
LoadResult LoadLayoutText(const std::string& text, const std::string& name, host::model::Model& model);

}  // namespace host::io
