/*
 * Maps attribute numbers to the fields of CharAttrs and ParaAttrs, and those structs to fixed byte
 * records. The Info functions say which numbers can be read, the Value functions read them, and
 * the Put functions write without checking ranges. The Set functions ask the Accepts functions
 * first and only then call Put. Store and Load use the same byte offsets and must change together;
 * Load starts from a base and keeps its value where certain fields are out of range, which is also
 * how several mixed values are dropped.
 */
#include "host/model/text_attributes.h"

#include <algorithm>
#include <cstring>

namespace host::model {

namespace {

// Copies bytes in the machine's own byte order, so the offset needs no alignment. Callers name T
// explicitly because it alone decides how many bytes are written.
template <class T>
void Put(uint8_t* p, int at, T v) {
  std::memcpy(p + at, &v, sizeof v);
}
template <class T>
T Get(const uint8_t* p, int at) {
  T v;
  std::memcpy(&v, p + at, sizeof v);
  return v;
}

int32_t Bits(uint16_t word, int shift, int count) { return (word >> shift) & ((1 << count) - 1); }
// Replaces one bit field and leaves the rest of the word alone. With word 1, shift 2, count 3 and
// v 5, the mask is 0x1C and the result 0x15. Bits of v beyond the field are cut off: 9 would be
// stored as 1.
uint16_t WithBits(uint16_t word, int shift, int count, int32_t v) {
  const auto mask = static_cast<uint16_t>(((1 << count) - 1) << shift);
  return static_cast<uint16_t>((word & ~mask) | ((static_cast<uint32_t>(v) << shift) & mask));
}

// Where attributes 1-11 sit in the paragraph flag word.
struct FlagField {
  int shift, count;
};
// Attributes 8 and 9 take two bits each, so numbers above 8 no longer match their bit position: 9
// starts at bit 9, 10 is bit 11 and 11 is bit 12.
std::optional<FlagField> ParaFlag(int n) {
  if (n >= 1 && n <= 7) return FlagField{n - 1, 1};
  if (n == 8) return FlagField{7, 2};
  if (n == 9) return FlagField{9, 2};
  if (n == 10) return FlagField{11, 1};
  if (n == 11) return FlagField{12, 1};
  return std::nullopt;
}

// A template so that one mapping serves both reading a const ParaAttrs and writing a mutable one.
// The two rules number their fields alike: 34 and 41 both give field 2, the colour. When the
// result is null, field is left untouched.
template <class P>
auto RuleOf(P& p, int n, int* field) -> decltype(&p.above) {
  if (n >= 32 && n <= 38) {
    *field = n - 32;
    return &p.above;
  }
  if (n >= 39 && n <= 45) {
    *field = n - 39;
    return &p.below;
  }
  return nullptr;
}

int32_t RuleValue(const RuleAttrs& r, int field) {
  switch (field) {
    case 0: return r.width;
    case 1: return r.style;
    case 2: return r.colour;
    case 3: return r.shade;
    case 4: return r.from_left;
    case 5: return r.from_right;
    default: return r.offset;
  }
}

bool InUnit(int32_t v) { return v >= 0 && v <= fixed::kOne; }

}  // namespace

// The mixed answer differs by attribute, so a caller has to take it from here and not assume one
// marker. Number 13 is absent because it can only be written; its value is read back through 4.
std::optional<AttrInfo> CharAttrInfo(int n) {
  switch (n) {
    case 1: case 2: case 6: case 28: return AttrInfo{n, -1, 16};
    case 5: return AttrInfo{n, -2, 16};
    case 3: case 4: case 7: case 8: case 9: case 10: case 25:
      return AttrInfo{n, static_cast<int32_t>(0x80000000u), 32};
    case 20: return AttrInfo{n, kMixedStyle, 32};
    default: return std::nullopt;
  }
}

std::optional<AttrInfo> ParaAttrInfo(int n) {
  if (ParaFlag(n)) return AttrInfo{n, -1, 16};
  switch (n) {
    case 18: case 19: case 20: case 21: case 22: case 25: return AttrInfo{n, 255, 8};
    case 24: return AttrInfo{n, -1, 16};
    case 33: case 40: return AttrInfo{n, 255, 16};
    // Tab set 54 cannot use -1 as its mixed answer, since -1 is kNoTabSet, a real value.
    case 34: case 41: case 54: return AttrInfo{n, -2, 16};
    case 55: return AttrInfo{n, kMixedStyle, 32};
    default: break;
  }
  // The gaps are the rule styles and colours, 33, 34, 40 and 41, answered above. The middle range
  // spans both rules: 35 to 38 end the upper one and 39 is the width of the lower.
  if ((n >= 26 && n <= 32) || (n >= 35 && n <= 39) || (n >= 42 && n <= 45) || n == 58 || n == 59) {
    return AttrInfo{n, static_cast<int32_t>(0x80000000u), 32};
  }
  return std::nullopt;
}

const std::vector<int>& CharAttrNumbers() {
  // Kept by hand: a number added to CharAttrInfo must be added here too, or CharBlock in the text
  // format will not look for mixed values of it.
  static const std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 25, 28};
  return numbers;
}

