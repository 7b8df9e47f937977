// The selection context: G_DOCSTATUS refreshed from the host with its selection-context code, and the
// hilited-cell tests it relies on.
#pragma once

#include <cstdint>

// Selection-context codes (G_DOCSTATUS.context).
namespace context {
inline constexpr int16_t kNoDocument = 0;
inline constexpr int16_t kNoBox = 1;
inline constexpr int16_t kTextPathContent = 2;
inline constexpr int16_t kTextBoxContent = 3;
inline constexpr int16_t kTextPathItem = 4;
inline constexpr int16_t kTextBoxItem = 5;
inline constexpr int16_t kPictureContent = 6;
inline constexpr int16_t kPictureItem = 7;
inline constexpr int16_t kLine = 8;
inline constexpr int16_t kOtherBox = 9;
inline constexpr int16_t kSeveralItems = 10;
inline constexpr int16_t kTableText = 11;
inline constexpr int16_t kTablePicture = 12;
inline constexpr int16_t kTableOther = 13;
inline constexpr int16_t kCellsAllText = 14;
inline constexpr int16_t kCellsAllPicture = 15;
inline constexpr int16_t kCellsMixed = 16;
inline constexpr int16_t kTableAsItem = 17;
inline constexpr int16_t kTableFlag3 = 18;
inline constexpr int16_t kWebForm = 19;
}  // namespace context

// Refreshes G_DOCSTATUS and its selection-context code; the result has no meaning for callers.
int16_t GetDocStatus();
// Every hilited cell of the table in G_DOCSTATUS.tableBox holds text (picture, nothing); also true for no cells.
uint8_t AreHilitedCellAllText();
uint8_t AreHilitedCellAllPict();
uint8_t AreHilitedCellAllNoneContent();
