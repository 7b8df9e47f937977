// The classic Photoshop EPS reader: the first 4 bytes (most significant first) are the start offset the host would
// report, the rest is the file. The result is 0, -1 or memFullErr; the plate name holds at most 254 bytes, and one
// the reading would open names a single file of the picture's folder. The reading's EPS step on what was found never
// divides by zero, whatever the bounding box.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <string_view>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_picreaders.h"
#include "classic/src/tk5.0_pictinfo.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int32_t start = static_cast<int32_t>(uint32_t{data[0]} << 24 | uint32_t{data[1]} << 16 |
                                             uint32_t{data[2]} << 8 | uint32_t{data[3]});
  EPSFacts facts;
  Str255 plate;
  const int16_t result =
      ParsePhotoshopEPSBytes(start, std::span<const uint8_t>(data + 4, size - 4), "%ImageData:", facts, plate);
  Check(result == 0 || result == -1 || result == platform::carbon::memFullErr);
  Check(plate[0] <= 254);
  if (IsSingleFileName(plate)) {
    const std::string_view name = pstr::View(plate);
    Check(name != "." && name != ".." && name.find_first_of(std::string_view("/:\0", 3)) == std::string_view::npos);
  }
  if (result == 0) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    for (const auto& [left, right] : {std::pair{0, 0}, std::pair{10, 0}, std::pair{0, 1}, std::pair{0, 72},
                                     std::pair{kMin, kMax}, std::pair{kMax, kMin}}) {
      for (uint16_t plates : {uint16_t{0}, uint16_t{0x40}, uint16_t{0x80}}) {
        picinfo info;
        ResetPictureInfo(info);
        ApplyEPSImageFacts(info, facts, plates, left, right);
        Str255 text;
        for (int16_t a : {picattr::kResolution, picattr::kEffectiveResolution, picattr::kColourModel}) {
          GetPictureAttributeString(a, &info, text);
        }
      }
    }
  }
  return 0;
}
