#include "host/io/pictures/picture_facts.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace host::pictures {

bool BoundedReader::seek(uint64_t position) {
  if (position > bytes_.size()) return false;
  pos_ = static_cast<std::size_t>(position);
  return true;
}

std::size_t BoundedReader::read(void* out, std::size_t count) {
  const std::size_t n = count < remaining() ? count : remaining();
  if (n != 0) std::memcpy(out, bytes_.data() + pos_, n);
  pos_ += n;
  return n;
}

bool BoundedReader::u8(uint8_t& v) {
  if (remaining() < 1) return false;
  v = bytes_[pos_++];
  return true;
}

bool BoundedReader::u16be(uint16_t& v) {
  if (remaining() < 2) return false;
  v = static_cast<uint16_t>((bytes_[pos_] << 8) | bytes_[pos_ + 1]);
  pos_ += 2;
  return true;
}

bool BoundedReader::u32be(uint32_t& v) {
  if (remaining() < 4) return false;
  v = (uint32_t{bytes_[pos_]} << 24) | (uint32_t{bytes_[pos_ + 1]} << 16) | (uint32_t{bytes_[pos_ + 2]} << 8) |
      uint32_t{bytes_[pos_ + 3]};
  pos_ += 4;
  return true;
}

bool BoundedReader::skip(uint64_t count) {
  if (count > remaining()) return false;
  pos_ += static_cast<std::size_t>(count);
  return true;
}

namespace {

PictureFacts Unreadable(PictureFormat format, std::string why) {
  PictureFacts f;
  f.format = format;
  f.error = std::move(why);
  return f;
}

bool StartsWith(std::span<const uint8_t> b, std::string_view magic) {
  return b.size() >= magic.size() && std::memcmp(b.data(), magic.data(), magic.size()) == 0;
}

// ---- JPEG: libjpeg reads the markers up to the start of the scan, fed by the bounded reader.

struct JpegSource {
  jpeg_source_mgr pub;
  BoundedReader* reader;
  JOCTET buffer[4096];
};

struct JpegError {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

void JpegInit(j_decompress_ptr) {}

boolean JpegFill(j_decompress_ptr cinfo) {
  auto* src = reinterpret_cast<JpegSource*>(cinfo->src);
  const std::size_t n = src->reader->read(src->buffer, sizeof src->buffer);
  if (n == 0) return FALSE;  // suspends: the header is incomplete
  src->pub.next_input_byte = src->buffer;
  src->pub.bytes_in_buffer = n;
  return TRUE;
}

void JpegSkip(j_decompress_ptr cinfo, long count) {
  auto* src = reinterpret_cast<JpegSource*>(cinfo->src);
  if (count <= 0) return;
  auto n = static_cast<std::size_t>(count);
  if (n <= src->pub.bytes_in_buffer) {
    src->pub.next_input_byte += n;
    src->pub.bytes_in_buffer -= n;
    return;
  }
  n -= src->pub.bytes_in_buffer;
  src->pub.bytes_in_buffer = 0;
  if (!src->reader->skip(n)) src->reader->seek(src->reader->size());
}

void JpegTerm(j_decompress_ptr) {}

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  std::longjmp(err->jump, 1);
}

void JpegSilent(j_common_ptr, int) {}

// Plain data only between setjmp and longjmp.
bool ReadJpegHeader(BoundedReader& reader, jpeg_decompress_struct& cinfo, JpegError& err, JpegSource& src) {
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = JpegErrorExit;
  err.pub.emit_message = JpegSilent;
  if (setjmp(err.jump) != 0) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  src.reader = &reader;
  src.pub.init_source = JpegInit;
  src.pub.fill_input_buffer = JpegFill;
  src.pub.skip_input_data = JpegSkip;
  src.pub.resync_to_restart = jpeg_resync_to_restart;
  src.pub.term_source = JpegTerm;
  src.pub.bytes_in_buffer = 0;
  src.pub.next_input_byte = nullptr;
  cinfo.src = &src.pub;
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  return true;
}

PictureFacts ReadJpeg(std::span<const uint8_t> bytes) {
  BoundedReader reader(bytes);
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  auto src = std::make_unique<JpegSource>();
  if (!ReadJpegHeader(reader, cinfo, err, *src)) return Unreadable(PictureFormat::kJPEG, "damaged JPEG header");
  PictureFacts f;
  f.format = PictureFormat::kJPEG;
  f.readable = true;
  f.width = cinfo.image_width;
  f.height = cinfo.image_height;
  const double perUnit = cinfo.density_unit == 1 ? 1.0 : cinfo.density_unit == 2 ? 2.54 : 0.0;
  f.xResolution = cinfo.X_density * perUnit;
  f.yResolution = cinfo.Y_density * perUnit;
  switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
      f.colour = ColourModel::kGray;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      f.colour = ColourModel::kCMYK;
      break;
    case JCS_RGB:
    case JCS_YCbCr:
      f.colour = ColourModel::kRGB;
      break;
    default:
      break;
  }
  jpeg_destroy_decompress(&cinfo);
  return f;
}

