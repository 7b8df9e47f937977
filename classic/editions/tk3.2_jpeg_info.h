// JPEG picture facts of the host-6 build: pixel size, colour space and resolution, read with libjpeg from the
// header and the markers before the image data. The file is read through the File Manager and closed again before
// ipJPGGetInfo returns.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/carbon/Files.h"

struct ipImageInfo {
  int32_t width = 0;
  int32_t height = 0;
  int32_t horizontalResolution = 0;
  int32_t verticalResolution = 0;
  int32_t channels = 0;  // 2 grey, 4 RGB or CMYK, 0 anything else
  int32_t model = 0;     // 5 grey or RGB, 6 CMYK, 0 anything else
};

inline constexpr int32_t kResolutionPerInch = 1;
inline constexpr int32_t kResolutionPerCentimetre = 2;

struct ipResolutions {
  int32_t horizontal = 0;
  int32_t horizontalUnit = 0;
  int32_t vertical = 0;
  int32_t verticalUnit = 0;
};

// Results besides 0 and File Manager errors: libjpeg's "tables only" header, and a file libjpeg refused while its
// header was read (a corrupt file, or another format in a 'JPEG' file).
inline constexpr int16_t kJPEGTablesOnly = 2;
inline constexpr int16_t kJPEGUnreadable = 3;

// Size of the data source's buffer: each refill is one File Manager read of at most this many bytes.
inline constexpr int32_t kJPEGSourceBufferSize = 4096;

int16_t ipJPGGetInfo(platform::carbon::FSSpec file, ipImageInfo* info);
int16_t ipJPGReadInfo(int16_t fileRef, ipImageInfo* info);
int16_t ipJPGReadAdobeMacResolutions(int16_t fileRef, ipResolutions* resolutions);
int16_t ipJPGReadAdobeWinResolutions(int16_t fileRef, ipResolutions* resolutions);

// The first place where the NUL-terminated `text` occurs in the bytes, or nullptr; its offset, or -1.
const uint8_t* ipMemStr(const uint8_t* bytes, std::size_t length, const char* text);
long ipMemStrOffset(const uint8_t* bytes, std::size_t length, const char* text);

// The read step of the data source: up to `count` bytes of the open file into `buffer`; the bytes read.
std::size_t JFREAD(int16_t fileRef, void* buffer, std::size_t count);

// The resolution the pane shows: the smaller of the two, as a 16-bit number; false when that is not 1 to 32767
// (a density of 65535 per centimetre reads as 166458 per inch, which 16 bits would show as a negative number).
bool JPEGShownResolution(const ipImageInfo& info, int32_t* resolution);

// The effective resolution of a picture of `resolution` dpi shown at the box's scales (16.16 fixed point, 1.0 =
// 100 %): the resolution divided by the larger absolute scale, rounded; false when no scale divides.
bool JPEGEffectiveResolution(int32_t resolution, int32_t scaleH, int32_t scaleV, int32_t* effective);

// Tests: the next `count` marker copies find no memory.
void ipJPGRefuseMarkerAllocations(int count);
