// Applying a project's style sheets to a story's text. A style sheet replaces the attributes that still follow the
// style sheet the text had; attributes formatted locally stay, unless the text had "No Style" (as after a
// "No Style" applied first), in which case every attribute takes the new style sheet's value.
#pragma once

#include <cstdint>
#include <string>

#include "host/model/text_assets.h"
#include "host/model/text_format.h"

namespace host::model {

// The paragraphs [start, end) touches take paragraph style `id`; false for an id the project does not hold.
bool ApplyParaStyle(TextFormat& f, const std::u16string& text, TextAssets& assets, int32_t id, int32_t start,
                    int32_t end);
// The characters [start, end) take character style `id`; false for an id the project does not hold.
bool ApplyCharStyle(TextFormat& f, const TextAssets& assets, int32_t id, int32_t start, int32_t end);

}  // namespace host::model
