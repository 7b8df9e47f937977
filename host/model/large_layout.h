// A generated layout of any size, for tests and benchmarks of whole-layout costs.
#pragma once

#include "host/model/model.h"

namespace host::model {

// A project "Large" with one layout of `pages` letter pages in two-page spreads (the first spread one page) and
// `items` items spread evenly over the pages: text boxes with a short story, picture boxes, lines, and every
// 50th item a group of two boxes, every 200th a 3 × 3 table (each counting as one item of `items`).
// Makes the layout current and answers its value.
DocValue MakeLargeLayout(Model& model, int pages, int items);

}  // namespace host::model
