// The Font Manager's font families: one fixed table, walked in its order, with each family's id, name and text
// encoding. The table holds the families a test needs: a ".LastResort" and a "%Private" family, and one whose
// encoding base is not Mac OS Roman.
#pragma once

#include "platform/Api.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::carbon {

using OSStatus = int32_t;
using FMFontFamily = int16_t;
using TextEncoding = uint32_t;
using TextEncodingBase = uint32_t;

inline constexpr OSStatus kFMIterationCompleted = -980;
inline constexpr OSStatus kFMInvalidFontFamilyErr = -981;
inline constexpr TextEncodingBase kTextEncodingMacRoman = 0;
inline constexpr TextEncodingBase kTextEncodingMacJapanese = 1;

struct FontFamily {
  FMFontFamily id;
  std::string name;  // Mac OS Roman
  TextEncoding encoding;
};
PLATFORM_API const std::vector<FontFamily>& FontFamilies();
// The family of that id or name, or null.
PLATFORM_API const FontFamily* FindFontFamily(FMFontFamily id);
PLATFORM_API const FontFamily* FindFontFamily(const std::string& name);

struct FMFontFamilyIterator {
  std::size_t next = 0;
};
struct FMFontFamilyInstanceIterator {
  FMFontFamily family = 0;
};

PLATFORM_API OSStatus FMCreateFontFamilyIterator(const void* filter, void* refCon, uint32_t options,
                                                 FMFontFamilyIterator* it);
// The next family, or kFMIterationCompleted.
PLATFORM_API OSStatus FMGetNextFontFamily(FMFontFamilyIterator* it, FMFontFamily* family);
PLATFORM_API OSStatus FMDisposeFontFamilyIterator(FMFontFamilyIterator* it);
PLATFORM_API OSStatus FMCreateFontFamilyInstanceIterator(FMFontFamily family, FMFontFamilyInstanceIterator* it);
PLATFORM_API OSStatus FMResetFontFamilyInstanceIterator(FMFontFamily family, FMFontFamilyInstanceIterator* it);
PLATFORM_API OSStatus FMDisposeFontFamilyInstanceIterator(FMFontFamilyInstanceIterator* it);
// The family's name as a length-prefixed string (name holds 256 bytes).
PLATFORM_API OSStatus FMGetFontFamilyName(FMFontFamily family, unsigned char* name);
PLATFORM_API OSStatus FMGetFontFamilyTextEncoding(FMFontFamily family, TextEncoding* encoding);
PLATFORM_API TextEncodingBase GetTextEncodingBase(TextEncoding encoding);
// The family's name, empty for an unknown id.
PLATFORM_API void GetFontName(int16_t family, unsigned char* name);

}  // namespace platform::carbon
