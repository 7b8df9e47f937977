#include "classic/src/tk5.0_style_sheets.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "classic/src/tk5.0_globals.h"
#include "sdk/byte_record.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/story_text.h"
#include "sdk/glue/LegacyTextWrappers.h"
#include "sdk/glue/xtglue.h"
#if TALLISK_HOST_VERSION == 6
#include "sdk/calls/host6_calls.h"
#endif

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

#if TALLISK_HOST_VERSION != 6
bool CharsDifferFrom(const Selection& s, const uint8_t* block) {
  for (const AttrField& f : kCharFields) {
    const int32_t v = ReadChar(s, f);
    if (v == f.mixed || v != RecordValue(block, f)) return true;
  }
  return false;
}
#endif

// The record's tab stops become those of the story's tab set of the index; a negative index clears them.
void TakeTabSet(XTTextHandle text, int16_t tabIndex, xtparastylerec* style) {
  if (tabIndex >= 0) {
    XTTabSets sets = nullptr;
    XTCall<xtgetsettext::GetStoryTabSets>(text, &sets);
    xttabsetrec tabs{};
    XTCall<xtgetsettext::GetTabSet>(sets, tabIndex, &tabs);
    XTHandle copy = tabs.tabs;
    if (copy != nullptr && HandToHand(&copy) != 0) copy = nullptr;
    XTCall<xtmemory::DisposeHandle>(style->tabs);  // the record's old stops go with the new ones in
    style->tabs = copy;
    style->tabCount = copy != nullptr ? tabs.count : int16_t{0};
    XTCall<xtmemory::DisposeHandle>(tabs.tabs);
  } else if (style->tabs != nullptr || style->tabCount != 0) {
    style->tabCount = 0;
    XTCall<xtmemory::DisposeHandle>(style->tabs);
    style->tabs = nullptr;
  }
}

#if TALLISK_HOST_VERSION == 6
// Host 6 reads the selection's formatting from the story's style runs, each an attribute record and a length.

// A run's record holds the scale's direction beside its value (bit 0 of the flag word at 14): a record is
// compared and copied with it too, so that a vertical scale is not taken for the same horizontal one.
constexpr AttrField kScaleDirection[] = {{13, 16, 14, 0, 1, -1}};

void PutRecordValue(uint8_t* record, const AttrField& f, int32_t v) {
  if (f.bits != 0) {
    const auto mask = static_cast<uint16_t>(((1 << f.bits) - 1) << f.shift);
    const uint16_t word = byterec::Load<uint16_t>(record, static_cast<std::size_t>(f.offset));
    byterec::Store<uint16_t>(record, static_cast<std::size_t>(f.offset),
                             static_cast<uint16_t>((word & ~mask) | ((v << f.shift) & mask)));
  } else if (f.width == 8) {
    record[f.offset] = static_cast<uint8_t>(v);
  } else if (f.width == 16) {
    byterec::Store<int16_t>(record, static_cast<std::size_t>(f.offset), static_cast<int16_t>(v));
  } else {
    byterec::Store<int32_t>(record, static_cast<std::size_t>(f.offset), v);
  }
}

template <std::size_t N>
bool RecordsDiffer(const AttrField (&fields)[N], const uint8_t* a, const uint8_t* b) {
  for (const AttrField& f : fields) {
    if (RecordValue(a, f) != RecordValue(b, f)) return true;
  }
  return false;
}

// Copies every field of `from` that differs into `into`; true when one did.
template <std::size_t N>
bool CopyDifferingFields(const AttrField (&fields)[N], const uint8_t* from, uint8_t* into) {
  bool copied = false;
  for (const AttrField& f : fields) {
    const int32_t v = RecordValue(from, f);
    if (v == RecordValue(into, f)) continue;
    PutRecordValue(into, f, v);
    copied = true;
  }
  return copied;
}

