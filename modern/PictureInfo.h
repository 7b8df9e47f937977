// The facts of one picture box, read from the host into a `picinfo` record for one refresh of the Picture tab, the
// texts made of them, and the two picture-box tests the item search and the classic panes share.
#pragma once

#include <cstdint>
#include <string>

#include "common/PictureBoxes.h"
#include "sdk/box_record.h"
#include "sdk/xtypes.h"

// Picture status codes: the host's, and the XTension's own 20 for a picture with no disk file.
namespace picturestatus {
inline constexpr int64_t kUpToDate = 0;
inline constexpr int64_t kMissing = 1;
inline constexpr int64_t kModified = 2;
inline constexpr int64_t kEmbedded = 7;
inline constexpr int64_t kNoDiskFile = 20;
}  // namespace picturestatus

// A date as POSIX seconds; the distant past when none is known.
inline constexpr int64_t kDistantPast = INT64_MIN;

struct picinfo {
  boxid box = 0;
  int16_t pageInput = 0;
  std::string posixPath;
  std::string hostPath;
  std::string fileName;
  std::string folderName;
  int64_t status = 0;
  std::string statusText;
  int64_t fileSize = 0;
  std::string fileSizeText;
  std::string colorSpaceText = "-";
  std::string formatText;
  std::string layerText;
  int64_t pixelWidth = 0;
  int64_t pixelHeight = 0;
  float resolution = 0;
  std::string resolutionText = "-";
  float effectiveResolution = 0;
  std::string effectiveResolutionText = "-";
  float angle = 0;
  float scaleX = 0;
  float scaleY = 0;
  std::string scaleText = "-";
  uint8_t printFlag = 0;  // 1 when the box record's picture flag word has bit value 0x400
  std::string printText = "✔ Print";
  int64_t modificationDate = kDistantPast;
  std::string modificationDateText;
  std::string profileText = "-";
  int64_t pageNumber = 0;
  std::string boxString;
  int64_t hasExternalPath = 0;
  uint8_t isEPS = 0;
  uint8_t isTIFF = 0;
  uint8_t colorSpaceKnown = 0;
  uint8_t pageFromInput = 0;
  uint8_t pageFromAlternate = 0;
  uint8_t dimensionsKnown = 0;
  uint8_t epsImageDataFound = 0;
};

// Fills the host facts of the record's box; failures leave fields at their initial values.
void GetPictureInfo(picinfo* info);
std::string GetLayerString(const picinfo& info);
std::string GetColorProfileString(const picinfo& info);


// "%.1f%%" of equal scales, else both joined by × with thin spaces.
std::string ScaleText(float scaleX, float scaleY);
// "%.0f dpi" in the user's locale.
std::string DpiText(float dpi);
// The effective resolution at the picture's scale: resolution × 100 ÷ the larger absolute scale; none (0) when
// either is 0.
float EffectiveResolution(float resolution, float scaleX, float scaleY);
// Bytes, KB, MB or GB in the user's locale.
std::string StringFromFileSize(int64_t bytes);
// Width and height in the document's horizontal and vertical units, "W × H".
std::string FormattedDimensionsString(int64_t width, int64_t height, uint8_t hUnit, uint8_t vUnit);
// Refines an EPS file's record from its %BoundingBox: and %ImageData: comments (the text of the file).
void ParseEPSText(const std::string& text, picinfo* info);
void ParseEPSFile(const std::string& posixPath, picinfo* info);
// A number with one or no decimal in the user's locale (its decimal separator).
std::string LocaleNumber(double value, int decimals);