const std::vector<int>& ParaAttrNumbers() {
  // Built once, on first use, by asking ParaAttrInfo, so the two cannot disagree up to 59. A
  // higher number needs the loop bound raised.
  static const std::vector<int> numbers = [] {
    std::vector<int> v;
    for (int n = 1; n <= 59; ++n) {
      if (ParaAttrInfo(n)) v.push_back(n);
    }
    return v;
  }();
  return numbers;
}

// An unknown number gives 0, which is also a real value for many attributes; CharAttrInfo tells
// the two apart.
int32_t CharAttrValue(const CharAttrs& a, int n) {
  switch (n) {
    case 1: return a.font;
    case 2: return a.attr2;
    case 3: return a.size;
    case 4: return a.scale;
    case 5: return a.colour;
    case 6: return Bits(a.flags_a, 2, 3);
    case 7: return a.shade;
    case 8: return a.attr8;
    case 9: return a.attr9;
    case 10: return a.shift;
    case 20: return a.char_style;
    case 25: return a.attr25;
    case 28: return Bits(a.flags_b, 0, 2);
    default: return 0;
  }
}

int32_t ParaAttrValue(const ParaAttrs& p, int n) {
  if (auto f = ParaFlag(n)) return Bits(p.flags, f->shift, f->count);
  int field = 0;
  if (const RuleAttrs* r = RuleOf(p, n, &field)) return RuleValue(*r, field);
  switch (n) {
    case 18: return p.attr18;
    case 19: return p.drop_lines;
    case 20: return p.drop_chars;
    case 21: return p.keep_start;
    case 22: return p.keep_end;
    case 24: return p.hj;
    case 25: return p.attr25;
    case 26: return p.left;
    case 27: return p.first;
    case 28: return p.right;
    case 29: return p.attr29;
    case 30: return p.space_before;
    case 31: return p.space_after;
    case 54: return p.tab_set;
    case 55: return p.para_style;
    case 58: return p.attr58;
    case 59: return p.attr59;
    default: return 0;
  }
}

bool PutCharAttr(CharAttrs& a, int n, int32_t v) {
  const auto i16 = static_cast<int16_t>(v);
  switch (n) {
    case 1: a.font = i16; return true;
    case 2: a.attr2 = i16; return true;
    case 3: a.size = v; return true;
    case 4:
    case 13:
      a.scale = v;
      // Both numbers write the same scale field and differ only in the direction bit: 4 clears it,
      // 13 sets it. Writing 4 therefore always turns a vertical scale horizontal.
      a.flags_a = WithBits(a.flags_a, 0, 1, n == 13 ? 1 : 0);
      return true;
    case 5: a.colour = i16; return true;
    case 6: a.flags_a = WithBits(a.flags_a, 2, 3, v); return true;
    case 7: a.shade = v; return true;
    case 8: a.attr8 = v; return true;
    case 9: a.attr9 = v; return true;
    case 10: a.shift = v; return true;
    case 20: a.char_style = v; return true;
    case 25: a.attr25 = v; return true;
    case 28: a.flags_b = WithBits(a.flags_b, 0, 2, v); return true;
    default: return false;
  }
}

bool CharAttrAccepts(int n, int32_t v) {
  switch (n) {
    case 3: return v >= kMinPointSize && v <= kMaxPointSize;
    case 4: case 13: return v >= kMinScale && v <= kMaxScale;
    case 7: return InUnit(v);
    default: return n == 13 || CharAttrInfo(n).has_value();
  }
}

// The check comes first and short-circuits, so a refused value never reaches the struct.
bool SetCharAttr(CharAttrs& a, int n, int32_t v) { return CharAttrAccepts(n, v) && PutCharAttr(a, n, v); }

