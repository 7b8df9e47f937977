// The picture information of the host-7 and host-6 editions: an older record that holds the display texts
// themselves, written from one reading of the picture's facts, and the flags that say which groups of facts could
// not be read. The host-6 edition reads a JPEG file's facts itself.
#pragma once

#include <cstdint>

#include "classic/src/tk5.0_pictinfo.h"
#include "platform/carbon/Files.h"
#include "sdk/xtypes.h"

namespace edition {

// The texts of the record, in their order.
namespace pictext {
inline constexpr int kPath = 0, kFileName = 1, kSize = 2, kDimensions = 3, kFormat = 4, kColourModel = 5,
                     kResolution = 6, kEffectiveResolution = 7, kCreator = 8, kFontCount = 9, kColourCount = 10,
                     kLinkStatus = 11;
inline constexpr int kCount = 12;
// Each text holds at most this many characters.
inline constexpr int kCapacity = 254;
}  // namespace pictext

struct picinfo {
  boxid box = 0;
  int16_t pageInput = 0;
  uint8_t boxFlag = 0;          // the box record's byte after its picture flags
  uint8_t noDiskFile = 0;
  uint8_t unreadable = 0;       // the file's facts could not be read
  uint8_t notFound = 0;         // the picture file was not found
  uint8_t noCreator = 0;        // no application opens the file
  uint8_t modelUnset = 0;
  uint8_t resolutionUnset = 0;
  uint8_t fontsListed = 0;
  uint8_t coloursListed = 0;
  Str255 texts[pictext::kCount] = {};
  int16_t linkStatus = 0;
  int16_t fontCount = 0;
  int16_t colourCount = 0;
  platform::carbon::FSSpec fileSpec;
  platform::carbon::FSSpec creatorAppSpec;
  uint32_t creatorCode = 0x3F3F3F3F;  // '????'
};

// Writes the record from the facts one reading of its box gave; `boxFlag` is the box record's byte after its
// picture flags.
void FillPictureTexts(const ::picinfo& facts, uint8_t boxFlag, picinfo* record);
// The host's list of the words the texts use (host 7 answers from its own table).
inline constexpr int16_t kHostWordList = 500;
// The text a text starts as: " - ", in the host-6 edition with an en dash.
void GetNoValueText(Str255& out);

}  // namespace edition

// " ? " into the texts of the groups whose flags say they could not be read.
void CleanUpRowFields(edition::picinfo* record);