// The record ids of the runs of the kind that cover the selection, each once; at a caret, of the run the caret
// reads (the character before it, the paragraph it is in). None when the host gives no runs.
std::vector<int32_t> CoveredRuns(const Selection& s, int16_t kind) {
  std::vector<int32_t> ids;
  int32_t count = 0;
  XTHandle runs = nullptr;
  if (XTCall<host6::xtgetsettext::GetTextRuns>(s.text, kind, &count, &runs) != 0 || runs == nullptr) return ids;
  count = std::clamp(count, int32_t{0}, XTCall<xtmemory::GetHandleSize>(runs) / 8);
  const uint8_t* data = XTCall<xtmemory::HandleData>(runs);
  int32_t from = s.start;
  int32_t to = s.end;
  if (to <= from) {
    if (kind == textrun::kCharacter && from > 0) --from;
    to = from + 1;
  }
  int32_t at = 0;
  int32_t last = -1;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t id = byterec::Load<int32_t>(data, static_cast<std::size_t>(i) * 8);
    const int32_t length = byterec::Load<int32_t>(data, static_cast<std::size_t>(i) * 8 + 4);
    if (length <= 0) continue;
    if (at < to && at + length > from && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    last = id;
    at += length;
  }
  if (ids.empty() && last >= 0) ids.push_back(last);  // a caret at the story's end
  XTCall<xtmemory::DisposeHandle>(runs);
  return ids;
}

bool CharRunRecord(const Selection& s, int32_t id, xtcharattribs* out) {
  return XTCall<host6::xtgetsettext::GetTextRunRecord>(s.text, textrun::kCharacter, id, static_cast<void*>(out)) == 0;
}

bool ParaRunRecord(const Selection& s, int32_t id, xtparaformat* out) {
  return XTCall<host6::xtgetsettext::GetTextRunRecord>(s.text, textrun::kParagraph, id, static_cast<void*>(out)) == 0;
}

// The covered runs' style sheet (the field at `offset` of their records), -2 when they differ; false with no runs.
bool RunsStyle(const Selection& s, int16_t kind, int offset, int32_t* id) {
  bool found = false;
  for (const int32_t run : CoveredRuns(s, kind)) {
    xtcharattribs chars{};
    xtparaformat para{};
    const bool read = kind == textrun::kCharacter ? CharRunRecord(s, run, &chars) : ParaRunRecord(s, run, &para);
    if (!read) continue;
    const int32_t style = byterec::Load<int32_t>(kind == textrun::kCharacter ? chars.bytes : para.bytes,
                                                 static_cast<std::size_t>(offset));
    if (found && style != *id) {
      *id = -2;
      return true;
    }
    *id = style;
    found = true;
  }
  return found;
}

bool CharRunsDifferFrom(const Selection& s, const uint8_t* block) {
  for (const int32_t run : CoveredRuns(s, textrun::kCharacter)) {
    xtcharattribs record{};
    if (!CharRunRecord(s, run, &record)) continue;
    if (RecordsDiffer(kCharFields, record.bytes, block) || RecordsDiffer(kScaleDirection, record.bytes, block)) {
      return true;
    }
  }
  return false;
}

bool CopyCharRuns(const Selection& s, uint8_t* block) {
  bool copied = false;
  for (const int32_t run : CoveredRuns(s, textrun::kCharacter)) {
    xtcharattribs record{};
    if (!CharRunRecord(s, run, &record)) continue;
    copied = CopyDifferingFields(kCharFields, record.bytes, block) || copied;
    copied = CopyDifferingFields(kScaleDirection, record.bytes, block) || copied;
  }
  return copied;
}
#endif

#if TALLISK_HOST_VERSION != 6
// The selection's first character, or the caret.
void FirstCharacter(Selection* s) {
  if (s->end > s->start) s->end = s->start + 1;
}
#endif

}  // namespace

void GetSelectionParaStyle(int32_t* id) {
  if (id == nullptr) return;
  const Selection s = CurrentSelection();
#if TALLISK_HOST_VERSION == 6
  if (RunsStyle(s, textrun::kParagraph, paraformat::kParaStyle, id)) return;
#endif
  *id = ReadPara(s, {textattr::kParaStyle, 32, 0});
}

void GetSelectionCharStyle(int32_t* id) {
  if (id == nullptr) return;
  const Selection s = CurrentSelection();
#if TALLISK_HOST_VERSION == 6
  if (RunsStyle(s, textrun::kCharacter, charblock::kCharStyle, id)) return;
#endif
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
#if TALLISK_HOST_VERSION == 6
  return CharRunsDifferFrom(CurrentSelection(), style.attribs);
#else
  return CharsDifferFrom(CurrentSelection(), style.attribs);
#endif
}

