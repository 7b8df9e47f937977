// The classic TIFF reader: any bytes as the file. The result is 0 or a File Manager error, and every fact is -1 or
// a value that stands in the input (in either byte order); the reading's TIFF step on them never divides by zero.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "classic/src/tk5.0_pictinfo.h"
#include "classic/src/tk5.0_picreaders.h"

namespace {

// `width` bytes of `value` appear in the input, most or least significant first.
bool StandsInInput(std::span<const uint8_t> input, uint32_t value, int width) {
  uint8_t big[4], little[4];
  for (int i = 0; i < width; ++i) {
    big[i] = static_cast<uint8_t>(value >> (8 * (width - 1 - i)));
    little[i] = static_cast<uint8_t>(value >> (8 * i));
  }
  return std::search(input.begin(), input.end(), big, big + width) != input.end() ||
         std::search(input.begin(), input.end(), little, little + width) != input.end();
}

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  TIFFFacts facts;
  const int16_t result = ParseTIFFBytes(input, facts);
  Check(result == 0 || result == platform::carbon::eofErr);
  for (int16_t v : {facts.photometric, facts.resolutionUnit, facts.compression}) {
    Check(v == -1 || StandsInInput(input, static_cast<uint16_t>(v), 2));
  }
  for (int32_t v : {facts.resolutionNumerator, facts.resolutionDenominator}) {
    Check(v == -1 || StandsInInput(input, static_cast<uint32_t>(v), 4));
  }
  // The reading's TIFF step on what was found, and the texts it leads to, at every scale the box may have.
  if (result == 0) {
    picinfo info;
    ResetPictureInfo(info);
    ApplyTIFFFacts(info, facts, size > 0 ? data[0] : 0);
    for (Fixed scale : {Fixed{0}, Fixed{-0x10000}, Fixed{1}, fixed::kMax, fixed::kMin}) {
      info.attributes[picattr::kScale].value = scale;
      info.attributes[picattr::kScale].value2 = scale / 2;
      Str255 text;
      GetPictureAttributeString(picattr::kResolution, &info, text);
      GetPictureAttributeString(picattr::kEffectiveResolution, &info, text);
      GetPictureAttributeString(picattr::kColourModel, &info, text);
      GetPictureAttributeString(picattr::kFormat, &info, text);
    }
  }
  return 0;
}
