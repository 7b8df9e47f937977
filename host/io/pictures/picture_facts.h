// Header facts of a picture file: format, pixel size, resolution, colour space and TIFF compression, read without
// decoding any image data. Every format is read from its header by seeking through a byte source, never by loading
// the file: TIFF, PNG, GIF and Photoshop files cost at most kHeaderBudget bytes read whatever their size, a JPEG
// its segments up to the first frame header, an EPS its DOS header and its comments. A damaged or unknown file
// gives a result with `readable` false and a reason, never a read outside the file's bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "platform/ByteReader.h"

namespace host::pictures {

enum class PictureFormat { kUnknown, kJPEG, kPNG, kTIFF, kEPS, kPhotoshop, kGIF, kPDF, kBMP };

// Colour models as the host's four-character codes name them ('QRGB' ...).
enum class ColourModel { kUnknown, kGray, kRGB, kCMYK, kLab };

struct PictureFacts {
  PictureFormat format = PictureFormat::kUnknown;
  bool readable = false;     // the header was read in full
  std::string error;         // why not, when not readable
  int64_t width = 0;         // pixels (EPS: bounding-box points); 0 when unknown
  int64_t height = 0;
  double xResolution = 0;    // dots per inch; 0 when the file names none (or a number that is no resolution)
  double yResolution = 0;
  ColourModel colour = ColourModel::kUnknown;
  int tiffCompression = 0;   // TIFF tag 259; 0 for other formats
};

// Bytes read per TIFF, PNG, GIF or Photoshop file at most, whatever its size.
inline constexpr std::size_t kHeaderBudget = 64u << 10;
// Bytes read of a JPEG's segments before its frame header, and of an EPS's comments, at most.
inline constexpr std::size_t kSegmentBudget = 1u << 20;

// Readers get a file's bytes by offset through the platform's bounded reader.
using platform::ByteOrder;
using platform::ByteReader;
using platform::ByteSource;
using platform::MemorySource;

// The facts of a file's bytes.
PictureFacts ReadPictureFacts(std::span<const uint8_t> bytes);
PictureFacts ReadPictureFacts(ByteSource& source);
// The facts of a file on disk, read by seeking; a file that cannot be opened, or is not a regular file, gives
// `readable` false. `bytesRead`, when given, receives how many bytes were read; `fileSize` the size of a regular
// file, -1 for anything else.
PictureFacts ReadPictureFactsFromFile(const std::filesystem::path& path, uint64_t* bytesRead = nullptr,
                                      int64_t* fileSize = nullptr);

// Runs `read` over a regular file opened read-only, read by offset; false (nothing run) when the file cannot be
// opened or is not a regular file.
bool ReadRegularFile(const std::filesystem::path& path, const std::function<void(ByteSource&)>& read);

// The host's file-type code (Mac OS type, most significant byte first) for a format: 'JPEG', 'PNGf', 'TIFF' ...
uint32_t FileTypeCode(PictureFormat format);
// The host's colour-space code as its four bytes in memory order ("QRGB" ...); empty for an unknown model.
std::string ColourSpaceCode(ColourModel colour);
// The format's name as xthost prints it ("TIFF", "JPEG" ...; "unknown").
std::string FormatName(PictureFormat format);

}  // namespace host::pictures
