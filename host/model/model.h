// The simulated host's document model: projects, layouts, items, stories, tables, the item walk and the current
// state (project, layout, page, item, selection, tool).
//
// Costs: every lookup by id, the walk steps, the page of an item and the current item are O(1); structural
// changes cost the size of what they touch (a table's cells, a group's members); only name searches, stacking
// indexes and closing a project are linear.
// Calls that take an id answer false / nullptr / kNoBox for an id that does not exist; nothing throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/model/item.h"
#include "host/model/layout.h"
#include "host/model/story.h"
#include "host/model/types.h"

namespace host::model {

// What a new box, line or cell is made of.
struct BoxSpec {
  Content content = Content::kNone;
  Shape shape = Shape::kRectangle;
  fixedrect bounds;
  std::string name;
  Fixed angle = 0;
  Fixed skew = 0;
  std::u16string text;       // text content
  std::string picture_path;  // picture content
  uint8_t text_path = 0;
  LayerId layer = kDefaultLayer;
};

inline constexpr int kMaxTableLines = 4096;   // rows or columns
inline constexpr int kMaxTableCells = 65536;
inline constexpr Fixed kDefaultRowHeight = IntToFixed(18);
inline constexpr Fixed kDefaultColumnWidth = IntToFixed(72);

// Offset of a drop shadow from its caster, right and down.
inline constexpr Fixed kShadowOffset = IntToFixed(4);

// Moves whenever a story of any model may have gone, a box may have left its story, or a model or the running host
// changed, so a story found through a box can be kept beside the value and trusted while it stands.
inline uint64_t g_story_epoch = 1;
inline void NoteStoriesMoved() { ++g_story_epoch; }

class Model {
 public:
  Model() = default;
  ~Model() { NoteStoriesMoved(); }
  // A number no other model of the process has had, for host state kept beside the model (undo steps).
  uint64_t serial() const { return serial_; }
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;
  Model(Model&&) = default;
  Model& operator=(Model&&) = delete;  // would drop stories without NoteStoriesMoved

  // ---- projects and layouts
  Project& NewProject(std::string name, std::string file_path = {});
  // A layout with no spreads yet and the two built-in empty masters (1: one page, 2: two facing pages); nullptr
  // for an unknown project, a page size that is not positive, a negative pasteboard or a unit code beyond 0-11.
  Layout* NewLayout(ProjectId project, const LayoutSettings& settings);
  // Appends a spread of `pages` pages (1 or more, the layout staying within kMaxPages); answers its number or 0.
  int AddSpread(DocValue layout, int pages, int master_used = 0);
  int AddMasterSpread(DocValue layout, int pages, std::string name);
  // Removes the project with its layouts and items; the current project and layout move to another open one.
  bool CloseProject(ProjectId project);

  Project* FindProject(ProjectId id);
  const Project* FindProject(ProjectId id) const;
  Layout* FindLayout(DocValue value);
  const Layout* FindLayout(DocValue value) const;
  std::vector<ProjectId> ProjectIds() const;  // in opening order

  // ---- current state
  ProjectId current_project() const { return current_project_; }
  DocValue current_layout() const { return current_layout_; }
  Layout* CurrentLayout() { return FindLayout(current_layout_); }
  const Layout* CurrentLayout() const { return FindLayout(current_layout_); }
  // Makes the layout and its project current; kNoLayout makes nothing current.
  bool SetCurrentLayout(DocValue layout);
  bool SetCurrentPage(DocValue layout, int sequence_number);
  // Deletes a page with the items on it; items right of it in its spread move one page left, a spread left with no
  // page goes with its pasteboard items, and later pages, spreads and their guides are renumbered. A layout keeps
  // its last page.
  bool DeletePage(DocValue layout, int sequence_number);
  ToolCode tool() const { return tool_; }
  void SetTool(ToolCode tool) { tool_ = tool; }

  // ---- items
  Item* FindItem(BoxId id);
  const Item* FindItem(BoxId id) const;
  bool IsValid(BoxId id) const { return FindItem(id) != nullptr; }
  std::size_t ItemCount() const { return items_.size(); }

