// The Item tab's search: page by page and item by item, the next text box or picture box of the current document
// that meets one chosen condition, shown in the document. The position lives in G_FINDSTATUS between clicks.
//
// 1. A new search starts at the first page (1, or 3 while master pages are shown) before its first item.
// 2. Each find-next first checks that the position still fits the document (same document and project, the item
//    found last still exists, the page within the pages the document has now) and starts anew when it does not.
// 3. It walks on from the item found last and stops at the next match, which the host selects and shows.
// 4. Past the last page nothing more is found; the next find-next starts anew.
#pragma once

#include <cstdint>
#include <functional>

#include "sdk/box_record.h"
#include "sdk/xtypes.h"

// The search position.
struct FindStatusRecord {
  int16_t firstPage = 1;  // 1, or 3 while master pages are shown
  int16_t curPage = 1;    // page being searched
  int16_t lastPage = 0;   // page count, or the last master spread while masters are shown
  boxid box = -1;         // the item found last on the current page; -1: the start of the current page
};

extern FindStatusRecord G_FINDSTATUS;

inline constexpr boxid kStartOfPage = -1;

// What the search looks for: the preferences "itemFindWhatType", "itemFindTextType", "itemFindPictureType" and
// "itemFindIncludeTableCells".
struct ItemSearchSettings {
  int64_t what = 0;  // 0 text boxes, 1 pictures; any other value tests no content
  int64_t textRow = 0;
  int64_t pictureRow = 0;
  bool includeTableCells = false;
};

// "itemFindWhatType" rows.
inline constexpr int64_t kFindTextBoxes = 0;
inline constexpr int64_t kFindPictures = 1;

// Rows of the text conditions; any other row never matches.
enum class TextCondition : int64_t {
  kOverflow = 0,          // the last line record says the text overflows
  kSuppressedOutput = 1,  // the item's printout is suppressed
  kEmpty = 2,             // the story is empty
  kOnPasteboard = 4,      // the item lies on no page
};

// Rows of the picture conditions; any other row never matches.
enum class PictureCondition : int64_t {
  kSuppressedOutput = 0,   // the item's printout is suppressed
  kEmptyBox = 1,           // the box holds no picture
  kSuppressedPicture = 3,  // the picture's printout is suppressed
  kModified = 4,           // link status modified
  kMissing = 5,            // link status missing
  kRGB = 7,                // colour space 'QRGB'
  kCMYK = 8,               // colour space 'QCMK'
  kOnPasteboard = 10,      // the item lies on no page
};

// Refreshes G_DOCSTATUS, clears its changed flag and puts the position before the first item of the first page.
void StartNewItemSearch();

// Walks on from G_FINDSTATUS to the next match; true when one was found and shown. `newSearch` starts a new search
// wherever the position no longer fits (the tab's initializeWithNewSearch). False leaves the position past the
// last page.
bool FindNextItem(const ItemSearchSettings& settings, const std::function<void()>& newSearch);

// Whether one item meets the settings on the page being walked. `page` is ignored while masters are shown.
bool ItemMatchesSearch(boxid box, BOX& record, const ItemSearchSettings& settings, int16_t page, bool mastersShown);
