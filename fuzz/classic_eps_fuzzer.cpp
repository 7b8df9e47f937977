// The classic Photoshop EPS reader: the first 4 bytes (most significant first) are the start offset the host would
// report, the rest is the file. The result is 0, -1 or memFullErr, and the plate name holds at most 254 bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "classic/src/tk5.0_picreaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int32_t start = static_cast<int32_t>(uint32_t{data[0]} << 24 | uint32_t{data[1]} << 16 |
                                             uint32_t{data[2]} << 8 | uint32_t{data[3]});
  EPSFacts facts;
  Str255 plate;
  const int16_t result =
      ParsePhotoshopEPSBytes(start, std::span<const uint8_t>(data + 4, size - 4), "%ImageData:", facts, plate);
  if (result != 0 && result != -1 && result != platform::carbon::memFullErr) std::abort();
  if (plate[0] > 254) std::abort();
  return 0;
}
