// The string accessor component group and the length-prefixed string calls of xtnumstr.
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_strings.h"
#include "platform/PascalStrings.h"
#include "sdk/calls/strings.h"

namespace host {

// Makes, converts, compares and releases the host's strings, whose text is held as UTF-16.
// Incoming bytes are converted through ICU, as UTF-8 or Mac Roman, before an object is allocated
// and counted here. ReleaseHostString takes back both the object and its count, so the two must be
// used in pairs. PascalBytes goes the other way, to Mac Roman first and to UTF-8 if that fails.
QXStringRef MakeHostString(std::u16string text) {
  if (HostApp* app = HostApp::Current()) app->countObject("string", +1);
  return new QXString{std::move(text)};
}

void ReleaseHostString(QXStringRef s) {
  if (s == nullptr) return;
  if (HostApp* app = HostApp::Current()) app->countObject("string", -1);
  delete s;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  // ICU puts U+FFFD in place of malformed UTF-8, so bad input still yields text.
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
  return std::u16string(u.getBuffer(), u.getBuffer() + u.length());
}

std::string Utf16ToUtf8(std::u16string_view s) {
  icu::UnicodeString u(s.data(), static_cast<int32_t>(s.size()));
  std::string out;
  u.toUTF8String(out);
  return out;
}

namespace {

// With no current HostApp there is no profile to ask, and no call counts as failing.
bool Fails(const char* call) {
  HostApp* app = HostApp::Current();
  return app != nullptr && app->profile().fails(call);
}

XTResult FromUnicode(const char16_t* chars, int32_t count, int32_t, QXStringRef* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  // count is in UTF-16 units. A count of 0 is accepted and makes an empty string object, not a
  // null.
  if (chars == nullptr || count < 0 || Fails("accessor 0")) return -50;
  *out = MakeHostString(std::u16string(chars, chars + count));
  return 0;
}

XTResult Release(QXStringRef s) {
  ReleaseHostString(s);
  return 0;
}

int32_t Compare(QXStringRef a, QXStringRef b) {
  // Two nulls are equal; a null on just one side gives 1, whichever side it is.
  if (a == nullptr || b == nullptr) return a == b ? 0 : 1;
  // Orders by UTF-16 code units, not by the rules of a language.
  return a->text.compare(b->text);
}

int32_t CopyUnicode(QXStringRef s, char16_t* buffer, int32_t capacity) {
  if (s == nullptr || buffer == nullptr || capacity <= 0) return 0;
  // No terminator is written, so the caller must use the returned count: 10 units into a capacity
  // of 4 copies 4 and returns 4.
  const int32_t n = std::min<int32_t>(capacity, static_cast<int32_t>(s->text.size()));
  std::copy_n(s->text.data(), n, buffer);
  return n;
}

int32_t Length(QXStringRef s) { return s == nullptr ? 0 : static_cast<int32_t>(s->text.size()); }

XTResult TestEmpty(QXStringRef s, uint8_t* flag) {
  if (flag == nullptr) return -50;
  *flag = (s == nullptr || s->text.empty()) ? 1 : 0;
  return 0;
}

XTResult FromStr255(const unsigned char* address, int32_t, int32_t length, QXStringRef* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  // address points at the first character, not at a length byte; the length comes separately and
  // keeps to the 255 limit of a length-prefixed string.
  if (address == nullptr || length < 0 || length > 255 || Fails("accessor 19")) return -50;
  *out = MakeHostString(MacRomanToUtf16(std::string_view(reinterpret_cast<const char*>(address), length)));
  return 0;
}

XTResult FromCString(const char* text, int32_t length, QXStringRef* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  // length counts bytes, not characters: a two-byte UTF-8 letter becomes one UTF-16 unit.
  if (text == nullptr || length < 0 || Fails("accessor 20")) return -50;
  *out = MakeHostString(Utf8ToUtf16(std::string_view(text, length)));
  return 0;
}

int32_t CompareStr255(const unsigned char* a, const unsigned char* b) { return platform::PascalStrings::compare(a, b); }

void CopyStr255(const unsigned char* source, unsigned char* dest) {
  if (source == nullptr || dest == nullptr) return;
  // The extra 1 takes the length byte along: for a 3-character string 4 bytes move. dest needs
  // room for up to 256.
  std::memmove(dest, source, source[0] + 1u);
}

}  // namespace

std::u16string MacRomanToUtf16(std::string_view bytes) {
  UConverter* conv = platform::MacRomanConverter();
  // ASCII text reads the same either way, so it survives a missing converter.
  if (conv == nullptr) return Utf8ToUtf16(bytes);
  UErrorCode err = U_ZERO_ERROR;
  icu::UnicodeString u(bytes.data(), static_cast<int32_t>(bytes.size()), conv, err);
  return std::u16string(u.getBuffer(), u.getBuffer() + u.length());
}

bool Utf16ToMacRoman(std::u16string_view s, std::string* out) {
  UConverter* conv = platform::MacRomanConverter();
  if (conv == nullptr || out == nullptr) return false;
  UErrorCode err = U_ZERO_ERROR;
  ucnv_reset(conv);
  // Mac Roman uses one byte per character, so this leaves slack: 10 units get 24 bytes. The buffer
  // is cut to the real length below.
  std::string buf(s.size() * 2 + 4, '\0');
  const int32_t n = ucnv_fromUChars(conv, buf.data(), static_cast<int32_t>(buf.size()), s.data(),
                                    static_cast<int32_t>(s.size()), &err);
  // On failure out keeps what it held.
  if (U_FAILURE(err)) return false;
  buf.resize(n);
  *out = std::move(buf);
  return true;
}

std::string PascalBytes(std::u16string_view s, std::size_t limit) {
  std::string roman;
  if (Utf16ToMacRoman(s, &roman)) {
    // One byte is one character here, so the cut cannot split one.
    if (roman.size() > limit) roman.resize(limit);
    return roman;
  }
  std::string utf8 = Utf16ToUtf8(s);
  if (utf8.size() <= limit) return utf8;
  // With limit 4 and three ASCII letters followed by a two-byte letter, byte 4 is a continuation
  // byte, so cut moves to 3 and only the three letters remain.
  std::size_t cut = limit;
  // Back to the first byte of the character the limit falls in.
  while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
  utf8.resize(cut);
  return utf8;
}

void RegisterStringCalls(GroupRegistry& groups) {
  groups.implementIn<qxstring::FromUnicode>(compgroup::kAccessorString, &FromUnicode);
  groups.implementIn<qxstring::Release>(compgroup::kAccessorString, &Release);
  groups.implementIn<qxstring::Compare>(compgroup::kAccessorString, &Compare);
  groups.implementIn<qxstring::CopyUnicode>(compgroup::kAccessorString, &CopyUnicode);
  groups.implementIn<qxstring::Length>(compgroup::kAccessorString, &Length);
  groups.implementIn<qxstring::TestEmpty>(compgroup::kAccessorString, &TestEmpty);
  groups.implementIn<qxstring::FromStr255>(compgroup::kAccessorString, &FromStr255);
  groups.implementIn<qxstring::FromCString>(compgroup::kAccessorString, &FromCString);
  groups.implement<xtnumstr::CompareStr255>(&CompareStr255);
  groups.implement<xtnumstr::CopyStr255>(&CopyStr255);
}

}  // namespace host
