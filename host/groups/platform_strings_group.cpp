// The string accessor group's conversions between host strings and platform strings (UTF-8).
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_strings.h"
#include "sdk/calls/platform_strings.h"

namespace host {

namespace {

// Both refusals come before the assignment, so on failure the caller's string keeps its old text.
XTResult ToPlatformString(QXStringRef s, std::string* out) {
  if (s == nullptr || out == nullptr) return -50;
  // Only a running host can have this call set to fail; without one the conversion still works.
  if (HostApp* app = HostApp::Current(); app != nullptr && app->profile().fails("accessor 18")) return -50;
  *out = Utf16ToUtf8(s->text);
  return 0;
}

XTResult FromPlatformString(const std::string& text, QXStringRef* out) {
  // Past this check the out value is cleared first, so every later failure leaves a null string.
  if (out == nullptr) return -50;
  *out = nullptr;
  if (HostApp* app = HostApp::Current(); app != nullptr && app->profile().fails("accessor 17")) return -50;
  *out = MakeHostString(Utf8ToUtf16(text));
  // A null string from the conversion is reported as -108, the classic out-of-memory code.
  return *out != nullptr ? 0 : -108;
}

}  // namespace

void RegisterPlatformStringCalls(GroupRegistry& groups) {
  groups.implementIn<qxstring::FromPlatformString>(compgroup::kAccessorString, &FromPlatformString);
  groups.implementIn<qxstring::ToPlatformString>(compgroup::kAccessorString, &ToPlatformString);
}

}  // namespace host
