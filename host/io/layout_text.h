// The text formatting fields of a layout file: the project's "text_assets" and a text item's "runs" and
// "paragraphs". Reading checks every field and names resolve against the file's assets; a fault is thrown as a
// TextFault (where, what) for the layout reader to report.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/model/story.h"
#include "host/model/text_assets.h"

namespace host::io {

struct TextFault {
  std::string where;
  std::string what;
};

struct StoryFormatDesc {
  std::vector<std::pair<int32_t, model::CharAttrs>> runs;  // (length in UTF-16 units, attributes), from offset 0
  std::vector<model::ParaAttrs> paragraphs;                // one per paragraph, from the first
};

// Adds the colours, H&J sets, character and paragraph style sheets of "text_assets" to `assets`.
void ReadTextAssets(const nlohmann::json& j, const std::string& path, model::TextAssets* assets);
// Reads an item's "runs" and "paragraphs" (either may be null) for its text.
StoryFormatDesc ReadStoryFormat(const nlohmann::json* runs, const nlohmann::json* paragraphs, const std::string& path,
                                model::TextAssets* assets, const std::u16string& text);
void ApplyStoryFormat(const StoryFormatDesc& desc, model::Story& story);

}  // namespace host::io