// Narrow fields are cast, not checked. The mixed answers survive this: 255 fits a byte, and -1 and
// -2 fit 16 bits.
bool PutParaAttr(ParaAttrs& p, int n, int32_t v) {
  if (auto f = ParaFlag(n)) {
    p.flags = WithBits(p.flags, f->shift, f->count, v);
    return true;
  }
  const auto u8 = static_cast<uint8_t>(v);
  const auto i16 = static_cast<int16_t>(v);
  int field = 0;
  if (RuleAttrs* r = RuleOf(p, n, &field)) {
    switch (field) {
      case 0: r->width = v; return true;
      case 1: r->style = i16; return true;
      case 2: r->colour = i16; return true;
      case 3: r->shade = v; return true;
      case 4: r->from_left = v; return true;
      case 5: r->from_right = v; return true;
      default: r->offset = v; return true;
    }
  }
  switch (n) {
    case 18: p.attr18 = u8; return true;
    case 19: p.drop_lines = u8; return true;
    case 20: p.drop_chars = u8; return true;
    case 21: p.keep_start = u8; return true;
    case 22: p.keep_end = u8; return true;
    case 24: p.hj = i16; return true;
    case 25: p.attr25 = u8; return true;
    case 26: p.left = v; return true;
    case 27: p.first = v; return true;
    case 28: p.right = v; return true;
    case 29: p.attr29 = v; return true;
    case 30: p.space_before = v; return true;
    case 31: p.space_after = v; return true;
    case 54: p.tab_set = i16; return true;
    case 55: p.para_style = v; return true;
    case 58: p.attr58 = v; return true;
    case 59: p.attr59 = v; return true;
    default: return false;
  }
}

bool ParaAttrAccepts(int n, int32_t v) {
  const std::optional<AttrInfo> info = ParaAttrInfo(n);
  if (!info) return false;
  // The limit follows the field's width: attribute 8, with two bits, takes 0 to 3, and attribute 1
  // takes 0 or 1. Without it WithBits would silently cut the value.
  if (ParaFlag(n)) return v >= 0 && v < (1 << ParaFlag(n)->count);
  switch (n) {
    case 18: case 19: case 20: case 21: case 22: case 25: return v >= 0 && v <= 255;
    // The first-line indent, 27, is not in this list and may be negative.
    case 26: case 28: case 30: case 31: return v >= 0;
    case 35: case 42: return InUnit(v);
    case 54: return v >= kNoTabSet && v <= INT16_MAX;
    default: return true;
  }
}

bool SetParaAttr(ParaAttrs& p, int n, int32_t v) { return ParaAttrAccepts(n, v) && PutParaAttr(p, n, v); }

void StoreCharBlock(const CharAttrs& a, uint8_t* b) {
  // The fields end at byte 42, so this clears the remaining 70 bytes of the block, which would
  // otherwise keep the buffer's old contents.
  std::memset(b, 0, kCharBlockSize);
  Put<int16_t>(b, 0, a.font);
  Put<int16_t>(b, 2, a.attr2);
  Put<Fixed>(b, 4, a.size);
  Put<Fixed>(b, 8, a.scale);
  Put<int16_t>(b, 12, a.colour);
  Put<uint16_t>(b, 14, a.flags_a);
  Put<Fixed>(b, 16, a.shade);
  Put<int32_t>(b, 20, a.attr8);
  Put<int32_t>(b, 24, a.attr9);
  Put<Fixed>(b, 28, a.shift);
  Put<int32_t>(b, 32, a.char_style);
  Put<int32_t>(b, 36, a.attr25);
  Put<uint16_t>(b, 40, a.flags_b);
}

// Starts from base because the block has no place for hidden, which thus keeps its value from
// there.
CharAttrs LoadCharBlock(const uint8_t* b, const CharAttrs& base) {
  CharAttrs a = base;
  a.font = Get<int16_t>(b, 0);
  a.attr2 = Get<int16_t>(b, 2);
  // The mixed answer for size, scale and shade is the lowest 32-bit number, which fails these
  // range tests, so a block read from mixed text leaves the base values in place.
  if (const Fixed size = Get<Fixed>(b, 4); size >= kMinPointSize && size <= kMaxPointSize) a.size = size;
  if (const Fixed scale = Get<Fixed>(b, 8); scale >= kMinScale && scale <= kMaxScale) a.scale = scale;
  a.colour = Get<int16_t>(b, 12);
  a.flags_a = Get<uint16_t>(b, 14);
  if (const Fixed shade = Get<Fixed>(b, 16); InUnit(shade)) a.shade = shade;
  a.attr8 = Get<int32_t>(b, 20);
  a.attr9 = Get<int32_t>(b, 24);
  a.shift = Get<Fixed>(b, 28);
  a.char_style = Get<int32_t>(b, 32);
  a.attr25 = Get<int32_t>(b, 36);
  a.flags_b = Get<uint16_t>(b, 40);
  return a;
}

