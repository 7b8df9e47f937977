// Calls of the Text tab: the current box and its chain, the story's selection, characters and their case, the text
// engine's lines of a box, and undo records.
#pragma once

#include <cstdint>

#include "sdk/calls/text.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

// A box's text engine as xtxte hands it out. Owned by the host.
struct XTTextEngineRec;
using XTTextEngine = XTTextEngineRec*;

// The text record of a box (xtgetsettext 2826): 32 bytes; the i32 at byte 12 equal to 1 makes a box count its
// engine lines less one without tests.
struct xttextboxrec {
  uint8_t bytes[32];
};

namespace xtbox {
// The box the host reports as current into the out value; 0 or less: none.
XT_HOSTCALL(xtbox, 208, GetCurrentBox, XTResult, (boxid*))
// Made on a box before it is changed or its text is read.
XT_HOSTCALL(xtbox, 209, PrepareBox, XTResult, (boxid))
}  // namespace xtbox

namespace xtinfo {
// 1 when the item is a text box.
XT_HOSTCALL(xtinfo, 763, IsTextBox, uint8_t, (boxid))
}  // namespace xtinfo

namespace xtxtbox {
// The previous and next boxes of the text chain; 0 for none.
XT_HOSTCALL(xtxtbox, 1801, PrevLinkedBox, boxid, (boxid))
XT_HOSTCALL(xtxtbox, 1802, NextLinkedBox, boxid, (boxid))
}  // namespace xtxtbox

namespace xtgetsettext {
// The box's story, selection start and end and story length; any out may be null.
XT_HOSTCALL(xtgetsettext, 684, GetSelection, XTResult, (boxid, XTTextHandle*, int32_t*, int32_t*, int32_t*))
// Selects start to end of the current box's story; flag 1 also shows the selection.
XT_HOSTCALL(xtgetsettext, 3092, SetSelection, XTResult, (int32_t, int32_t, int16_t))
// Deletes [start, end) of the current box's story (start, end, 0, 0).
XT_HOSTCALL(xtgetsettext, 3104, DeleteText, XTResult, (int32_t, int32_t, int32_t, int32_t))
// The classic hosts' form: deletes [start, end) of the current story (start, end, 0, 0, 0 byte).
XT_HOSTCALL(xtgetsettext, 3426, DeleteTextClassic, XTResult, (int32_t, int32_t, int32_t, int32_t, uint8_t))
// The box's text record.
XT_HOSTCALL(xtgetsettext, 2826, GetTextBoxRecord, XTResult, (boxid, xttextboxrec*))
}  // namespace xtgetsettext

namespace xttext {
// The 16-bit unit at the offset (story, offset, 1), hidden or not; 0 outside the story.
XT_HOSTCALL(xttext, 3413, GetTextChar, uint16_t, (XTTextHandle, int32_t, int32_t))
// Inserts `count` units at the offset (story, offset, count, units, 0).
XT_HOSTCALL(xttext, 3414, InsertText, XTResult, (XTTextHandle, int32_t, int32_t, const char16_t*, int32_t))
// The classic hosts' form: inserts into the current story (offset, count, characters, 0); the units take the
// attributes of a unit just deleted at the offset, else of the unit before.
XT_HOSTCALL(xttext, 3414, InsertTextClassic, XTResult, (int32_t, int32_t, const char16_t*, int32_t))
// Redraws the text of the current story (1).
XT_HOSTCALL(xttext, 1375, RedrawText, XTResult, (int16_t))
// Redraws one story's text (story, 0).
XT_HOSTCALL(xttext, 1376, RedrawStory, XTResult, (XTTextHandle, int32_t))
// The simple lower- and upper-case mappings of a character into the out value: 0 when one exists.
XT_HOSTCALL(xttext, 3760, LowerCaseOf, XTResult, (uint32_t, uint32_t*))
XT_HOSTCALL(xttext, 3761, NoteLowerCase, XTResult, (uint32_t, uint32_t))
XT_HOSTCALL(xttext, 3762, UpperCaseOf, XTResult, (uint32_t, uint32_t*))
XT_HOSTCALL(xttext, 3763, NoteUpperCase, XTResult, (uint32_t, uint32_t))
}  // namespace xttext

