// A test hook on the host's answers to stores and moves.
#include <charconv>

#include "host/shell/shell.h"

namespace host {

namespace {

// Succeeds only when the whole word is one number: "12x" stops at the x, so p falls short of end.
// An empty word, a leading plus or space, and a value too big for long fail too.
bool ParseNumber(const std::string& s, long* out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, *out);
  return ec == std::errc() && p == end;
}

}  // namespace

void RegisterStoreHookCommands(Shell& shell) {
  shell.addCommand("refuse-stores", "refuse-stores ITEM N [CODE]", [&shell](const std::vector<std::string>& a) {
    long n = 0, code = 1;
    if (a.size() < 2 || a.size() > 3 || !ParseNumber(a[1], &n) || n < 0 || n > 1000000 ||
        (a.size() == 3 && (!ParseNumber(a[2], &code) || code < 1 || code > 32767))) {
      return shell.fail("usage: refuse-stores ITEM N [CODE] (N 0-1000000, CODE 1-32767)");
    }
    model::Item* item = shell.app().model().FindItem(shell.resolveItem(a[0]));
    if (item == nullptr) return shell.fail("no item \"" + a[0] + "\" in the current layout");
    // The limits checked above keep both narrowing casts exact, 32767 being the largest int16_t.
    // When CODE is left out, the initial 1 is stored.
    item->refuse_stores = static_cast<int>(n);
    item->refuse_code = static_cast<int16_t>(code);
    return true;
  });
}

}  // namespace host
