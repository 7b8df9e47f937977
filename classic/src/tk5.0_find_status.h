// The Find pane's search state, apart from the other process records so that the attribute vector can read it
// without them.
#pragma once

#include <cstdint>

struct FindStatus {
  int32_t what = 0;          // 0 text boxes, 1 picture boxes, other any item
  int32_t textAttribute = 0;
  int32_t pictureAttribute = 0;
  int32_t comparison = 0;    // 0 =, 1 !=, 2 >, 3 <, 4 >=, 5 <=
  int32_t target = 0;
  int16_t attributeIndex = 0;
  int16_t firstPage = 0;
  int16_t currentPage = 0;
  int16_t lastPage = 0;
  int32_t lastBox = -1;      // -1: the current page has not been entered
  uint8_t includeTableCells = 0;
};

extern FindStatus G_FINDSTATUS;
// 1 while the find button shows "Find First".
extern uint8_t G_FINDFIRSTSHOWING;
