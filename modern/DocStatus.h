// The snapshot of the host that every palette tab reads: current document, project, item, tool, page, units and the
// selection status code, refreshed by GetDocStatus on every timer tick and before every action.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/xtypes.h"

// The selection status code: what kind of selection the palette is looking at.
enum class DocStatusCode : int16_t {
  kNoDocument = 0,
  kNoItem = 1,                 // no current item, or a tool other than item, text content and picture content
  kTextLineContentTool = 2,    // text content, line shape (codes 1-4), text content tool
  kTextBoxContentTool = 3,     // text content, other shape, not in a table, text content tool
  kTextLineItemTool = 4,       // text content, line shape, item or picture content tool
  kTextBoxItemTool = 5,        // text content, other shape, item or picture content tool
  kPictureContentTool = 6,     // picture content, not in a table, text or picture content tool
  kPictureItemTool = 7,        // picture content, item tool
  kOtherLine = 8,              // other content, line shape
  kOtherBox = 9,               // other content, other shape, not in a table
  kSeveralItems = 10,
  kTableCellText = 11,         // text content, other shape, in a table, text content tool
  kTableCellPicture = 12,      // picture content, in a table, text or picture content tool
  kTableCellOther = 13,        // other content, other shape, in a table
  kTableCellsAllText = 14,     // a table with selected cells, all text
  kTableCellsAllPicture = 15,  // a table with selected cells, all pictures
  kTableCellsMixed = 16,       // a table with selected cells of mixed content
  kTableAsItem = 17,           // the table selected as an item under the item tool
  kTableFlag3 = 18,            // the Table XTension's third item flag is set
};

inline constexpr int16_t kDocStatusCodeCount = 19;

// The host's tool codes that the status distinguishes.
inline constexpr uint8_t kToolItem = 0;
inline constexpr uint8_t kToolTextContent = 1;
inline constexpr uint8_t kToolPictureContent = 16;

inline constexpr const char* kUnknownLayoutName = "Unknown Layout";
inline constexpr const char* kUnknownProjectName = "Unknown Project";

// Fields in the order the palette documents them. The strings are UTF-8.
struct DocStatusRecord {
  boxid curBox = 0;                 // the document's current item; 0 when none
  int16_t page = 0;                 // current page sequence number
  uint8_t tool = 0;                 // current tool code
  int16_t docID = -1;               // current document id; negative when none
  DocStatusCode status = DocStatusCode::kNoDocument;
  uint8_t lineShape = 0;            // the current box's shape code is 1, 2, 3 or 4
  uint8_t inTable = 0;              // the box belongs to a table
  uint8_t isTable = 0;              // the box is a table item
  uint8_t tableFlag3 = 0;           // the Table XTension's third flag (status 18)
  boxid tableBox = 0;               // the table the status 11-17 helpers work on
  uint8_t hUnit = 0;                // measurement unit codes of the document
  uint8_t vUnit = 0;
  uint8_t mastersShown = 0;
  uint8_t changed = 0;              // document or project differs from the previous snapshot; the item search clears it
  int32_t projectID = -1;           // current project; -1 when none
  std::string layoutName = kUnknownLayoutName;
  std::string projectName = kUnknownProjectName;
  // Filled by the document tab.
  std::string path;
  uint8_t neverSaved = 0;
  int16_t pageCount = 0;
  int16_t spreadCount = 0;
  int16_t guideCounts[4] = {0, 0, 0, 0};  // horizontal page, horizontal spread, vertical page, vertical spread
};

extern DocStatusRecord G_DOCSTATUS;

// Refreshes G_DOCSTATUS from the host. Only host calls and at most one box-record copy.
void GetDocStatus();

// The status as a plain number, for the sets the tabs test.
inline int16_t StatusValue(DocStatusCode code) { return static_cast<int16_t>(code); }

// Status sets the tabs read.
bool StatusShowsTextTab(DocStatusCode code);     // {2, 3, 11}
bool StatusShowsPictureTab(DocStatusCode code);  // {6, 7, 12}
bool StatusHasItemGeometry(DocStatusCode code);  // {3, 5, 6, 7, 9}
bool StatusIsTable(DocStatusCode code);          // 11-17