  // A box or line in front of the spread's items, or as the last member of `group`.
  Item* AddBox(DocValue layout, SpreadRef spread, const BoxSpec& spec, BoxId group = kNoBox);
  // An empty group; its bounds follow its members as they are added.
  Item* AddGroup(DocValue layout, SpreadRef spread, std::string name, BoxId group = kNoBox);
  // A table of rows × columns cells tiling `bounds`; every cell gets `cell_content` (text, picture or none).
  Item* AddTable(DocValue layout, SpreadRef spread, fixedrect bounds, int rows, int columns, Content cell_content,
                 std::string name = {}, BoxId group = kNoBox);
  // Changes a box's or a cell's content (none, text or picture): text gains an empty story, other content loses it;
  // the picture path is kept only for picture content.
  bool SetContent(BoxId id, Content content);
  // Gives the item a drop shadow (an item of its own right after it in the walk) or takes it away.
  bool SetDropShadow(BoxId id, bool on);
  // Deletes the item with its members, cells and shadow. Cells cannot be deleted alone (delete rows or columns).
  bool DeleteItem(BoxId id);
  // Moves the item with everything that depends on it (members, cells, shadow).
  bool MoveItem(BoxId id, Fixed dh, Fixed dv);
  // New bounds; a table's rows and columns scale to tile them, a shadow keeps its offset, a group's members stay.
  bool SetBounds(BoxId id, const fixedrect& bounds);
  // A group's bounds become the union of its members' (nested groups first).
  bool RecalcGroupBounds(BoxId group);
  bool BringToFront(BoxId id);  // top-level items only
  bool SendToBack(BoxId id);
  void NoteChanged(DocValue layout);
  // Stacking position among the spread's top-level items from the back, from 0; -1 for other items. Linear.
  int StackingIndex(BoxId id) const;
  // Linear search of the layout's document and master items.
  BoxId FindItemByName(DocValue layout, std::string_view name) const;
  // The picture's file: the path as recorded, taken relative to the folder of the project's file.
  std::filesystem::path PictureFile(BoxId id) const;

  // ---- stories
  Story* StoryOf(BoxId id);
  // Every story of the project's layouts, in the order they were made. Linear.
  std::vector<StoryId> StoriesOfProject(ProjectId project) const;
  const Story* FindStory(StoryId id) const;
  const Story* StoryOf(BoxId id) const;
  bool SetText(BoxId id, std::u16string text);
  // Links the text box `next` after the last box of `from`'s chain: its own text is appended to the chain's story
  // and it shares that story. Both must be text boxes of one layout, `next` alone in its chain.
  bool LinkTextBoxes(BoxId from, BoxId next);

  // ---- the item walk (back to front; groups then their members, a table then its cells row by row, a shadow
  // right after its caster; the selection group never appears)
  BoxId FirstItem(DocValue layout, SpreadRef spread) const;
  BoxId LastItem(DocValue layout, SpreadRef spread) const;
  BoxId NextItem(BoxId id) const;  // kNoBox after the last
  BoxId PrevItem(BoxId id) const;  // kNoBox before the first

  // ---- pages
  // The page containing the centre of the item's bounds (pasteboard rules in PageRecord).
  PageRecord PageOfItem(BoxId id) const;
  // The page-number record of a document page: +0 spread, +2 place, +4 the spread's first page, +6 the page.
  PageRecord PageNumData(DocValue layout, int sequence_number) const;
  // Page `place` (from 0) of the spread, in record coordinates.
  fixedrect PageRect(DocValue layout, SpreadRef spread, int place) const;
  // The spread with its pasteboard, in record coordinates.
  fixedrect SpreadRect(DocValue layout, SpreadRef spread) const;

