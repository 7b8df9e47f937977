// JPEG picture facts in three passes over the file, each a fresh libjpeg decompressor reading the header only:
// pass 1 the size, colour space and JFIF density; when that names no resolution, pass 2 looks for Photoshop's
// resolution resource in APP13 markers and pass 3 for Photoshop's resolution words in APP1 markers.
//
// libjpeg reports errors by calling the error exit, which jumps back into the pass; so nothing with a destructor
// lives in a pass, and a marker copy is kept where the pass can free it after a jump.
#include "classic/editions/tk3.2_jpeg_info.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using platform::carbon::FSClose;
using platform::carbon::FSpOpenDF;
using platform::carbon::FSRead;
using platform::carbon::OSErr;
using platform::carbon::SetFPos;

constexpr int8_t kReadPermission = 1;  // fsRdPerm
constexpr int16_t kFromStart = 1;      // fsFromStart
constexpr int kHeaderOK = JPEG_HEADER_OK;
constexpr OSErr kParamErr = -50;

int g_refused_allocations = 0;

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

// The data source over an open file.
struct FileSource {
  jpeg_source_mgr pub;
  int16_t fileRef;
  bool startOfFile;
  JOCTET buffer[kJPEGSourceBufferSize];
};

// What the marker processors fill, found through the decompressor's client data.
struct MarkerClient {
  ipResolutions* resolutions;
  uint8_t* block;  // the marker being looked at; freed by the pass if libjpeg jumps out of a processor
};

const JOCTET kFakeEndOfImage[2] = {0xFF, JPEG_EOI};

void ipErrorExitProc(j_common_ptr common) {
  auto* errors = reinterpret_cast<ErrorManager*>(common->err);
  std::longjmp(errors->jump, 1);
}

// Warnings and trace messages go nowhere: a damaged file is reported by the result alone.
void IgnoreMessage(j_common_ptr) {}

void InitSource(j_decompress_ptr cinfo) { reinterpret_cast<FileSource*>(cinfo->src)->startOfFile = true; }

boolean FillInputBuffer(j_decompress_ptr cinfo) {
  auto* src = reinterpret_cast<FileSource*>(cinfo->src);
  std::size_t n = JFREAD(src->fileRef, src->buffer, sizeof src->buffer);
  if (n == 0) {
    if (src->startOfFile) ERREXIT(cinfo, JERR_INPUT_EMPTY);
    WARNMS(cinfo, JWRN_JPEG_EOF);
    // An end-of-image marker stands in for the missing bytes, as libjpeg's own sources do.
    src->pub.next_input_byte = kFakeEndOfImage;
    src->pub.bytes_in_buffer = sizeof kFakeEndOfImage;
    return TRUE;
  }
  src->pub.next_input_byte = src->buffer;
  src->pub.bytes_in_buffer = n;
  src->startOfFile = false;
  return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
  jpeg_source_mgr* src = cinfo->src;
  while (count > 0) {
    if (src->bytes_in_buffer == 0) (void)src->fill_input_buffer(cinfo);
    const std::size_t step = std::min(static_cast<std::size_t>(count), src->bytes_in_buffer);
    src->next_input_byte += step;
    src->bytes_in_buffer -= step;
    count -= static_cast<long>(step);
  }
}

void TermSource(j_decompress_ptr) {}

void UseFileSource(j_decompress_ptr cinfo, int16_t fileRef) {
  auto* src = static_cast<FileSource*>(
      (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(FileSource)));
  src->pub.init_source = InitSource;
  src->pub.fill_input_buffer = FillInputBuffer;
  src->pub.skip_input_data = SkipInputData;
  src->pub.resync_to_restart = jpeg_resync_to_restart;
  src->pub.term_source = TermSource;
  src->pub.bytes_in_buffer = 0;
  src->pub.next_input_byte = nullptr;
  src->fileRef = fileRef;
  src->startOfFile = true;
  cinfo->src = &src->pub;
}

int ipGetCharacter(j_decompress_ptr cinfo) {
  jpeg_source_mgr* src = cinfo->src;
  if (src->bytes_in_buffer == 0) (void)src->fill_input_buffer(cinfo);
  --src->bytes_in_buffer;
  return GETJOCTET(*src->next_input_byte++);
}

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Copies the marker's bytes (after its length) into a cleared block of the client's; their count, or 0 when the
// marker has no bytes or no memory is left for them (both stop header reading). The caller releases the block.
std::size_t CopyMarker(j_decompress_ptr cinfo, MarkerClient* client) {
  const int high = ipGetCharacter(cinfo);
  const int low = ipGetCharacter(cinfo);
  const long length = ((long{high} << 8) | low) - 2;
  if (length <= 0) return 0;
  if (g_refused_allocations > 0) {
    --g_refused_allocations;
    return 0;
  }
  client->block = static_cast<uint8_t*>(std::calloc(static_cast<std::size_t>(length), 1));
  if (client->block == nullptr) return 0;
  for (long i = 0; i < length; ++i) client->block[i] = static_cast<uint8_t>(ipGetCharacter(cinfo));
  return static_cast<std::size_t>(length);
}

