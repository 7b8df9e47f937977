// Two facts of a picture box that both lineages read the same way: whether it holds a picture at all, and whether
// its picture has a disk file.
#pragma once

#include "sdk/box_record.h"
#include "sdk/xtypes.h"

// True when the record's picture rectangle is all zero: a picture box with no picture in it.
bool IsEmptyPictureBox(const BOX* record);
// True when the box is a picture box whose picture has no disk file.
bool IsNoDiskPicture(boxid box);