  // ---- tables (rows and columns from 0)
  Table* TableOf(BoxId table_item);
  const Table* TableOf(BoxId table_item) const;
  // The table an item belongs to: a cell's table, a table item itself; kNoBox otherwise.
  BoxId TableOfItem(BoxId id) const;
  BoxId CellAt(BoxId table_item, int column, int row) const;
  // Inserts `count` rows beside row `at` (side after or before); they copy its height and its cells' content.
  // In a table without rows `at` is ignored and the rows get kDefaultRowHeight and text cells. The table's bounds
  // grow downwards (columns: rightwards) by what is inserted and shrink by what is deleted.
  bool InsertRows(BoxId table_item, int at, TableSide side, int count);
  bool InsertColumns(BoxId table_item, int at, TableSide side, int count);
  bool DeleteRows(BoxId table_item, int first, int last);
  bool DeleteColumns(BoxId table_item, int first, int last);
  // Replaces the cell selection with whole rows or columns first..last.
  bool SelectRows(BoxId table_item, int first, int last);
  bool SelectColumns(BoxId table_item, int first, int last);
  bool ClearCellSelection(BoxId table_item);
  bool SetCellHilited(BoxId cell, bool hilited);
  // Deletes the rows (or, after a column selection, the columns) whose cells are all hilited; false when none.
  bool DeleteSelectedRowsOrColumns(BoxId table_item);
  // Hilited cells row by row (empty while the table's test hook is set).
  std::vector<BoxId> HilitedCells(BoxId table_item) const;
  bool AnyCellHilited(BoxId table_item) const;

  // ---- selection (one current item per layout)
  BoxId CurrentItem(DocValue layout) const;
  // Replaces the selection. One item: it becomes current. Several: a new selection group (a fresh id, members in
  // this order) becomes current. None: no current item. Items of other layouts or repeated ids make it fail.
  bool Select(DocValue layout, std::span<const BoxId> items);
  bool SelectOne(BoxId id);
  // Selects the table with the item tool: the table item becomes current and is marked selected as an item.
  bool SelectTableAsItem(BoxId table_item);
  void ClearSelection(DocValue layout);

 private:
  static uint64_t NextSerial() {
    static uint64_t next = 0;
    return ++next;
  }
  uint64_t serial_ = NextSerial();
  BoxId NewId() { return next_box_++; }
  Item& MakeItem(Layout& layout, SpreadRef spread, ItemKind kind);
  void GiveStory(Item& item);
  void DestroyItem(Item& item);
  bool CanAttach(const Layout& layout, SpreadRef spread, BoxId group) const;
  Item* Attach(Layout& layout, Item& item, BoxId group);
  void UpdateParentBounds(const Item& item);
  void CollectSubtree(const Item& item, std::vector<BoxId>& out) const;
  void Shift(Item& item, Fixed dh, Fixed dv);
  // Walk list: an item's subtree (itself, its shadow, its members or cells) is one contiguous run.
  BoxId LastDescendant(const Item& item) const;
  void LinkChain(Spread& spread, BoxId after, BoxId first, BoxId last);  // after kNoBox: first in the walk
  void UnlinkChain(Spread& spread, BoxId first, BoxId last);
  void Link(Spread& spread, BoxId after, BoxId id);
  void Unlink(Spread& spread, Item& item);
  // Tables.
  Item* NewCell(Item& table_item, Content content);
  void SettleCells(Item& table_item, const std::vector<bool>& is_new);
  void RemoveCells(Item& table_item, const std::vector<bool>& doomed);
  void RetileTable(Item& table_item);
  void ScaleTable(Item& table_item, const fixedrect& bounds);
  // Selection.
  void ApplySelection(Layout& layout, std::vector<BoxId> items);
  void DropFromSelection(Layout& layout, const std::vector<BoxId>& gone);
  void Bump(DocValue layout);

  std::unordered_map<BoxId, std::unique_ptr<Item>> items_;
  std::unordered_map<StoryId, std::unique_ptr<Story>> stories_;
  std::unordered_map<ProjectId, std::unique_ptr<Project>> projects_;
  std::vector<ProjectId> project_order_;
  std::unordered_map<DocValue, std::unique_ptr<Layout>> layouts_;
  BoxId next_box_ = 1;
  StoryId next_story_ = 1;
  ProjectId next_project_ = 1;
  DocValue next_layout_ = 1;
  int64_t next_front_key_ = 1;
  int64_t next_back_key_ = 0;
  ProjectId current_project_ = kNoProject;
  DocValue current_layout_ = kNoLayout;
  ToolCode tool_ = kItemTool;
};

}  // namespace host::model
