// The picture-facts reader: any bytes as a picture file of any format (the first bytes choose the reader). It
// answers facts or a reason, never a read outside the bytes, and never a number a picture box cannot hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/io/pictures/picture_facts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const host::pictures::PictureFacts f = host::pictures::ReadPictureFacts(std::span<const uint8_t>(data, size));
  if (f.readable == !f.error.empty()) __builtin_trap();
  if (f.width < 0 || f.height < 0) __builtin_trap();
  for (double dpi : {f.xResolution, f.yResolution}) {
    if (!std::isfinite(dpi) || dpi < 0) __builtin_trap();
  }
  return 0;
}