void ReleaseMarker(MarkerClient* client) {
  std::free(client->block);
  client->block = nullptr;
}

// Photoshop's image resources: "8BIM", the resource id 1005 (resolution info), a length-prefixed name padded to an
// even size, a 32-bit size, then the data. Every step stays inside the copied marker.
bool ReadResolutionResource(const uint8_t* block, std::size_t length, ipResolutions* out) {
  static const char kPattern[] = {'8', 'B', 'I', 'M', 0x03, static_cast<char>(0xED), 0};
  if (length < 2) return false;
  const long found = ipMemStrOffset(block + 1, length - 1, kPattern);
  if (found < 0) return false;
  std::size_t at = static_cast<std::size_t>(found) + 1 + 6;
  if (at >= length) return false;
  std::size_t name = 1 + std::size_t{block[at]};
  name += name % 2;
  if (name > length - at) return false;
  at += name;
  if (length - at < 4 + 16) return false;
  at += 4;  // the resource's size: the four words are read whatever it says, but only when they lie in the marker
  out->horizontal = static_cast<int32_t>(BigEndian32(block + at) >> 16);
  out->vertical = static_cast<int32_t>(BigEndian32(block + at + 8) >> 16);
  out->horizontalUnit = kResolutionPerInch;
  out->verticalUnit = kResolutionPerInch;
  return true;
}

// Photoshop's words in an APP1 marker: the four 32-bit words right before "Adobe Photoshop", as they stand.
bool ReadPhotoshopWords(const uint8_t* block, std::size_t length, ipResolutions* out) {
  constexpr std::size_t kFrom = 17;
  if (length <= kFrom) return false;
  const long found = ipMemStrOffset(block + kFrom, length - kFrom, "Adobe Photoshop");
  if (found < 0) return false;
  const uint8_t* words = block + kFrom + static_cast<std::size_t>(found) - 16;
  out->horizontal = static_cast<int32_t>(BigEndian32(words));
  out->horizontalUnit = static_cast<int32_t>(BigEndian32(words + 4));
  out->vertical = static_cast<int32_t>(BigEndian32(words + 8));
  out->verticalUnit = static_cast<int32_t>(BigEndian32(words + 12));
  return true;
}

boolean ProcessMarker(j_decompress_ptr cinfo, bool (*read)(const uint8_t*, std::size_t, ipResolutions*)) {
  auto* client = static_cast<MarkerClient*>(cinfo->client_data);
  if (client == nullptr) return FALSE;
  const std::size_t length = CopyMarker(cinfo, client);
  if (length == 0) return FALSE;
  // A marker without the resource is passed over and header reading goes on.
  read(client->block, length, client->resolutions);
  ReleaseMarker(client);
  return TRUE;
}

boolean ipReadAPP13Marker(j_decompress_ptr cinfo) { return ProcessMarker(cinfo, ReadResolutionResource); }
boolean ipReadAPP1Marker(j_decompress_ptr cinfo) { return ProcessMarker(cinfo, ReadPhotoshopWords); }

int32_t PerInch(int32_t perCentimetre) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{perCentimetre} * 254 / 100, INT32_MIN, INT32_MAX));
}

// APP1 words may hold anything; a resolution that is not positive counts as none found.
bool HasResolution(const ipImageInfo& info) { return info.horizontalResolution > 0 && info.verticalResolution > 0; }

void TakeImageFacts(const jpeg_decompress_struct& cinfo, ipImageInfo* info) {
  info->width = static_cast<int32_t>(cinfo.image_width);
  info->height = static_cast<int32_t>(cinfo.image_height);
  switch (cinfo.out_color_space) {
    case JCS_GRAYSCALE:
      info->channels = 2, info->model = 5;
      break;
    case JCS_RGB:
      info->channels = 4, info->model = 5;
      break;
    case JCS_CMYK:
      info->channels = 4, info->model = 6;
      break;
    default:
      info->channels = 0, info->model = 0;
      break;
  }
  switch (cinfo.density_unit) {
    case 1:
      info->horizontalResolution = cinfo.X_density;
      info->verticalResolution = cinfo.Y_density;
      break;
    case 2:
      info->horizontalResolution = PerInch(cinfo.X_density);
      info->verticalResolution = PerInch(cinfo.Y_density);
      break;
    default:
      info->horizontalResolution = 0;
      info->verticalResolution = 0;
      break;
  }
}

// One pass: a fresh decompressor reads the header from the file's start, with the marker processor if one is
// given. Pass 1 (`info` given) takes the image facts; a library error there means a file libjpeg cannot read, so
// no facts rather than a picture of 0 by 0 at 72 dpi. The later passes only look for resolutions and end quietly.
int16_t ReadHeader(int16_t fileRef, MarkerClient* client, int marker, jpeg_marker_parser_method processor,
                   ipImageInfo* info) {
  if (const OSErr err = SetFPos(fileRef, kFromStart, 0)) return err;
  jpeg_decompress_struct cinfo;
  ErrorManager errors;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = ipErrorExitProc;
  errors.pub.output_message = IgnoreMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    if (client != nullptr) ReleaseMarker(client);
    return info != nullptr ? kJPEGUnreadable : 0;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.client_data = client;
  UseFileSource(&cinfo, fileRef);
  if (processor != nullptr) jpeg_set_marker_processor(&cinfo, marker, processor);
  const int header = jpeg_read_header(&cinfo, FALSE);
  int16_t result = 0;
  if (info != nullptr) {
    if (header == kHeaderOK) {
      TakeImageFacts(cinfo, info);
    } else {
      result = static_cast<int16_t>(header);
    }
  }
  jpeg_destroy_decompress(&cinfo);
  return result;
}