// ---- PNG: libpng reads the chunks before the image data.

void PngRead(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<BoundedReader*>(png_get_io_ptr(png));
  if (reader->read(out, count) != count) png_error(png, "truncated");
}

[[noreturn]] void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngSilent(png_structp, png_const_charp) {}

struct PngHeader {
  png_uint_32 width = 0, height = 0;
  int colourType = 0;
  png_uint_32 xPpu = 0, yPpu = 0;
  int unit = 0;
  bool ok = false;
};

void ReadPngHeader(BoundedReader& reader, PngHeader& h) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngSilent);
  if (png == nullptr) return;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return;
  }
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return;
  }
  png_set_read_fn(png, &reader, PngRead);
  png_read_info(png, info);
  int depth = 0, interlace = 0, compression = 0, filter = 0;
  png_get_IHDR(png, info, &h.width, &h.height, &depth, &h.colourType, &interlace, &compression, &filter);
  png_get_pHYs(png, info, &h.xPpu, &h.yPpu, &h.unit);
  h.ok = true;
  png_destroy_read_struct(&png, &info, nullptr);
}

PictureFacts ReadPng(std::span<const uint8_t> bytes) {
  BoundedReader reader(bytes);
  PngHeader h;
  ReadPngHeader(reader, h);
  if (!h.ok) return Unreadable(PictureFormat::kPNG, "damaged PNG header");
  PictureFacts f;
  f.format = PictureFormat::kPNG;
  f.readable = true;
  f.width = h.width;
  f.height = h.height;
  if (h.unit == PNG_RESOLUTION_METER) {
    f.xResolution = h.xPpu * 0.0254;
    f.yResolution = h.yPpu * 0.0254;
  }
  f.colour = (h.colourType & PNG_COLOR_MASK_COLOR) != 0 ? ColourModel::kRGB : ColourModel::kGray;
  return f;
}

// ---- TIFF: libtiff reads the first directory through client procedures over the bounded reader.

tsize_t TiffRead(thandle_t h, tdata_t out, tsize_t count) {
  if (count < 0) return -1;
  return static_cast<tsize_t>(static_cast<BoundedReader*>(h)->read(out, static_cast<std::size_t>(count)));
}

tsize_t TiffWrite(thandle_t, tdata_t, tsize_t) { return -1; }

toff_t TiffSeek(thandle_t h, toff_t offset, int whence) {
  auto* r = static_cast<BoundedReader*>(h);
  uint64_t base = 0;
  if (whence == SEEK_CUR) base = r->position();
  if (whence == SEEK_END) base = r->size();
  if (offset > UINT64_MAX - base) return static_cast<toff_t>(-1);
  // libtiff seeks past the end to append; a reader never does, so refuse.
  if (!r->seek(base + offset)) return static_cast<toff_t>(-1);
  return r->position();
}

int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t h) { return static_cast<BoundedReader*>(h)->size(); }
int TiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void TiffUnmap(thandle_t, tdata_t, toff_t) {}

void SilenceTiff() {
  static const bool done = [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    return true;
  }();
  (void)done;
}

