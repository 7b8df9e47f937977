/*
 * Turns an owned host string into UTF-8 text, releasing it exactly once whether or not the
 * conversion worked.
 */
#include "modern/PlatformString.h"

#include "sdk/calls/platform_strings.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"

std::string TakePlatformString(QXStringRef s, const char* fallback) {
  if (s == nullptr) return fallback;
  std::string text;
  const bool ok = XTCall<qxstring::ToPlatformString>(s, &text) == 0;
  XTCall<qxstring::Release>(s);
  return ok ? text : std::string(fallback);
}