// Passes 2 and 3: what the marker processor found, per inch.
int16_t ReadAdobeResolutions(int16_t fileRef, ipResolutions* resolutions, int marker,
                             jpeg_marker_parser_method processor) {
  ipResolutions found{};
  MarkerClient client{&found, nullptr};
  if (const int16_t result = ReadHeader(fileRef, &client, marker, processor, nullptr)) return result;
  if (found.horizontal != 0 && found.vertical != 0 && found.horizontalUnit == kResolutionPerCentimetre &&
      found.verticalUnit == kResolutionPerCentimetre) {
    found.horizontal = PerInch(found.horizontal);
    found.vertical = PerInch(found.vertical);
  }
  *resolutions = found;
  return 0;
}

}  // namespace

std::size_t JFREAD(int16_t fileRef, void* buffer, std::size_t count) {
  int32_t n = static_cast<int32_t>(std::min<std::size_t>(count, kJPEGSourceBufferSize));
  (void)FSRead(fileRef, &n, buffer);  // eofErr comes with the bytes there were; any other error with none
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

const uint8_t* ipMemStr(const uint8_t* bytes, std::size_t length, const char* text) {
  const std::size_t need = text != nullptr ? std::strlen(text) : 0;
  if (bytes == nullptr || length == 0 || need == 0) return nullptr;
  const uint8_t first = static_cast<uint8_t>(text[0]);
  const uint8_t* end = bytes + length;
  for (const uint8_t* p = bytes; p < end;) {
    p = static_cast<const uint8_t*>(std::memchr(p, first, static_cast<std::size_t>(end - p)));
    if (p == nullptr || static_cast<std::size_t>(end - p) < need) return nullptr;
    if (std::memcmp(p, text, need) == 0) return p;
    ++p;
  }
  return nullptr;
}

long ipMemStrOffset(const uint8_t* bytes, std::size_t length, const char* text) {
  const uint8_t* found = ipMemStr(bytes, length, text);
  return found != nullptr ? static_cast<long>(found - bytes) : -1;
}

int16_t ipJPGReadInfo(int16_t fileRef, ipImageInfo* info) { return ReadHeader(fileRef, nullptr, 0, nullptr, info); }

int16_t ipJPGReadAdobeMacResolutions(int16_t fileRef, ipResolutions* resolutions) {
  return ReadAdobeResolutions(fileRef, resolutions, JPEG_APP0 + 13, ipReadAPP13Marker);
}

int16_t ipJPGReadAdobeWinResolutions(int16_t fileRef, ipResolutions* resolutions) {
  return ReadAdobeResolutions(fileRef, resolutions, JPEG_APP0 + 1, ipReadAPP1Marker);
}

int16_t ipJPGGetInfo(platform::carbon::FSSpec file, ipImageInfo* info) {
  if (info == nullptr) return kParamErr;
  *info = ipImageInfo{};
  int16_t ref = 0;
  if (const OSErr err = FSpOpenDF(&file, kReadPermission, &ref)) return err;
  int16_t result = ipJPGReadInfo(ref, info);
  if (result == 0) {
    for (auto pass : {ipJPGReadAdobeMacResolutions, ipJPGReadAdobeWinResolutions}) {
      if (HasResolution(*info)) break;
      ipResolutions found;
      result = pass(ref, &found);
      if (result == 0) {
        info->horizontalResolution = found.horizontal;
        info->verticalResolution = found.vertical;
      }
    }
    if (!HasResolution(*info)) {
      info->horizontalResolution = 72;
      info->verticalResolution = 72;
    }
  }
  (void)FSClose(ref);
  return result;
}

bool JPEGShownResolution(const ipImageInfo& info, int32_t* resolution) {
  const int32_t smaller = std::min(info.horizontalResolution, info.verticalResolution);
  if (smaller < 1 || smaller > INT16_MAX || resolution == nullptr) return false;
  *resolution = smaller;
  return true;
}

bool JPEGEffectiveResolution(int32_t resolution, int32_t scaleH, int32_t scaleV, int32_t* effective) {
  const int64_t larger = std::max(std::abs(int64_t{scaleH}), std::abs(int64_t{scaleV}));
  if (larger == 0 || effective == nullptr) return false;
  const long double value = std::floor(static_cast<long double>(resolution) * 65536.0L / larger + 0.5L);
  *effective = static_cast<int32_t>(std::clamp<long double>(value, INT32_MIN, INT32_MAX));
  return true;
}

void ipJPGRefuseMarkerAllocations(int count) { g_refused_allocations = count; }