namespace xthidden {
// The first visible offset at or after the offset (story, offset, 1, 31); the story length when none; -1 for no
// story.
XT_HOSTCALL(xthidden, 3422, FirstVisibleOffset, int32_t, (XTTextHandle, int32_t, int16_t, int32_t))
}  // namespace xthidden

namespace xtxte {
// The box's text engine; null for a box without text.
XT_HOSTCALL(xtxte, 4164, GetTextEngine, XTTextEngine, (boxid))
// 1 when the story offset lies in the engine's box.
XT_HOSTCALL(xtxte, 3846, HoldsOffset, uint8_t, (XTTextEngine, int32_t))
// The index of the line holding the story offset; negative outside the box.
XT_HOSTCALL(xtxte, 3850, LineOfOffset, int32_t, (XTTextEngine, int32_t))
// The engine's line count: the composed lines and one more.
XT_HOSTCALL(xtxte, 3859, LineCount, int32_t, (XTTextEngine))
// A line's value: below 0x70000000 for a composed line.
XT_HOSTCALL(xtxte, 4577, LineValue, int32_t, (XTTextEngine, int32_t))
}  // namespace xtxte

namespace xtundo {
// Kinds of undo record.
inline constexpr int16_t kUndoFont = 5;
inline constexpr int16_t kUndoText = 6;
inline constexpr int16_t kUndoParagraph = 7;
inline constexpr int16_t kUndoBoxGeometry = 8;
// Opens an undo record of a kind; records nest.
XT_HOSTCALL(xtundo, 2953, BeginUndoRecord, XTResult, (int16_t, int32_t))
// Closes the innermost record.
XT_HOSTCALL(xtundo, 2954, EndUndoRecord, XTResult, ())
// Brackets a batch as one undo step (1 begin, 0 end).
XT_HOSTCALL(xtundo, 2958, UndoBatch, XTResult, (uint8_t))
}  // namespace xtundo

namespace xunicodeprop {
// 1 when the character has an upper-case (5) or lower-case (6) mapping other than itself.
XT_HOSTCALL(gXUnicodePropFuncGrpH, 5, MayRaise, uint8_t, (uint32_t))
XT_HOSTCALL(gXUnicodePropFuncGrpH, 6, MayLower, uint8_t, (uint32_t))
}  // namespace xunicodeprop

// A list of stories as xtgetsettext hands it out (calls 3110 and 3111). Owned by the host.
struct XTStoryListRec;
using XTStoryList = XTStoryListRec*;

namespace xtgetsettext {
// The stories of the layout's project (document value), and of a project (id); non-zero: no list.
XT_HOSTCALL(xtgetsettext, 3110, GetLayoutStories, XTResult, (int32_t, XTStoryList*))
XT_HOSTCALL(xtgetsettext, 3111, GetProjectStories, XTResult, (int32_t, XTStoryList*))
// The first and the next story of a list into the out value; null after the last.
XT_HOSTCALL(xtgetsettext, 3220, FirstStory, XTResult, (XTStoryList, XTTextHandle*))
XT_HOSTCALL(xtgetsettext, 3221, NextStory, XTResult, (XTStoryList, XTTextHandle*))
// The story's selection and length; any out may be null.
XT_HOSTCALL(xtgetsettext, 3119, GetStoryRange, XTResult, (XTTextHandle, int32_t*, int32_t*, int32_t*))
}  // namespace xtgetsettext

namespace xttext {
// The story's boxes as 8-byte box ids into the caller's handle (story, 1, handle).
XT_HOSTCALL(xttext, 3282, GetStoryBoxes, XTResult, (XTTextHandle, int16_t, XTHandle))
}  // namespace xttext
