// The mutable-string and string-array component groups, and xtnumstr 841 (append a length-prefixed string).
#include <algorithm>
#include <cstring>
#include <map>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_strings.h"
#include "sdk/calls/string_objects.h"
#include "sdk/calls/strings.h"

namespace host {

namespace {

// Counted with the memory blocks: `live-objects` shows them among the handles.
constexpr const char* kStringArrayKind = "handle";

// The arrays stay in this map and callers hold only a number. The first array gets 1 and the next
// 2; releasing 1 does not make the following array reuse it.
struct Arrays {
  std::map<uint32_t, std::vector<std::u16string>> byId;
  uint32_t next = 1;
};

Arrays& arrays() {
  static Arrays a;
  return a;
}

// Without a current HostApp the count is skipped, while the caller still makes or deletes its
// object.
void Count(const char* kind, int delta) {
  if (HostApp* app = HostApp::Current()) app->countObject(kind, delta);
}

XTResult CopyMutable(QXStringRef source, QXMutableStringRef* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  if (source == nullptr) return -50;
  HostApp* app = HostApp::Current();
  // Tested before anything is allocated or counted, so a failing profile gets -108 and a null
  // result.
  if (app != nullptr && app->profile().fails("mutable 2")) return -108;
  auto* copy = new QXMutableString;
  copy->text = source->text;
  Count("string", +1);
  *out = copy;
  return 0;
}

XTResult ReleaseMutable(QXMutableStringRef s) {
  if (s == nullptr) return -50;
  Count("string", -1);
  delete s;
  return 0;
}

// Hands back the same object, not a copy: nothing is counted, and the result ends with
// ReleaseMutable.
QXStringRef MutableText(QXMutableStringRef s) { return s; }

XTResult ArrayCount(uint32_t id, int32_t* count) {
  if (count == nullptr) return -50;
  *count = 0;
  const auto* a = FindStringArray(id);
  if (a == nullptr) return -50;
  *count = static_cast<int32_t>(a->size());
  return 0;
}

// Makes a new counted string at each call, so reading index 0 twice gives two objects to release.
XTResult ArrayStringAt(uint32_t id, int32_t index, QXStringRef* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  const auto* a = FindStringArray(id);
  if (a == nullptr || index < 0 || static_cast<std::size_t>(index) >= a->size()) return -50;
  *out = MakeHostString((*a)[static_cast<std::size_t>(index)]);
  return 0;
}

void AppendStr255(unsigned char* dest, const unsigned char* source) {
  if (dest == nullptr || source == nullptr) return;
  // Byte 0 holds the length, so 255 characters is the limit. With 250 in dest and 10 in source,
  // room is 5 and only the first 5 are appended.
  const std::size_t room = 255u - dest[0];
  const std::size_t n = std::min<std::size_t>(source[0], room);
  // memmove allows a string to be appended to itself. The length byte is raised afterwards because
  // the old value is the offset to copy to.
  std::memmove(dest + 1 + dest[0], source + 1, n);
  dest[0] = static_cast<unsigned char>(dest[0] + n);
}

}  // namespace

uint32_t NewStringArray(std::vector<std::u16string> strings) {
  Arrays& a = arrays();
  const uint32_t id = a.next++;
  a.byId[id] = std::move(strings);
  Count(kStringArrayKind, +1);
  return id;
}

bool ReleaseStringArray(uint32_t id) {
  // erase returns 0 for an unknown id, so a second release gives false and leaves the count alone.
  if (arrays().byId.erase(id) == 0) return false;
  Count(kStringArrayKind, -1);
  return true;
}

// The pointer leads into the map: it survives the adding of other arrays but not the release of
// this id.
const std::vector<std::u16string>* FindStringArray(uint32_t id) {
  const auto it = arrays().byId.find(id);
  return it == arrays().byId.end() ? nullptr : &it->second;
}

void RegisterStringObjectCalls(GroupRegistry& groups) {
  groups.implementIn<qxmutable::Copy>(compgroup::kMutableString, &CopyMutable);
  groups.implementIn<qxmutable::Release>(compgroup::kMutableString, &ReleaseMutable);
  groups.implementIn<qxmutable::Text>(compgroup::kMutableString, &MutableText);
  groups.implementIn<qxstringarray::Count>(compgroup::kStringArray, &ArrayCount);
  groups.implementIn<qxstringarray::StringAt>(compgroup::kStringArray, &ArrayStringAt);
  groups.implement<xtnumstr::AppendStr255>(&AppendStr255);
}

}  // namespace host
