// An item of a layout (box, line, group, table, cell, drop shadow) and a table's grid.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "host/model/text_frame.h"
#include "host/model/types.h"
#include "sdk/fixed.h"
#include "sdk/geometry.h"

namespace host::model {

inline constexpr std::size_t kRecordImageSize = 512;
using RecordImage = std::array<uint8_t, kRecordImageSize>;

// The grid of a table item. Cells are items of their own, kept here row by row.
struct Table {
  int rows = 0;
  int columns = 0;
  std::vector<Fixed> row_heights;    // rows entries
  std::vector<Fixed> column_widths;  // columns entries
  std::vector<BoxId> cells;          // rows × columns, row-major
  bool selected_as_item = false;     // the table itself is selected with the item tool
  TableAxis last_selected = TableAxis::kNone;  // what the last row or column selection chose
  bool option = false;               // the table option of the Table menu's item 17 (Table XTension entry 57)
  // Test hook: the list of hilited cells answers empty even while cells test as hilited.
  bool report_no_hilited_cells = false;

  BoxId CellAt(int column, int row) const {
    if (row < 0 || row >= rows || column < 0 || column >= columns) return kNoBox;
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
  }
};

// How a picture box's picture is held: a file of its own, embedded in the layout, or made without a disk file
// (pasted). Picture content only.
enum class PictureLink : uint8_t { kFile, kEmbedded, kNoDiskFile };

inline constexpr int64_t kLinkTimeUnknown = INT64_MIN;

// What the host knows about a picture beyond its path.
struct PictureState {
  PictureLink link = PictureLink::kFile;
  // The file's modification time (POSIX seconds) when it was imported; unknown until first asked, then the
  // file's time at that moment. A later file time makes the picture "modified".
  int64_t linked_mtime = kLinkTimeUnknown;
  // The file's type code (xtpicture 4138) as last read from it; kept while the file is missing, as the date is.
  uint32_t linked_type = 0;
  bool stale = false;              // modified since import whatever the file's time says (a layout file's word)
  bool unusable_reference = false; // test hook: xtpicture 4070 answers true for the picture
  bool refuse_reimport = false;    // test hook: xtpicture 888 refuses the picture
  std::optional<uint32_t> type_override;  // the type xtpicture 4138 answers in place of the file's (0 allowed)
  Fixed scale_h = 0x10000, scale_v = 0x10000;  // 1.0 = 100 %
  Fixed angle = 0;                 // degrees
  Fixed skew = 0;                  // degrees
  Fixed offset_h = 0, offset_v = 0;  // the picture's offset in its box, across and down (points)
  bool suppress_print = false;

  bool operator==(const PictureState&) const = default;
};

// How an item is painted: its background, its frame (a line's own stroke for lines and text paths), its corners
// and how text runs around it. Colour ids name the project's colours; kNoColour (-3) is no colour.
inline constexpr int16_t kNoColour = -3;
inline constexpr int16_t kWhite = 0, kBlack = 1;
struct ItemLook {
  int16_t background = kWhite;
  Fixed background_shade = 0x10000;  // 1.0 = 100 %
  bool background_none = false;
  Fixed frame_width = 0;
  int16_t frame_colour = kBlack;
  Fixed frame_shade = 0x10000;
  bool frame_none = false;
  uint8_t frame_kind = 0;           // non-zero: the frame uses no dash or stripe
  int16_t frame_dash = 0;           // index among the project's dashes and stripes
  Fixed corner = 0;                 // twice the corner radius
  uint8_t runaround = 1;            // 0 none, 1 item, 2-8 the picture-based kinds

  bool operator==(const ItemLook&) const = default;
};

// Fields marked "structure" are kept consistent by Model (walk order, groups, tables, shadows); change them only
// through Model calls. The other fields are plain data the host groups may set directly; call
// Model::NoteChanged afterwards so the layout's change counter moves.
struct Item {
  // structure
  BoxId id = kNoBox;
  ItemKind kind = ItemKind::kBox;
  DocValue layout = kNoLayout;
  SpreadRef spread;
  fixedrect bounds;  // record coordinates; change with Model::SetBounds / MoveItem so dependants follow
  BoxId parent = kNoBox;          // the group holding this member, or the table holding this cell
  std::vector<BoxId> members;     // groups and the selection group, in walk (or selection) order
  std::unique_ptr<Table> table;   // table items only
  BoxId table_link = kNoBox;      // cells: the table item
  int row = -1, column = -1;      // cells: place in the table, from 0
  BoxId shadow = kNoBox;          // the drop-shadow item this item casts
  BoxId shadow_of = kNoBox;       // drop-shadow items: the caster
  StoryId story = kNoStory;       // text content
  int64_t stack_key = 0;          // larger is nearer the front among the spread's top-level items
  BoxId walk_prev = kNoBox, walk_next = kNoBox;

  // data
  std::string name;
  Shape shape = Shape::kRectangle;
  Content content = Content::kNone;
  Fixed angle = 0;  // degrees
  Fixed skew = 0;   // degrees
  std::vector<fixedpoint> path;  // points of Bézier and freehand shapes, record coordinates
  std::string picture_path;      // as written in the layout file: relative to it, or absolute
  uint8_t text_path = 0;         // 0: not a text path; otherwise the path's kind
  LayerId layer = kDefaultLayer;
  bool hilited = false;          // cells: part of the table's cell selection
  bool table_test_flag = false;  // the Table XTension's third item flag (entry 46); a test flag, clear by default
  int16_t web_form_kind = 0;     // the Web XTension's form kind of the item (1-9), 0 none
  // Test hook: the host refuses the item's next `refuse_stores` stores and moves, answering `refuse_code`.
  int refuse_stores = 0;
  int16_t refuse_code = 1;
  PictureState picture;          // picture content
  ItemLook look;
  TextFrame frame;               // text content: insets, columns, first baseline, text angle and skew
  RecordImage record{};          // the box record's bytes as last stored; unknown bytes round-trip

  bool IsTableMember() const { return kind == ItemKind::kTable || kind == ItemKind::kCell; }
  bool IsGroupLike() const { return kind == ItemKind::kGroup || kind == ItemKind::kSelection; }
};

}  // namespace host::model
