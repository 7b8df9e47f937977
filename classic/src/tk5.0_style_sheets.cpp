#include "classic/src/tk5.0_style_sheets.h"

#include <cstring>

#include "classic/src/tk5.0_globals.h"
#include "sdk/byte_record.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/story_text.h"
#include "sdk/glue/LegacyTextWrappers.h"
#include "sdk/glue/xtglue.h"

namespace {

constexpr int32_t kMixed32 = static_cast<int32_t>(0x80000000u);

// The text and selection of G_DOCSTATUS's box.
struct Selection {
  XTTextHandle text = nullptr;
  int32_t start = 0;
  int32_t end = 0;
};

Selection CurrentSelection() {
  Selection s;
  const boxid box = G_DOCSTATUS.box;
  XTCall<xtbox::PrepareBox>(box);
  int32_t length = 0;
  XTCall<xtgetsettext::GetSelection>(box, &s.text, &s.start, &s.end, &length);
  return s;
}

XTAssetSet ProjectAssets() {
  int32_t project = 0;
  XTCall<xtproject::GetCurProjectID>(&project);
  return XTCall<xtxas::GetProjectAssetSet>(project);
}

// How one attribute is read from the host and found in a style record: its width as the host writes it, its
// place in the record (byte offset, and for flag fields the bits), and the value the host answers where it varies.
struct AttrField {
  int16_t number;
  int width;  // 8, 16 or 32
  int offset;
  int shift = 0;
  int bits = 0;  // 0: the whole value
  int32_t mixed = kMixed32;
};

int32_t Widened(const uint8_t* p, int width) {
  if (width == 8) return p[0];
  if (width == 16) return byterec::Load<int16_t>(p, 0);
  return byterec::Load<int32_t>(p, 0);
}

int32_t RecordValue(const uint8_t* record, const AttrField& f) {
  if (f.bits == 0) return Widened(record + f.offset, f.width);
  const uint16_t word = byterec::Load<uint16_t>(record, static_cast<std::size_t>(f.offset));
  return (word >> f.shift) & ((1 << f.bits) - 1);
}

int32_t ReadChar(const Selection& s, const AttrField& f) {
  uint8_t value[4] = {};
  XTCall<xtgetsettext::GetCharAttribute>(s.text, s.start, s.end, f.number, static_cast<void*>(value), 0, 0);
  return Widened(value, f.width);
}

int32_t ReadPara(const Selection& s, const AttrField& f) {
  uint8_t value[4] = {};
  XTCall<xtgetsettext::GetParaAttribute>(s.text, s.start, s.end, f.number, nullptr, static_cast<void*>(value));
  return Widened(value, f.width);
}

// The character attributes in the order they are compared, with their places in the 112-byte block.
constexpr AttrField kCharFields[] = {
    {1, 16, 0, 0, 0, -1},   {2, 16, 2, 0, 0, -1},   {6, 16, 14, 2, 3, -1},  {28, 16, 40, 0, 2, -1},
    {3, 32, 4},             {4, 32, 8},             {8, 32, 20},            {9, 32, 24},
    {7, 32, 16},            {25, 32, 36},           {10, 32, 28},           {5, 16, 12, 0, 0, -2},
};

// The paragraph attributes in the order they are compared, with their places in the paragraph-format record.
constexpr AttrField kParaFields[] = {
    {1, 16, 0, 0, 1, -1},   {2, 16, 0, 1, 1, -1},   {3, 16, 0, 2, 1, -1},   {4, 16, 0, 3, 1, -1},
    {5, 16, 0, 4, 1, -1},   {6, 16, 0, 5, 1, -1},   {7, 16, 0, 6, 1, -1},   {8, 16, 0, 7, 2, -1},
    {9, 16, 0, 9, 2, -1},   {10, 16, 0, 11, 1, -1}, {11, 16, 0, 12, 1, -1}, {18, 8, 2, 0, 0, 255},
    {19, 8, 3, 0, 0, 255},  {20, 8, 4, 0, 0, 255},  {21, 8, 5, 0, 0, 255},  {22, 8, 6, 0, 0, 255},
    {24, 16, 8, 0, 0, 255}, {25, 8, 7, 0, 0, 255},  {33, 16, 40, 0, 0, 255}, {40, 16, 64, 0, 0, 255},
    {26, 32, 12},           {27, 32, 16},           {28, 32, 20},           {29, 32, 24},
    {30, 32, 28},           {31, 32, 32},           {32, 32, 36},           {39, 32, 60},
    {35, 32, 44},           {42, 32, 68},           {36, 32, 48},           {43, 32, 72},
    {37, 32, 52},           {44, 32, 76},           {38, 32, 56},           {45, 32, 80},
    {58, 32, 88},           {59, 32, 92},           {34, 16, 42, 0, 0, -2}, {41, 16, 66, 0, 0, -2},
    {54, 16, 10, 0, 0, 0},
};

bool CharsDifferFrom(const Selection& s, const uint8_t* block) {
  for (const AttrField& f : kCharFields) {
    const int32_t v = ReadChar(s, f);
    if (v == f.mixed || v != RecordValue(block, f)) return true;
  }
  return false;
}

// The selection's first character, or the caret.
void FirstCharacter(Selection* s) {
  if (s->end > s->start) s->end = s->start + 1;
}

}  // namespace

