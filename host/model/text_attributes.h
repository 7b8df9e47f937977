// Character and paragraph attributes of a story, their numbering for the host's text calls, their mixed values and
// their byte records (the 112-byte character block and the 96-byte paragraph-format record).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sdk/fixed.h"

namespace host::model {

inline constexpr int16_t kBlackColour = 1;
inline constexpr int32_t kNoStyle = 0;
inline constexpr int32_t kNormalStyle = 1;  // the "Normal" paragraph and character style sheets of every project
inline constexpr int32_t kMixedStyle = -2;
inline constexpr int16_t kStandardHJ = 0;
inline constexpr int16_t kNoTabSet = -1;
inline constexpr int16_t kHelvetica = 21;

inline constexpr Fixed kDefaultPointSize = IntToFixed(12);
inline constexpr Fixed kMinPointSize = IntToFixed(2);
inline constexpr Fixed kMaxPointSize = IntToFixed(720);
inline constexpr Fixed kMinScale = fixed::kOne / 4;
inline constexpr Fixed kMaxScale = fixed::kOne * 4;

inline constexpr int32_t kCharBlockSize = 112;
inline constexpr int32_t kParaRecordSize = 96;

struct CharAttrs {
  int16_t font = kHelvetica;           // 1
  int16_t attr2 = 0;                   // 2
  Fixed size = kDefaultPointSize;      // 3
  Fixed scale = fixed::kOne;           // 4 (13 sets it vertical)
  int16_t colour = kBlackColour;       // 5
  uint16_t flags_a = 0;                // bit 0 scale is vertical; bits 2-4 attribute 6
  Fixed shade = fixed::kOne;           // 7
  int32_t attr8 = 0, attr9 = 0;        // 8, 9
  Fixed shift = 0;                     // 10: a fraction of the size, sign reversed
  int32_t char_style = kNormalStyle;   // 20
  int32_t attr25 = 0;                  // 25
  uint16_t flags_b = 0;                // bits 0-1 attribute 28
  bool hidden = false;                 // the host's own: hidden text, not part of the block

  bool vertical() const { return (flags_a & 1) != 0; }
  friend bool operator==(const CharAttrs&, const CharAttrs&) = default;
};

struct RuleAttrs {
  Fixed width = fixed::kOne;
  int16_t style = 0;
  int16_t colour = kBlackColour;
  Fixed shade = fixed::kOne;
  Fixed from_left = 0, from_right = 0, offset = 0;
  friend bool operator==(const RuleAttrs&, const RuleAttrs&) = default;
};

struct ParaAttrs {
  uint16_t flags = 0;  // attributes 1-11
  uint8_t attr18 = 0, drop_lines = 0, drop_chars = 0, keep_start = 2, keep_end = 2, attr25 = 0;  // 18-22, 25
  int16_t hj = kStandardHJ;          // 24
  int16_t tab_set = kNoTabSet;       // 54
  Fixed left = 0, first = 0, right = 0;  // 26-28
  int32_t attr29 = 0;                // 29
  Fixed space_before = 0, space_after = 0;  // 30, 31
  RuleAttrs above, below;            // 32-38, 39-45
  int32_t para_style = kNormalStyle; // 55
  int32_t attr58 = 0, attr59 = 0;    // 58, 59
  friend bool operator==(const ParaAttrs&, const ParaAttrs&) = default;
};

// One attribute as the text calls see it: its value widened to 32 bits (16-bit values sign-extended, bytes and
// flag fields unsigned) and its mixed answer.
struct AttrInfo {
  int number = 0;
  int32_t mixed = 0;
  int width = 32;  // bits of the value as it is written to an out argument: 1-3 flags and bytes are 8, 16, 32
};

// The readable attribute numbers; nullopt for a number the host does not know.
std::optional<AttrInfo> CharAttrInfo(int n);
std::optional<AttrInfo> ParaAttrInfo(int n);
const std::vector<int>& CharAttrNumbers();
const std::vector<int>& ParaAttrNumbers();

int32_t CharAttrValue(const CharAttrs& a, int n);
int32_t ParaAttrValue(const ParaAttrs& p, int n);

// Writes attribute n (read numbering; 13 is scale set vertical). False for an unknown number or a value the host
// refuses (sizes 2-720 pt, scales 25-400 %, shades 0-100 %), leaving the attributes as they were.
bool SetCharAttr(CharAttrs& a, int n, int32_t value);
bool SetParaAttr(ParaAttrs& p, int n, int32_t value);
bool CharAttrAccepts(int n, int32_t value);
bool ParaAttrAccepts(int n, int32_t value);
// Writes without the range checks (mixed values into a record); false for an unknown number.
bool PutCharAttr(CharAttrs& a, int n, int32_t value);
bool PutParaAttr(ParaAttrs& p, int n, int32_t value);

// The legacy setter's numbers: -(100 + n).
inline int CharAttrOfLegacyNumber(int legacy) { return -legacy - 100; }

void StoreCharBlock(const CharAttrs& a, uint8_t* block);
CharAttrs LoadCharBlock(const uint8_t* block, const CharAttrs& base);
void StoreParaRecord(const ParaAttrs& p, uint8_t* record);
ParaAttrs LoadParaRecord(const uint8_t* record, const ParaAttrs& base);

// Tab stops: kind 0 left, 1 centre, 2 right, 3 and up other alignments.
struct TabStop {
  int16_t kind = 0;
  Fixed position = 0;
  friend bool operator==(const TabStop&, const TabStop&) = default;
};
inline constexpr int32_t kTabEntrySize = 16;

}  // namespace host::model
