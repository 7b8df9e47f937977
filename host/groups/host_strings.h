// Host string objects (QXStringRef) and the conversions the string calls make.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/xtypes.h"

struct QXString {
  std::u16string text;
};

namespace host {

// A new host string, counted as a live object until released.
QXStringRef MakeHostString(std::u16string text);
void ReleaseHostString(QXStringRef s);

std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);
// Mac OS Roman bytes to UTF-16 and back; characters without a Mac OS Roman byte give no result.
std::u16string MacRomanToUtf16(std::string_view bytes);
bool Utf16ToMacRoman(std::u16string_view s, std::string* out);
// The text of a length-prefixed string: Mac OS Roman when every character has a byte, else UTF-8; at most `limit`
// bytes, cut at a whole character.
std::string PascalBytes(std::u16string_view s, std::size_t limit = 255);

}  // namespace host

// A mutable host string (mutable-string group): a host string the XTension may hand to calls that change it.
struct QXMutableString : QXString {};

namespace host {

// String arrays that host records name by id, counted as live "handle"s until released.
uint32_t NewStringArray(std::vector<std::u16string> strings);
bool ReleaseStringArray(uint32_t id);
const std::vector<std::u16string>* FindStringArray(uint32_t id);

}  // namespace host
