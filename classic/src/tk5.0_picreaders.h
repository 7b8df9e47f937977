// The TIFF and Photoshop EPS readers behind the picture information: the compression, photometric interpretation
// and horizontal resolution of a TIFF's first directory, and the image-data comment and cyan plate name of an EPS.
// Each is a pure core over a bounded byte reader, wrapped by a routine that opens the file's data fork read-only and
// closes it on every path. File bytes are hostile: every offset and count is checked against the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/ByteReader.h"
#include "platform/carbon/Files.h"
#include "sdk/xtypes.h"

// The tags a TIFF reading gives; -1 where not found.
struct TIFFFacts {
  int16_t photometric = -1;
  int32_t resolutionNumerator = -1;
  int32_t resolutionDenominator = -1;
  int16_t resolutionUnit = -1;
  int16_t compression = -1;
};

// The first directory of the TIFF in `file`. 0 also for a file that is not a TIFF (facts all -1); a read past the
// end gives eofErr. `rationalOffset` is set when tag 283 was seen.
int16_t ReadTIFFDirectory(platform::ByteReader& file, TIFFFacts& facts, platform::ByteOrder& order,
                          bool& hasRational, uint32_t& rationalOffset);
// The XResolution numerator and denominator at `offset`; eofErr when they do not lie inside the file.
int16_t ReadTIFFRational(platform::ByteReader& file, uint32_t offset, platform::ByteOrder order, TIFFFacts& facts);
// Both steps over one byte range, as the file reader runs them.
int16_t ParseTIFFBytes(std::span<const uint8_t> file, TIFFFacts& facts);

int16_t MyParseTIFF(const platform::carbon::FSRef* file, int16_t* photometric, int32_t* resolutionNumerator,
                    int32_t* resolutionDenominator, int16_t* resolutionUnit, int16_t* compression);

// The most an EPS scan reads from its start.
inline constexpr int64_t kEPSScanLimit = 2000000;

// The image-data comment's numbers; untouched unless the comment is found.
struct EPSFacts {
  int32_t columns = 0;
  int32_t depth = 0;
  int32_t mode = 0;
  int32_t extraChannels = 0;
  int32_t sixth = 0;
};

// The bytes an EPS scan reads: false for a start below 0 or not below the end of file.
bool EPSScanLength(int32_t start, int64_t endOfFile, std::size_t& length);
// Scans `data` for `keyword` (an empty keyword matches nothing) and "%%CyanPlate:": 0 found, -1 not found. The
// plate name is emptied first and holds at most 254 characters.
int16_t ScanPhotoshopEPS(std::span<const uint8_t> data, std::string_view keyword, EPSFacts& facts, Str255& plate);
// The scan of a file's bytes from `start`, as the file reader runs it: -1 for a start outside the file.
int16_t ParsePhotoshopEPSBytes(int32_t start, std::span<const uint8_t> file, std::string_view keyword,
                               EPSFacts& facts, Str255& plate);

// 0 found, -1 not found, memFullErr, or the File Manager's error.
int16_t MyParsePhotoshopEPS(int32_t start, const platform::carbon::FSRef* file, int32_t* columns, int32_t* depth,
                            int32_t* mode, int32_t* extraChannels, int32_t* sixth, Str255& plate);

// The word at `position`: the bytes up to a CR, LF or space or `end`, at most 255; empty at or after `end`.
void MyRead1PSWord(const uint8_t* buffer, std::size_t position, std::size_t end, Str255& word);
// A decimal number with an optional sign, up to the first other character; saturates at the 32-bit range.
int32_t PSWordToNumber(const Str255& word);
