// The host's EPS information reader: any bytes as an EPS file. It answers within its caps, never a read outside the
// bytes, and sections that lie inside the file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/io/pictures/eps_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace host::pictures;
  const EPSInfo info = ReadEPSInfo(std::span<const uint8_t>(data, size));
  if (info.fonts.size() > kEPSMaxNames || info.colours.size() > kEPSMaxNames) __builtin_trap();
  for (const auto* names : {&info.fonts, &info.colours}) {
    for (const auto& n : *names) {
      if (n.empty() || n.size() > kEPSMaxNameLength) __builtin_trap();
    }
  }
  if (uint64_t{info.postScriptOffset} + info.postScriptLength > size && info.postScriptOffset != 0) __builtin_trap();
  if (uint64_t{info.tiffOffset} + info.tiffLength > size) __builtin_trap();
  return 0;
}