bool SelectionHasParagraphLocalFormatting() {
  xtparastylerec style{};
  XTCall<xtxas::GetParaStyleRecord>(ProjectAssets(), static_cast<int32_t>(G_CURSTATE.paraStyle), &style);
  XTCall<xtmemory::DisposeHandle>(style.tabs);
  const Selection s = CurrentSelection();
#if TALLISK_HOST_VERSION == 6
  for (const int32_t run : CoveredRuns(s, textrun::kParagraph)) {
    xtparaformat record{};
    if (ParaRunRecord(s, run, &record) && RecordsDiffer(kParaFields, record.bytes, style.format.bytes)) return true;
  }
  if (style.charStyle != kOwnCharAttribs) return SelectionHasCharacterLocalFormatting();
  return CharRunsDifferFrom(s, style.attribs);
#else
  for (const AttrField& f : kParaFields) {
    const int32_t v = ReadPara(s, f);
    if ((f.mixed != 0 && v == f.mixed) || v != RecordValue(style.format.bytes, f)) return true;
  }
  if (style.charStyle != kOwnCharAttribs) return SelectionHasCharacterLocalFormatting();
  return CharsDifferFrom(s, style.attribs);
#endif
}

void RedefineCharacterStyle(int32_t id) {
  XTAssetSet set = ProjectAssets();
  xtcharstylerec style{};
  XTCall<xtxas::GetCharStyleRecord>(set, id, &style);
#if TALLISK_HOST_VERSION == 6
  // Every field in which a covered run differs; nothing is stored (or redrawn) when none does.
  if (!CopyCharRuns(CurrentSelection(), style.attribs)) return;
  XTCall<xtxas::SetCharStyleRecord>(set, id, &style);
  redrawpage(G_DOCSTATUS.page);
#else
  Selection s = CurrentSelection();
  FirstCharacter(&s);
  XTCall<xtgetsettext::GetCharAttribute>(s.text, s.start, s.end, textattr::kAll, static_cast<void*>(style.attribs),
                                         0, 0);
  XTCall<xtxas::SetCharStyleRecord>(set, id, &style);
  redrawpage(G_DOCSTATUS.page);
#endif
}

void RedefineParagraphStyle() {
  XTAssetSet set = ProjectAssets();
  const int32_t id = static_cast<int32_t>(G_CURSTATE.paraStyle);
  xtparastylerec style{};
  XTCall<xtxas::GetParaStyleRecord>(set, id, &style);
#if TALLISK_HOST_VERSION == 6
  // Every field in which a covered run differs goes into the record, which is stored only when one did.
  const Selection runs = CurrentSelection();
  const int16_t oldTabs = byterec::Load<int16_t>(style.format.bytes, paraformat::kTabSet);
  bool changed = false;
  for (const int32_t run : CoveredRuns(runs, textrun::kParagraph)) {
    xtparaformat record{};
    if (ParaRunRecord(runs, run, &record)) {
      changed = CopyDifferingFields(kParaFields, record.bytes, style.format.bytes) || changed;
    }
  }
  const int16_t newTabs = byterec::Load<int16_t>(style.format.bytes, paraformat::kTabSet);
  if (newTabs != oldTabs) TakeTabSet(runs.text, newTabs, &style);
  if (style.charStyle != kOwnCharAttribs) {
    RedefineCharacterStyle(style.charStyle);
  } else {
    changed = CopyCharRuns(runs, style.attribs) || changed;
  }
  if (changed) XTCall<xtxas::SetParaStyleRecord>(set, id, &style);
  XTCall<xtmemory::DisposeHandle>(style.tabs);
#else
  Selection s = CurrentSelection();
  FirstCharacter(&s);
  xtparaformat format{};
  xtparaformat spare{};
  XTCall<xtgetsettext::GetParaAttribute>(s.text, s.start, s.end, int16_t{0}, static_cast<void*>(&format),
                                         static_cast<void*>(&spare));
  TakeTabSet(s.text, byterec::Load<int16_t>(format.bytes, paraformat::kTabSet), &style);
  if (style.charStyle != kOwnCharAttribs) {
    RedefineCharacterStyle(style.charStyle);
  } else {
    XTCall<xtgetsettext::GetCharAttribute>(s.text, s.start, s.end, textattr::kAll,
                                           static_cast<void*>(style.attribs), 0, 0);
  }
  style.format = format;
  XTCall<xtxas::SetParaStyleRecord>(set, id, &style);
  XTCall<xtmemory::DisposeHandle>(style.tabs);
#endif
}
