// Text formatting calls: character and paragraph attributes of a range, tab sets, style sheets and the project's
// asset sets, and fonts.
//
// Attribute numbers are one catalogue for reading and writing. A range read answers for the whole range; where the
// attribute varies it answers the attribute's mixed value (textattr::MixedOf). A read at a caret answers what a
// character typed there would get. Paragraph writes cover every paragraph the range touches.
#pragma once

#include <cstdint>

#include "sdk/box_record.h"
#include "sdk/calls/box_fitting.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/text.h"
#include "sdk/dialog_records.h"
#include "sdk/fixed.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace textattr {
// Character attributes (3669 / 691; written through 3094, the legacy numbers are -(100 + n)).
inline constexpr int16_t kAll = 0;  // the whole 112-byte block
inline constexpr int16_t kFont = 1, kSize = 3, kScale = 4, kColour = 5, kShade = 7, kBaselineShift = 10;
inline constexpr int16_t kVerticalScale = 13;  // write only: the scale, set as vertical
inline constexpr int16_t kCharStyle = 20;
// Paragraph attributes (694 / 695).
inline constexpr int16_t kHJ = 24, kLeftIndent = 26, kFirstIndent = 27, kRightIndent = 28;
inline constexpr int16_t kSpaceBefore = 30, kSpaceAfter = 31, kTabSet = 54, kParaStyle = 55;
}  // namespace textattr

// The 112-byte character block, as 691, 3669 (attribute 0) and the style records hold it.
namespace charblock {
inline constexpr int kFont = 0;       // i16
inline constexpr int kSize = 4;       // Fixed
inline constexpr int kScale = 8;      // Fixed
inline constexpr int kColour = 12;    // i16
inline constexpr int kFlagsA = 14;    // u16: bit 0 the scale is vertical
inline constexpr int kShade = 16;     // Fixed, 1.0 = 100 %
inline constexpr int kShift = 28;     // Fixed: a fraction of the size, the sign reversed
inline constexpr int kCharStyle = 32; // i32
}  // namespace charblock

// The 96-byte paragraph-format record (694 with attribute 0).
struct xtparaformat {
  uint8_t bytes[96];
};
namespace paraformat {
inline constexpr int kFlags = 0;     // u16, attributes 1-11
inline constexpr int kHJ = 8;        // i16
inline constexpr int kTabSet = 10;   // i16, -1 none
inline constexpr int kLeft = 12, kFirst = 16, kRight = 20;  // Fixed
inline constexpr int kSpaceBefore = 28, kSpaceAfter = 32;   // Fixed
inline constexpr int kParaStyle = 84;                       // i32
}  // namespace paraformat

// The tab sets of a story or a document (3128, 3110 in the classic hosts). Owned by the host.
struct XTTabSetsRec;
using XTTabSets = XTTabSetsRec*;

// One tab set (706): its stop count and a new "tab handle" of 16-byte entries (i16 kind at +0, Fixed position at
// +12) that the caller disposes of with xtmemory 5002.
struct xttabsetrec {
  int16_t count;
  XTHandle tabs;
};
inline constexpr int kTabEntrySize = 16;

// A project's (or the host's default) set of style sheets, H&J sets and dashes. Owned by the host.
struct XTAssetSetRec;
using XTAssetSet = XTAssetSetRec*;
namespace assetkind {
inline constexpr int16_t kCharStyles = 1, kParaStyles = 2, kDashes = 4, kHJs = 5;
}

// Style records (5138 / 5141). The name is UTF-16, NUL-terminated, at most 255 units. A paragraph style record
// read hands out its own tab handle (null when the style has no tabs): the caller disposes of it.
struct xtcharstylerec {
  uint8_t attribs[112];
  char16_t name[256];
};
inline constexpr int32_t kOwnCharAttribs = -2;  // xtparastylerec::charStyle: the record's own block applies
struct xtparastylerec {
  xtparaformat format;
  int32_t charStyle;  // a character style id, or kOwnCharAttribs
  uint8_t attribs[112];
  int16_t tabCount;
  XTHandle tabs;
  char16_t name[256];
};

