// Counting the characters, words, paragraphs and composed lines of the selected text, box or story.
#pragma once

#include <optional>
#include <vector>

#include <cstdint>

#include "sdk/calls/story_text.h"
#include "sdk/xtypes.h"

#if TALLISK_HOST_VERSION == 10
using TextCount = int32_t;
#else
using TextCount = int64_t;
#endif

struct TextCountRecord {
  TextCount characters = 0;
  TextCount words = 0;
  TextCount paragraphs = 0;
  TextCount lines = 0;
  // The script that gives the lines (and, for a layout or project, the paragraphs) is missing or failed: those
  // counts are not known and show as "-", not as a 0 that looks real.
  bool linesUnknown = false;
};

// The count scope ("textCountType") and the two options.
struct TextCountOptions {
  int64_t type = 0;  // 0 selection, 1 box, 2 story; any other value counts the selection and no lines
  bool includeSpaces = true;
  bool includeReturns = false;
};

// Characters, words and paragraphs of the box's text by the options, and the lines of the same scope.
TextCountRecord CountText(boxid box, const TextCountOptions& options);

// Walks [start, end) of the story skipping hidden text: characters and words (words go on from `previous`, the
// unit before the range as the walk sees it, 32 at a range's start); paragraphs when asked.
void CountRange(XTTextHandle story, int32_t start, int32_t end, const TextCountOptions& options,
                TextCountRecord& counts, char16_t& previous, bool paragraphs);

#if TALLISK_HOST_VERSION != 10
// Composed lines of the selection (0) or of the whole story (1) of the box the host reports as current.
int32_t selection_LineCount(uint8_t wholeStory);
// Composed lines of one text box; the engine's last line is never counted.
int32_t box_LineCount(boxid box);
#endif

// Characters and words of every story of the current layout (document id), or of the project (id); a story placed
// in another layout, or with no box, is left out of the layout count; the project count leaves out stories of
// reflow layouts. Paragraphs and lines are not counted here (the record leaves them 0).
// Runs the line-count script of the bundle (inside a host undo batch): its result split at returns into exactly
// `parts` integers; nothing when the script is missing, fails or answers another number of parts.
std::optional<std::vector<TextCount>> RunLineCountScript(const char* name, std::size_t parts);

TextCountRecord CountLayoutText(int16_t docID, const TextCountOptions& options);
TextCountRecord CountProjectText(int32_t projectID, const TextCountOptions& options);
