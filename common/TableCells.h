// Table-cell tests both lineages compile, over the Table XTension's group; the table box is the caller's.
#pragma once

#include "sdk/xtypes.h"

// Some cell of the table is selected (hilited); false for a table without rows or columns.
bool IsCellHilitedState(boxid table);
