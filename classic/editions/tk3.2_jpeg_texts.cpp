/*
 * Turns the facts read from a JPEG's header into texts in the picture record: a host word for the
 * colour model, then the resolution and effective resolution, each followed by a unit word. They
 * are written in that order, so an early return leaves the later texts as they were.
 */
#include "classic/editions/tk3.2_jpeg_texts.h"

#include <string>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/editions/tk3.2_jpeg_info.h"
#include "classic/editions/tk4.01_shell.h"

namespace {

constexpr int16_t kGreyWord = 414, kRGBWord = 415, kCMYKWord = 417, kResolutionUnitWord = 439;

void PutWithUnit(Str255& text, int32_t value) {
  Str255 unit = {};
  GetQuarkString(unit, kResolutionUnitWord, edition::kHostWordList);
  pstr::Assign(text, std::to_string(value), edition::pictext::kCapacity);
  pstr::Append(text, pstr::View(unit));
  // The append stops only at 255 bytes, so a long unit could pass the capacity; lowering the
  // length byte cuts it.
  if (text[0] > edition::pictext::kCapacity) text[0] = edition::pictext::kCapacity;
}

}  // namespace

void ApplyJPEGTexts(edition::picinfo* record, int32_t scaleH, int32_t scaleV) {
  if (record == nullptr) return;
  using namespace edition::pictext;
  ipImageInfo info;
  if (ipJPGGetInfo(record->fileSpec, &info) != 0) return;
  int16_t word = 0;
  if (info.model == 5 && info.channels == 2) word = kGreyWord;
  if (info.model == 5 && info.channels == 4) word = kRGBWord;
  if (info.model == 6 && info.channels == 4) word = kCMYKWord;
  if (word != 0) {
    GetQuarkString(record->texts[kColourModel], word, edition::kHostWordList);
    record->modelUnset = 0;
  }
  int32_t resolution = 0;
  if (!JPEGShownResolution(info, &resolution)) {
    // Not one the pane can show: marked unreadable.
    record->resolutionUnset = 1;
    return;
  }
  PutWithUnit(record->texts[kResolution], resolution);
  record->resolutionUnset = 0;
  int32_t effective = 0;
  // With 300 dpi and both scales 32768 (50 %), 300 * 65536 / 32768 gives 600; two zero scales keep
  // the old text.
  if (JPEGEffectiveResolution(resolution, scaleH, scaleV, &effective)) {
    PutWithUnit(record->texts[kEffectiveResolution], effective);
  }
}