namespace {

// A rule takes 24 bytes, which is why the two sit at 36 and 60 and the next field at 84.
void StoreRule(uint8_t* b, int at, const RuleAttrs& r) {
  Put<Fixed>(b, at, r.width);
  Put<int16_t>(b, at + 4, r.style);
  Put<int16_t>(b, at + 6, r.colour);
  Put<Fixed>(b, at + 8, r.shade);
  Put<Fixed>(b, at + 12, r.from_left);
  Put<Fixed>(b, at + 16, r.from_right);
  Put<Fixed>(b, at + 20, r.offset);
}

// The rule r arrives as a copy holding the base values, so a shade outside 0 to one stays as it
// was.
RuleAttrs LoadRule(const uint8_t* b, int at, RuleAttrs r) {
  r.width = Get<Fixed>(b, at);
  r.style = Get<int16_t>(b, at + 4);
  r.colour = Get<int16_t>(b, at + 6);
  if (const Fixed shade = Get<Fixed>(b, at + 8); InUnit(shade)) r.shade = shade;
  r.from_left = Get<Fixed>(b, at + 12);
  r.from_right = Get<Fixed>(b, at + 16);
  r.offset = Get<Fixed>(b, at + 20);
  return r;
}

}  // namespace

// The fields fill all 96 bytes without a gap, the last one at 92, so a new field needs a larger
// kParaRecordSize.
void StoreParaRecord(const ParaAttrs& p, uint8_t* b) {
  std::memset(b, 0, kParaRecordSize);
  Put<uint16_t>(b, 0, p.flags);
  b[2] = p.attr18;
  b[3] = p.drop_lines;
  b[4] = p.drop_chars;
  b[5] = p.keep_start;
  b[6] = p.keep_end;
  b[7] = p.attr25;
  Put<int16_t>(b, 8, p.hj);
  Put<int16_t>(b, 10, p.tab_set);
  Put<Fixed>(b, 12, p.left);
  Put<Fixed>(b, 16, p.first);
  Put<Fixed>(b, 20, p.right);
  Put<int32_t>(b, 24, p.attr29);
  Put<Fixed>(b, 28, p.space_before);
  Put<Fixed>(b, 32, p.space_after);
  StoreRule(b, 36, p.above);
  StoreRule(b, 60, p.below);
  Put<int32_t>(b, 84, p.para_style);
  Put<int32_t>(b, 88, p.attr58);
  Put<int32_t>(b, 92, p.attr59);
}

ParaAttrs LoadParaRecord(const uint8_t* b, const ParaAttrs& base) {
  ParaAttrs p = base;
  p.flags = Get<uint16_t>(b, 0);
  p.attr18 = b[2];
  p.drop_lines = b[3];
  p.drop_chars = b[4];
  p.keep_start = b[5];
  p.keep_end = b[6];
  p.attr25 = b[7];
  p.hj = Get<int16_t>(b, 8);
  // A mixed tab set is stored as -2 and comes out here as kNoTabSet, not as the base's set.
  p.tab_set = std::max<int16_t>(Get<int16_t>(b, 10), kNoTabSet);
  // A negative value, including the mixed answer, keeps the base's. The second argument is read
  // before the assignment, when p still holds the base value.
  auto non_negative = [&](int at, Fixed keep) { return Get<Fixed>(b, at) >= 0 ? Get<Fixed>(b, at) : keep; };
  p.left = non_negative(12, p.left);
  p.first = Get<Fixed>(b, 16);
  p.right = non_negative(20, p.right);
  p.attr29 = Get<int32_t>(b, 24);
  p.space_before = non_negative(28, p.space_before);
  p.space_after = non_negative(32, p.space_after);
  p.above = LoadRule(b, 36, p.above);
  p.below = LoadRule(b, 60, p.below);
  p.para_style = Get<int32_t>(b, 84);
  p.attr58 = Get<int32_t>(b, 88);
  p.attr59 = Get<int32_t>(b, 92);
  return p;
}

}  // namespace host::model
