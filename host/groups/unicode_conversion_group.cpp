// The Unicode conversion component group: converters from UTF-16 into Mac OS Roman, counted while they live.
#include <unicode/ucnv.h>

#include <memory>
#include <string>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "sdk/calls/unicode_conversion.h"
#include "sdk/func_groups.h"

// Wraps an ICU converter behind a handle that the caller creates, uses for any number of
// conversions and then disposes of. Convert starts each time from a reset converter, so one call's
// state does not reach the next, and it reports through the length it was given. Creation and
// disposal keep the host's "converter" count in step.
struct XUConverterRec {
  UConverter* converter = nullptr;
};

namespace host {

namespace {

constexpr XTResult kParamErr = -50, kMemFullErr = -108, kUnmappable = -1;

XTResult CreateConverter(int32_t from, int32_t into, int32_t a, int32_t b, int32_t c, int32_t d, XUConverter* out) {
  if (out == nullptr) return kParamErr;
  *out = nullptr;
  // Just this one combination of arguments is accepted; *out is already null when another is
  // refused.
  if (from != 1 || into != 1 || a != 0 || b != 1 || c != 0 || d != 0) return kParamErr;
  UErrorCode err = U_ZERO_ERROR;
  UConverter* conv = ucnv_open("macintosh", &err);
  if (U_FAILURE(err)) return kMemFullErr;
  // A character the encoding lacks fails the conversion instead of turning into a substitute.
  ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  *out = new XUConverterRec{conv};
  HostApp::Current()->countObject("converter", 1);
  return 0;
}

// *length is the room on entry and the bytes written, with the closing zero, on success: "abc"
// needs room for 4 and returns 4. On a failed conversion it is 0 and `out` an empty string.
XTResult Convert(XUConverter conv, int32_t count, const char16_t* units, int32_t* length, char* out) {
  if (conv == nullptr || units == nullptr || length == nullptr || out == nullptr || count < 0 || *length <= 0) {
    return kParamErr;
  }
  const int32_t room = *length;
  *length = 0;
  UErrorCode err = U_ZERO_ERROR;
  ucnv_reset(conv->converter);
  const int32_t n = ucnv_fromUChars(conv->converter, out, room, reinterpret_cast<const UChar*>(units), count, &err);
  // Tested before U_FAILURE because an overflow is itself a failure and would otherwise be
  // reported as unmappable. A result that exactly fills the room is refused too, having no place
  // for its zero.
  if (err == U_BUFFER_OVERFLOW_ERROR || err == U_STRING_NOT_TERMINATED_WARNING || n >= room) {
    out[0] = '\0';
    return kMemFullErr;
  }
  if (U_FAILURE(err)) {
    out[0] = '\0';
    return kUnmappable;
  }
  out[n] = '\0';
  *length = n + 1;
  return 0;
}

XTResult DisposeConverter(XUConverter conv) {
  if (conv == nullptr) return kParamErr;
  ucnv_close(conv->converter);
  delete conv;
  HostApp::Current()->countObject("converter", -1);
  return 0;
}

}  // namespace

void RegisterUnicodeConversionCalls(GroupRegistry& groups) {
  groups.implementIn<xunicodeconv::CreateConverter>(compgroup::kUnicodeConv, &CreateConverter);
  groups.implementIn<xunicodeconv::Convert>(compgroup::kUnicodeConv, &Convert);
  groups.implementIn<xunicodeconv::DisposeConverter>(compgroup::kUnicodeConv, &DisposeConverter);
}

}  // namespace host
