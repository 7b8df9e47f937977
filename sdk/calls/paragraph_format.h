// Paragraph formatting calls of the classic panes: the H&J sets of the current document and their records, the
// paragraph attribute numbers of drop caps, keep lines together and the rules above and below, and the document's
// baseline grid.
#pragma once

#include <cstdint>

#include "sdk/calls/text_formatting.h"
#include "sdk/fixed.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace paraattr {
// Bits of the paragraph format's flag word (attributes 1-11).
inline constexpr uint16_t kOption1Bit = 1 << 0, kOption2Bit = 1 << 1, kKeepTogetherBit = 1 << 3;
inline constexpr uint16_t kAllLinesBit = 1 << 4, kRuleAboveBit = 1 << 5, kRuleBelowBit = 1 << 6;
inline constexpr int kRuleAboveLengthShift = 7, kRuleBelowLengthShift = 9;  // two bits each
inline constexpr uint16_t kRuleAbovePercentBit = 1 << 11, kRuleBelowPercentBit = 1 << 12;

inline constexpr int16_t kOption1 = 1, kOption2 = 2, kKeepTogether = 4, kAllLines = 5;
inline constexpr int16_t kRuleAboveOn = 6, kRuleBelowOn = 7, kRuleAboveLength = 8, kRuleBelowLength = 9;
inline constexpr int16_t kRuleAbovePercent = 10, kRuleBelowPercent = 11;
inline constexpr int16_t kDropCapLines = 19, kDropCapChars = 20, kKeepStart = 21, kKeepEnd = 22;
// A rule's attributes: the rule above's number, + 7 for the rule below.
inline constexpr int16_t kRuleWidth = 32, kRuleStyle = 33, kRuleColour = 34, kRuleShade = 35;
inline constexpr int16_t kRuleFromLeft = 36, kRuleFromRight = 37, kRuleOffset = 38;
inline constexpr int16_t kRuleBelowDelta = 7;
}  // namespace paraattr

// Where those attributes sit in the 96-byte paragraph-format record.
namespace paraformat {
inline constexpr int kDropCapLines = 3, kDropCapChars = 4, kKeepStart = 5, kKeepEnd = 6;  // u8
inline constexpr int kRuleAbove = 36, kRuleBelow = 60;  // rule blocks
// Offsets inside a rule block.
inline constexpr int kRuleWidth = 0;      // Fixed
inline constexpr int kRuleStyle = 4;      // i16, the dash index
inline constexpr int kRuleColour = 6;     // i16
inline constexpr int kRuleShade = 8;      // Fixed, 1.0 = 100 %
inline constexpr int kRuleFromLeft = 12, kRuleFromRight = 16, kRuleOffset = 20;  // Fixed
}  // namespace paraformat

// An H&J set's record (xtxas 4998): its id and its name as a new host string the caller releases.
struct xthjrec {
  int32_t id;
  QXStringRef name;
};

namespace xthandj {
// The number of H&J sets of the current document; 0 without one.
XT_HOSTCALL(xthandj, 722, CountHJs, int32_t, ())
}  // namespace xthandj

namespace xtxas {
// The record of the H&J set with that id: (set, id, &record); non-zero and a null name when there is none.
XT_HOSTCALL(xtxas, 4998, GetHJRecord, XTResult, (XTAssetSet, int32_t, xthjrec*))
}  // namespace xtxas

namespace xtprefs {
// The document's (value) baseline grid: start (978 read, 979 write) and increment (982, 983), vertical lengths.
// A write outside the host's range (start 0-1000 pt, increment 1-144 pt) is refused and changes nothing.
XT_HOSTCALL(xtprefs, 978, GetBaselineGridStart, XTResult, (int32_t, Fixed*))
XT_HOSTCALL(xtprefs, 979, SetBaselineGridStart, XTResult, (int32_t, Fixed))
XT_HOSTCALL(xtprefs, 982, GetBaselineGridIncrement, XTResult, (int32_t, Fixed*))
XT_HOSTCALL(xtprefs, 983, SetBaselineGridIncrement, XTResult, (int32_t, Fixed))
}  // namespace xtprefs
