// Identifiers and closed code sets of the simulated host's document model.
#pragma once

#include <cstdint>

namespace host::model {

// An item's identifier. Ids start at 1, are unique over the model's lifetime and are never reused, so a stale id
// reliably answers "no such item".
using BoxId = int64_t;
inline constexpr BoxId kNoBox = 0;

using ProjectId = int32_t;  // from 1
inline constexpr ProjectId kNoProject = -1;

// The host's "document value" of a layout, unique across the model (all projects), from 1.
using DocValue = int32_t;
inline constexpr DocValue kNoLayout = 0;

using StoryId = int64_t;
inline constexpr StoryId kNoStory = 0;

using LayerId = int16_t;
inline constexpr LayerId kDefaultLayer = 0;

// The item's content code as the box record holds it.
enum class Content : uint8_t {
  kNone = 0,
  kTable = 2,  // the table item itself
  kText = 3,
  kPicture = 4,
};

// The item's shape code as the box record holds it.
enum class Shape : uint8_t {
  kOrthogonalLine = 1,
  kLine = 2,
  kBezierLine = 3,
  kFreehandLine = 4,
  kRectangle = 5,
  kRoundedRectangle = 6,
  kBeveledRectangle = 7,
  kConcaveRectangle = 8,
  kOval = 9,
  kBezierBox = 10,
  kFreehandBox = 11,
  kRectangleForm = 12,
};

constexpr bool IsValidShapeCode(uint8_t code) { return code >= 1 && code <= 12; }
// Codes 1-4 behave as lines (their own selection statuses, no corner or skew fields).
constexpr bool IsLineShape(Shape s) { return static_cast<uint8_t>(s) >= 1 && static_cast<uint8_t>(s) <= 4; }
// Codes 3, 4, 10 and 11 keep their bounds in shape data rather than in the record's rectangle.
constexpr bool HasShapeHandle(Shape s) {
  const auto c = static_cast<uint8_t>(s);
  return c == 3 || c == 4 || c == 10 || c == 11;
}

// What an item is to the model; the record's content and shape codes alone cannot tell a group from a box.
enum class ItemKind : uint8_t {
  kBox,         // text, picture, empty box or line
  kGroup,       // a real group: its members follow it in the walk
  kTable,       // the table item (content kTable); its cells follow it row by row
  kCell,        // one cell of a table
  kDropShadow,  // the shadow cast by another item, right after it in the walk
  kSelection,   // the temporary group of a multi-selection; never in a walk
};

// Document measurement codes. The host stores any code 0-11; 2 and 8 have no name and format as points.
enum class MeasureUnit : uint8_t {
  kInches = 0,
  kMillimetres = 1,
  kPicas = 3,
  kPoints = 4,
  kInchesDecimal = 5,
  kCiceros = 6,
  kCentimetres = 7,
  kQ = 9,
  kAgates = 10,
  kPixels = 11,
};
constexpr bool IsStorableUnitCode(int code) { return code >= 0 && code <= 11; }

// The application's current tool. Other values are other tools (zoom, linking ...).
using ToolCode = uint8_t;
inline constexpr ToolCode kItemTool = 0;
inline constexpr ToolCode kTextContentTool = 1;
inline constexpr ToolCode kPictureContentTool = 16;

// Page value +6 of the box page record for an item that lies on no page.
inline constexpr int kPasteboardPage = 2001;
// Sequence numbers must stay below the pasteboard value.
inline constexpr int kMaxPages = 2000;

// Names a spread of a layout: document spreads 1..S, master spreads 1..M.
struct SpreadRef {
  int number = 0;
  bool master = false;
  friend bool operator==(const SpreadRef&, const SpreadRef&) = default;
};

enum class TableSide : uint8_t { kBefore = 0, kAfter = 1 };
enum class TableAxis : uint8_t { kNone, kRows, kColumns };

}  // namespace host::model
