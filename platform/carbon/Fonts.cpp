/*
 * Serves font family queries from one fixed in-memory table, so the results do not depend on the
 * fonts installed. An iterator is just a position in that table, and lookups by id or name scan it
 * from the start. The name and encoding calls find the family first, then copy from its entry,
 * with names going out as length-prefixed strings. Nothing is allocated for a caller, so disposing
 * of an iterator has nothing to free.
 */
#include "platform/carbon/Fonts.h"

#include <algorithm>
#include <cstring>

namespace platform::carbon {

namespace {

// The length must fit in one byte, so longer names are cut at 255 and `out` needs up to 256 bytes.
// "Times" is written as 5 followed by its five letters, with no NUL after them.
void PutName(const std::string& s, unsigned char* out) {
  const std::size_t n = std::min<std::size_t>(s.size(), 255);
  out[0] = static_cast<unsigned char>(n);
  std::memcpy(out + 1, s.data(), n);
}

}  // namespace

const std::vector<FontFamily>& FontFamilies() {
  // Static, so the pointers FindFontFamily returns into it stay valid. The order here is the order
  // of iteration, not of ids.
  static const std::vector<FontFamily> families{
      {22, "Courier", kTextEncodingMacRoman},      {21, "Helvetica", kTextEncodingMacRoman},
      {1000, ".LastResort", kTextEncodingMacRoman}, {1001, "Osaka", kTextEncodingMacJapanese},
      {16, "Palatino", kTextEncodingMacRoman},     {1002, "%Private", kTextEncodingMacRoman},
      {20, "Times", kTextEncodingMacRoman},
  };
  return families;
}

const FontFamily* FindFontFamily(FMFontFamily id) {
  const auto& f = FontFamilies();
  auto it = std::find_if(f.begin(), f.end(), [&](const FontFamily& x) { return x.id == id; });
  return it == f.end() ? nullptr : &*it;
}

const FontFamily* FindFontFamily(const std::string& name) {
  const auto& f = FontFamilies();
  auto it = std::find_if(f.begin(), f.end(), [&](const FontFamily& x) { return x.name == name; });
  return it == f.end() ? nullptr : &*it;
}

OSStatus FMCreateFontFamilyIterator(const void*, void*, uint32_t, FMFontFamilyIterator* it) {
  if (it == nullptr) return -50;
  it->next = 0;
  return 0;
}

OSStatus FMGetNextFontFamily(FMFontFamilyIterator* it, FMFontFamily* family) {
  if (it == nullptr || family == nullptr) return -50;
  // At the end neither `next` nor `*family` changes, so further calls keep giving the same answer.
  if (it->next >= FontFamilies().size()) return kFMIterationCompleted;
  *family = FontFamilies()[it->next++].id;
  return 0;
}

OSStatus FMDisposeFontFamilyIterator(FMFontFamilyIterator*) { return 0; }

OSStatus FMCreateFontFamilyInstanceIterator(FMFontFamily family, FMFontFamilyInstanceIterator* it) {
  if (it == nullptr || FindFontFamily(family) == nullptr) return kFMInvalidFontFamilyErr;
  it->family = family;
  return 0;
}

OSStatus FMResetFontFamilyInstanceIterator(FMFontFamily family, FMFontFamilyInstanceIterator* it) {
  return FMCreateFontFamilyInstanceIterator(family, it);
}

OSStatus FMDisposeFontFamilyInstanceIterator(FMFontFamilyInstanceIterator*) { return 0; }

OSStatus FMGetFontFamilyName(FMFontFamily family, unsigned char* name) {
  const FontFamily* f = FindFontFamily(family);
  if (f == nullptr || name == nullptr) return kFMInvalidFontFamilyErr;
  PutName(f->name, name);
  return 0;
}

OSStatus FMGetFontFamilyTextEncoding(FMFontFamily family, TextEncoding* encoding) {
  const FontFamily* f = FindFontFamily(family);
  if (f == nullptr || encoding == nullptr) return kFMInvalidFontFamilyErr;
  *encoding = f->encoding;
  return 0;
}

// The base is the low 16 bits: 0x00020001 gives 1, kTextEncodingMacJapanese.
TextEncodingBase GetTextEncodingBase(TextEncoding encoding) { return encoding & 0xFFFF; }

void GetFontName(int16_t family, unsigned char* name) {
  if (name == nullptr) return;
  const FontFamily* f = FindFontFamily(family);
  // An unknown id still writes a zero length byte, so the buffer is never left unset.
  PutName(f != nullptr ? f->name : std::string(), name);
}

}  // namespace platform::carbon