PictureFacts ReadTiff(std::span<const uint8_t> bytes) {
  SilenceTiff();
  BoundedReader reader(bytes);
  TIFF* tif = TIFFClientOpen("picture", "rm", &reader, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap,
                             TiffUnmap);
  if (tif == nullptr) return Unreadable(PictureFormat::kTIFF, "damaged TIFF header");
  PictureFacts f;
  f.format = PictureFormat::kTIFF;
  uint32_t width = 0, height = 0;
  if (TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) != 1 || TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) != 1) {
    TIFFClose(tif);
    return Unreadable(PictureFormat::kTIFF, "TIFF without an image size");
  }
  f.readable = true;
  f.width = width;
  f.height = height;
  float xres = 0, yres = 0;
  uint16_t unit = RESUNIT_INCH;
  TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
  const double perUnit = unit == RESUNIT_INCH ? 1.0 : unit == RESUNIT_CENTIMETER ? 2.54 : 0.0;
  if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres) == 1 && xres > 0) f.xResolution = xres * perUnit;
  if (TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres) == 1 && yres > 0) f.yResolution = yres * perUnit;
  uint16_t compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  f.tiffCompression = compression;
  uint16_t photometric = 0;
  if (TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) == 1) {
    switch (photometric) {
      case PHOTOMETRIC_MINISWHITE:
      case PHOTOMETRIC_MINISBLACK:
        f.colour = ColourModel::kGray;
        break;
      case PHOTOMETRIC_RGB:
      case PHOTOMETRIC_PALETTE:
      case PHOTOMETRIC_YCBCR:
        f.colour = ColourModel::kRGB;
        break;
      case PHOTOMETRIC_SEPARATED:
        f.colour = ColourModel::kCMYK;
        break;
      case PHOTOMETRIC_CIELAB:
      case PHOTOMETRIC_ICCLAB:
      case PHOTOMETRIC_ITULAB:
        f.colour = ColourModel::kLab;
        break;
      default:
        break;
    }
  }
  TIFFClose(tif);
  return f;
}

// ---- EPS: the bounding-box comment of the PostScript section (plain, or inside a DOS EPS binary header).

PictureFacts ReadEps(std::span<const uint8_t> bytes) {
  std::span<const uint8_t> ps = bytes;
  if (StartsWith(bytes, "\xC5\xD0\xD3\xC6")) {
    BoundedReader r(bytes);
    uint8_t le[8];
    if (!r.skip(4) || r.read(le, 8) != 8) return Unreadable(PictureFormat::kEPS, "truncated EPS binary header");
    const uint32_t offset = le[0] | (le[1] << 8) | (le[2] << 16) | (uint32_t{le[3]} << 24);
    const uint32_t length = le[4] | (le[5] << 8) | (le[6] << 16) | (uint32_t{le[7]} << 24);
    if (offset > bytes.size() || length > bytes.size() - offset) {
      return Unreadable(PictureFormat::kEPS, "EPS PostScript section outside the file");
    }
    ps = bytes.subspan(offset, length);
  }
  const std::string_view text(reinterpret_cast<const char*>(ps.data()), ps.size());
  const std::string_view key = "%%BoundingBox:";
  for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
    const std::size_t start = at + key.size();
    const std::size_t end = text.find_first_of("\r\n", start);
    const std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (std::sscanf(line.c_str(), "%ld %ld %ld %ld", &x1, &y1, &x2, &y2) == 4) {
      PictureFacts f;
      f.format = PictureFormat::kEPS;
      f.readable = true;
      f.width = x2 - x1;
      f.height = y2 - y1;
      return f;
    }
  }
  return Unreadable(PictureFormat::kEPS, "EPS without a bounding box");
}

// ---- Photoshop: the fixed 26-byte file header.

