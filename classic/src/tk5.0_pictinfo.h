// The picture information of the classic palette: the `picinfo` record that one reading of a picture box fills from
// the host and from the picture file, and the display text of each of its 32 attributes. The record holds no host
// object once filled.
#pragma once

#include <cstdint>
#include <string>

#include "classic/src/tk5.0_picreaders.h"
#include "platform/carbon/Files.h"
#include "sdk/fixed.h"
#include "sdk/xtypes.h"

// Attribute states.
namespace picstate {
inline constexpr int16_t kValid = 0;
inline constexpr int16_t kNotApplicable = 1;
inline constexpr int16_t kNotReadable = 2;
inline constexpr int16_t kNotAsked = 3;
}  // namespace picstate

// Attribute indexes.
namespace picattr {
inline constexpr int kAngle = 0, kPlaceholder = 1, kCreator = 2, kSize = 3, kEffectiveResolution = 4,
                     kColourCount = 5, kFontTotal = 6, kFormat = 8, kLayer = 9, kFileName = 10, kColourModel = 11,
                     kDate = 12, kPage = 13, kPrint = 14, kResolution = 15, kScale = 16, kFileSize = 17,
                     kLinkStatus = 18, kFontCount = 20, kDiskFile = 21, kPath = 22, kSecondFontCount = 31;
inline constexpr int kCount = 32;
}  // namespace picattr

// Format codes (attribute 8) and colour-model codes (attribute 11).
namespace picformat {
inline constexpr int32_t kPICT = 0, kEPS = 1, kTIFF = 2, kJPEG = 3, kCT = 4, kPhotoCD = 5, kGIF = 6, kPhotoshop = 7,
                         kTIFFLZW = 8, kTIFFJPEG = 9, kTIFFCompressed = 10, kEPSPlates = 11, kEPSTIFFPreview = 12,
                         kEPSJPEG = 13, kPNG = 14, kOther = 15;
}  // namespace picformat
namespace picmodel {
inline constexpr int32_t kBitmap = 0, kGray = 1, kGrayInks = 2, kLab = 3, kRGB = 4, kPalette = 5, kCMYK = 6,
                         kMultichannel = 7, kOther = 8, kUnknown = 15;
}  // namespace picmodel

struct picattribute {
  int32_t value = static_cast<int32_t>(0xFFFF0000u);
  int32_t value2 = 0;
  Str255 text = {};
  int16_t state = picstate::kNotAsked;
};

struct picinfo {
  boxid box = 0;
  int16_t pageInput = 0;
  picattribute attributes[picattr::kCount];
  Str255 pathText = {};
  uint32_t fileType = 0;
  int16_t volumeRef = 0;
  int32_t folderId = 0;
  platform::carbon::FSRef fileRef;
  platform::carbon::FSSpec creatorAppSpec;
};

// Fills the record for its `box` (the caller sets `box` and `pageInput`).
void GetPictureInfo(picinfo* info);
// The display text of one attribute; an index outside 0-31 gives the empty string.
void GetPictureAttributeString(int16_t attribute, const picinfo* info, Str255& out);
// The application Launch Services opens the file with, as an FSSpec; its error otherwise.
int16_t FindApplicationFromDocument(const platform::carbon::FSRef& file, platform::carbon::FSSpec* app);
// The Finder's display name of the item, Mac OS Roman; empty when there is none.
void GetFileNameFromFileFSSpec(const platform::carbon::FSSpec& spec, Str255& out);
// The host's text of a value in a field unit (101 percent, 105 angle, 115/116 across/down); empty when it gives none.
std::string MeasureText(Fixed value, int16_t unit);
// 1 " - ", 2 " ? ", 3 "?"; any other state leaves `out` unchanged.
void GetNotOKStatusPictureAttributeString(int16_t state, Str255& out);

// The steps of a reading that take no host call, exposed for the readers' tests and fuzz targets.
// Step 1: every attribute to its start; also clears the file reference, so no earlier picture's file is acted on.
void ResetPictureInfo(picinfo& info);
// The TIFF facts into format, model and resolution. `flagByte` is the box record's byte after its picture flags.
void ApplyTIFFFacts(picinfo& info, const TIFFFacts& facts, uint8_t flagByte);
// The whole dpi of a TIFF resolution; false when it is not given, not finite or outside 0 to 32767.
bool TIFFResolutionDpi(const TIFFFacts& facts, int32_t& dpi);
// The whole dpi of the resolution the host gives for a JPEG or Photoshop file, truncated; false when it is not
// finite or outside 0 to 32767.
bool HostResolutionDpi(double resolution, int32_t& dpi);
// The image-data facts of an EPS read into format, model and resolution; `plates` is the EPS flag word's 0xC0 bits.
void ApplyEPSImageFacts(picinfo& info, const EPSFacts& facts, uint16_t plates, int32_t boxLeft, int32_t boxRight);
// The number of whole length-prefixed names in `names`.
int32_t CountLengthPrefixedNames(std::span<const uint8_t> names);
// A plate name names one file in the picture's own folder: not empty, not "." or "..", without "/", ":" or NUL.
bool IsSingleFileName(const Str255& name);