namespace xtgetsettext {
// The character attributes of the text's selection as one 112-byte block (text, 0, &block, 0); each field that
// varies holds its mixed value.
XT_HOSTCALL(xtgetsettext, 691, GetSelectionCharAttribs, XTResult, (XTTextHandle, int32_t, xtcharattribs*, int32_t))
// Character attribute n over [start, end) into the out value (16-bit attributes as int16, the others as int32;
// n = 0 fills a 112-byte block): (text, start, end, n, &value, 0, 0).
XT_HOSTCALL(xtgetsettext, 3669, GetCharAttribute, XTResult,
            (XTTextHandle, int32_t, int32_t, int16_t, void*, int32_t, int32_t))
// Paragraph attribute n over [start, end), written to the first out argument that is not null (byte attributes
// as uint8, 16-bit ones as int16, the others as int32; n = 0 fills an xtparaformat).
XT_HOSTCALL(xtgetsettext, 694, GetParaAttribute, XTResult, (XTTextHandle, int32_t, int32_t, int16_t, void*, void*))
// Sets paragraph attribute n over the paragraphs of [start, end); non-zero: refused, nothing changed.
XT_HOSTCALL(xtgetsettext, 695, SetParaAttribute, XTResult, (XTTextHandle, int32_t, int32_t, int16_t, int32_t, int32_t))
// Tab set `index` of a list of tab sets; -1 when there is none.
XT_HOSTCALL(xtgetsettext, 706, GetTabSet, XTResult, (XTTabSets, int16_t, xttabsetrec*))
// Classic hosts: the story's tab sets (3128) and the document's (3110, document value). Both list the project's.
XT_HOSTCALL(xtgetsettext, 3128, GetStoryTabSets, XTResult, (XTTextHandle, XTTabSets*))
XT_HOSTCALL(xtgetsettext, 3110, GetDocumentTabSets, XTResult, (int32_t, XTTabSets*))
}  // namespace xtgetsettext

namespace xtstyle {
// Applies style sheet `id` (0 "No Style") to the text's selection: (id, 1 paragraph / 0 character, 1, text).
XT_HOSTCALL(xtstyle, 1326, ApplyStyleSheet, XTResult, (int32_t, int16_t, int16_t, XTTextHandle))
// A new display list for a style-sheet row: (0 paragraph / 1 character, row style 128 or 130, name, &list).
XT_HOSTCALL(xtstyle, 5052, StyleSheetDisplayList, XTResult, (int16_t, int16_t, QXStringRef, XDMetaList*))
}  // namespace xtstyle

namespace xtxas {
// A project's asset set (3397, project id), a document's (3710, document reference; the project's) and the host's
// default set (3428), which the caller releases with 3398.
XT_HOSTCALL(xtxas, 3397, GetProjectAssetSet, XTAssetSet, (int32_t))
XT_HOSTCALL(xtxas, 3710, GetDocumentAssetSet, XTAssetSet, (DocRef))
XT_HOSTCALL(xtxas, 3428, GetDefaultAssetSet, XTAssetSet, ())
XT_HOSTCALL(xtxas, 3398, ReleaseAssetSet, XTResult, (XTAssetSet))
// The number of assets of a kind, and the id of the index-th (-1 and a non-zero result when there is none).
XT_HOSTCALL(xtxas, 3401, CountAssets, int32_t, (XTAssetSet, int16_t))
XT_HOSTCALL(xtxas, 3402, GetAssetId, XTResult, (XTAssetSet, int16_t, int32_t, int32_t*))
// The name of dash or stripe `index` (set, 4, index, &name): a new host string; none: an empty one.
XT_HOSTCALL(xtxas, 3403, GetDashName, XTResult, (XTAssetSet, int16_t, int32_t, QXStringRef*))
// Style records by id: read (5138 paragraph, 5141 character) and store (5139, 5142). Storing a paragraph record
// copies its tab stops; the caller keeps its handle.
XT_HOSTCALL(xtxas, 5138, GetParaStyleRecord, XTResult, (XTAssetSet, int32_t, xtparastylerec*))
XT_HOSTCALL(xtxas, 5139, SetParaStyleRecord, XTResult, (XTAssetSet, int32_t, const xtparastylerec*))
XT_HOSTCALL(xtxas, 5141, GetCharStyleRecord, XTResult, (XTAssetSet, int32_t, xtcharstylerec*))
XT_HOSTCALL(xtxas, 5142, SetCharStyleRecord, XTResult, (XTAssetSet, int32_t, const xtcharstylerec*))
}  // namespace xtxas

namespace xtfont {
// The fonts the current document uses: a new handle of 4-byte entries, the font id in the first 16 bits.
XT_HOSTCALL(xtfont, 643, GetUsedFonts, XTHandle, ())
// The font id of a name: (&id, name, 3, 0, &found); found 0 leaves the id alone.
XT_HOSTCALL(xtfont, 4952, FontIdByName, XTResult, (int16_t*, QXStringRef, int16_t, int32_t, uint8_t*))
}  // namespace xtfont