void GetSelectionParaStyle(int32_t* id) {
  if (id == nullptr) return;
  const Selection s = CurrentSelection();
  *id = ReadPara(s, {textattr::kParaStyle, 32, 0});
}

void GetSelectionCharStyle(int32_t* id) {
  if (id == nullptr) return;
  const Selection s = CurrentSelection();
  *id = ReadChar(s, {textattr::kCharStyle, 32, 0});
}

void MyGetParaStyleByIndex(int32_t index, xtparastylerec* out) {
  if (out == nullptr) return;
  std::memset(out, 0, sizeof *out);
  XTAssetSet set = ProjectAssets();
  int32_t id = -1;
  XTCall<xtxas::GetAssetId>(set, assetkind::kParaStyles, index, &id);
  if (id == -1) return;
  XTCall<xtxas::GetParaStyleRecord>(set, id, out);
}

void MyGetCharStyleByIndex(int32_t index, xtcharstylerec* out) {
  if (out == nullptr) return;
  std::memset(out, 0, sizeof *out);
  XTAssetSet set = ProjectAssets();
  int32_t id = -1;
  XTCall<xtxas::GetAssetId>(set, assetkind::kCharStyles, index, &id);
  if (id == -1) return;
  XTCall<xtxas::GetCharStyleRecord>(set, id, out);
}

bool SelectionHasCharacterLocalFormatting() {
  xtcharstylerec style{};
  XTCall<xtxas::GetCharStyleRecord>(ProjectAssets(), static_cast<int32_t>(G_CURSTATE.charStyle), &style);
  return CharsDifferFrom(CurrentSelection(), style.attribs);
}

bool SelectionHasParagraphLocalFormatting() {
  xtparastylerec style{};
  XTCall<xtxas::GetParaStyleRecord>(ProjectAssets(), static_cast<int32_t>(G_CURSTATE.paraStyle), &style);
  XTCall<xtmemory::DisposeHandle>(style.tabs);
  const Selection s = CurrentSelection();
  for (const AttrField& f : kParaFields) {
    const int32_t v = ReadPara(s, f);
    if ((f.mixed != 0 && v == f.mixed) || v != RecordValue(style.format.bytes, f)) return true;
  }
  if (style.charStyle != kOwnCharAttribs) return SelectionHasCharacterLocalFormatting();
  return CharsDifferFrom(s, style.attribs);
}

void RedefineCharacterStyle(int32_t id) {
  XTAssetSet set = ProjectAssets();
  xtcharstylerec style{};
  XTCall<xtxas::GetCharStyleRecord>(set, id, &style);
  Selection s = CurrentSelection();
  FirstCharacter(&s);
  XTCall<xtgetsettext::GetCharAttribute>(s.text, s.start, s.end, textattr::kAll, static_cast<void*>(style.attribs),
                                         0, 0);
  XTCall<xtxas::SetCharStyleRecord>(set, id, &style);
  redrawpage(G_DOCSTATUS.page);
}

void RedefineParagraphStyle() {
  XTAssetSet set = ProjectAssets();
  const int32_t id = static_cast<int32_t>(G_CURSTATE.paraStyle);
  xtparastylerec style{};
  XTCall<xtxas::GetParaStyleRecord>(set, id, &style);
  Selection s = CurrentSelection();
  FirstCharacter(&s);
  xtparaformat format{};
  xtparaformat spare{};
  XTCall<xtgetsettext::GetParaAttribute>(s.text, s.start, s.end, int16_t{0}, static_cast<void*>(&format),
                                         static_cast<void*>(&spare));
  const int16_t tabIndex = byterec::Load<int16_t>(format.bytes, paraformat::kTabSet);
  if (tabIndex >= 0) {
    XTTabSets sets = nullptr;
    XTCall<xtgetsettext::GetStoryTabSets>(s.text, &sets);
    xttabsetrec tabs{};
    XTCall<xtgetsettext::GetTabSet>(sets, tabIndex, &tabs);
    XTHandle copy = tabs.tabs;
    if (copy != nullptr && HandToHand(&copy) != 0) copy = nullptr;
    XTCall<xtmemory::DisposeHandle>(style.tabs);  // the record's old stops go with the new ones in
    style.tabs = copy;
    style.tabCount = copy != nullptr ? tabs.count : int16_t{0};
    XTCall<xtmemory::DisposeHandle>(tabs.tabs);
  } else if (style.tabs != nullptr || style.tabCount != 0) {
    style.tabCount = 0;
    XTCall<xtmemory::DisposeHandle>(style.tabs);
    style.tabs = nullptr;
  }
  if (style.charStyle != kOwnCharAttribs) {
    RedefineCharacterStyle(style.charStyle);
  } else {
    XTCall<xtgetsettext::GetCharAttribute>(s.text, s.start, s.end, textattr::kAll,
                                           static_cast<void*>(style.attribs), 0, 0);
  }
  style.format = format;
  XTCall<xtxas::SetParaStyleRecord>(set, id, &style);
  XTCall<xtmemory::DisposeHandle>(style.tabs);
}