PictureFacts ReadPhotoshop(std::span<const uint8_t> bytes) {
  BoundedReader r(bytes);
  uint16_t version = 0, channels = 0, depth = 0, mode = 0;
  uint32_t height = 0, width = 0;
  if (!r.skip(4) || !r.u16be(version) || !r.skip(6) || !r.u16be(channels) || !r.u32be(height) || !r.u32be(width) ||
      !r.u16be(depth) || !r.u16be(mode)) {
    return Unreadable(PictureFormat::kPhotoshop, "truncated Photoshop header");
  }
  PictureFacts f;
  f.format = PictureFormat::kPhotoshop;
  f.readable = true;
  f.width = width;
  f.height = height;
  f.colour = mode == 1 ? ColourModel::kGray : mode == 3 ? ColourModel::kRGB : mode == 4 ? ColourModel::kCMYK
           : mode == 9 ? ColourModel::kLab : ColourModel::kUnknown;
  return f;
}

PictureFacts ReadGif(std::span<const uint8_t> bytes) {
  if (bytes.size() < 10) return Unreadable(PictureFormat::kGIF, "truncated GIF header");
  PictureFacts f;
  f.format = PictureFormat::kGIF;
  f.readable = true;
  f.width = bytes[6] | (bytes[7] << 8);
  f.height = bytes[8] | (bytes[9] << 8);
  f.colour = ColourModel::kRGB;
  return f;
}

}  // namespace

PictureFacts ReadPictureFacts(std::span<const uint8_t> bytes) {
  if (StartsWith(bytes, "\xFF\xD8\xFF")) return ReadJpeg(bytes);
  if (StartsWith(bytes, "\x89PNG\r\n\x1A\n")) return ReadPng(bytes);
  if (StartsWith(bytes, "II*") || StartsWith(bytes, std::string_view("MM\0*", 4)) || StartsWith(bytes, "II+") ||
      StartsWith(bytes, std::string_view("MM\0+", 4))) {
    return ReadTiff(bytes);
  }
  if (StartsWith(bytes, "%!PS-Adobe") || StartsWith(bytes, "\xC5\xD0\xD3\xC6")) return ReadEps(bytes);
  if (StartsWith(bytes, "8BPS")) return ReadPhotoshop(bytes);
  if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return ReadGif(bytes);
  if (StartsWith(bytes, "%PDF-")) {
    PictureFacts f;
    f.format = PictureFormat::kPDF;
    f.readable = true;
    return f;
  }
  return Unreadable(PictureFormat::kUnknown, bytes.empty() ? "empty file" : "unknown picture format");
}

PictureFacts ReadPictureFactsFromFile(const std::filesystem::path& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return Unreadable(PictureFormat::kUnknown, "cannot read " + path.string());
  if (size > kMaxPictureFileBytes) return Unreadable(PictureFormat::kUnknown, "picture file too large");
  std::ifstream in(path, std::ios::binary);
  if (!in) return Unreadable(PictureFormat::kUnknown, "cannot open " + path.string());
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return ReadPictureFacts(bytes);
}

uint32_t FileTypeCode(PictureFormat format) {
  auto code = [](const char (&s)[5]) {
    return (uint32_t{static_cast<uint8_t>(s[0])} << 24) | (uint32_t{static_cast<uint8_t>(s[1])} << 16) |
           (uint32_t{static_cast<uint8_t>(s[2])} << 8) | uint32_t{static_cast<uint8_t>(s[3])};
  };
  switch (format) {
    case PictureFormat::kJPEG:
      return code("JPEG");
    case PictureFormat::kPNG:
      return code("PNGf");
    case PictureFormat::kTIFF:
      return code("TIFF");
    case PictureFormat::kEPS:
      return code("EPSF");
    case PictureFormat::kPhotoshop:
      return code("8BPS");
    case PictureFormat::kGIF:
      return code("GIFf");
    case PictureFormat::kPDF:
      return code("PDF ");
    case PictureFormat::kUnknown:
      break;
  }
  return 0;
}

std::string ColourSpaceCode(ColourModel colour) {
  switch (colour) {
    case ColourModel::kGray:
      return "QGRY";
    case ColourModel::kRGB:
      return "QRGB";
    case ColourModel::kCMYK:
      return "QCMK";
    case ColourModel::kLab:
      return "QLAB";
    case ColourModel::kUnknown:
      break;
  }
  return {};
}

}  // namespace host::pictures
