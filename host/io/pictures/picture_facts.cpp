/*
 * Finds out what a picture file states about itself (format, size, resolution, colour model) by
 * reading headers and not pixels. ReadPictureFacts matches the first bytes against known
 * signatures and hands the source to one reader per format, which starts again from offset 0 with
 * its own ByteReader and budget. The readers share no state and report damage as a PictureFacts
 * with an error text. ReadTiffFields serves both TIFF files and the EXIF block inside a JPEG. The
 * path-based functions open a regular file, wrap it in a FileSource and close it when reading is
 * done. The last functions turn the resulting enums into codes and names.
 */
#include "host/io/pictures/picture_facts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace host::pictures {

namespace {

// A file read by offset through pread, counting the bytes read.
class FileSource : public ByteSource {
 public:
  // The descriptor is borrowed: the class does not close it, so the caller must keep it open while
  // the source is in use and close it afterwards.
  FileSource(int fd, uint64_t size) : fd_(fd), size_(size) {}
  uint64_t size() const override { return size_; }
  std::size_t readAt(uint64_t offset, void* out, std::size_t count) override {
    if (offset >= size_) return 0;
    while (true) {
      // pread takes its own offset, so no file position is shared between the readers of one
      // source. It may deliver fewer bytes than asked, and the caller gets that count.
      const ssize_t n = ::pread(fd_, out, count, static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      // End of file and a read error both come back as 0, so callers see either as the end of the
      // data.
      if (n <= 0) return 0;
      read_ += static_cast<uint64_t>(n);
      return static_cast<std::size_t>(n);
    }
  }
  uint64_t bytesRead() const { return read_; }

 private:
  int fd_;
  uint64_t size_;
  uint64_t read_ = 0;
};

PictureFacts Unreadable(PictureFormat format, std::string why) {
  PictureFacts f;
  f.format = format;
  f.error = std::move(why);
  return f;
}

PictureFacts Readable(PictureFormat format, int64_t width = 0, int64_t height = 0) {
  PictureFacts f;
  f.format = format;
  f.readable = true;
  f.width = width;
  f.height = height;
  return f;
}

// A resolution the file states, in dots per inch: none (0) for a number that is not finite, not positive, or
// beyond what any device gives, so that no later division or text shows a number that means nothing.
double Dpi(double value) {
  constexpr double kMaxDpi = 1e6;
  return std::isfinite(value) && value > 0 && value <= kMaxDpi ? value : 0;
}

// ---- TIFF: the first directory's few tags, by seeking to it; also the TIFF structure inside a JPEG's EXIF.

ByteOrder Order(bool bigEndian) { return bigEndian ? ByteOrder::kBig : ByteOrder::kLittle; }

// What the first directory says, preset for tags it leaves out: compression 1 (none) and
// resolution unit 2 (inch) are TIFF's own defaults, and photometric -1 matches no colour model.
// The have flags tell a missing size from a stated 0.
struct TiffFields {
  bool bigEndian = false;
  uint64_t width = 0, height = 0;
  bool haveWidth = false, haveHeight = false;
  int compression = 1;
  int photometric = -1;
  double xResolution = 0, yResolution = 0;
  int resolutionUnit = 2;
};

// The value of a SHORT, LONG or LONG8 entry whose value fits the entry.
bool TiffInteger(uint16_t type, const uint8_t* value, bool big, uint64_t* out) {
  auto get = [&](int n) {
    uint64_t v = 0;
    // Builds the value from its most significant byte down, which is the first byte in big-endian
    // order and the last in little-endian. The little-endian bytes 2C 01 give 0x01, then 0x012C,
    // which is 300.
    for (int i = 0; i < n; ++i) v = (v << 8) | value[big ? i : n - 1 - i];
    return v;
  };
  switch (type) {
    case 3:
      *out = get(2);
      return true;
    case 4:
      *out = get(4);
      return true;
    case 16:
      *out = get(8);
      return true;
    default:
      return false;
  }
}

// Reads the header and the first directory at the reader's start. `bigAllowed` admits BigTIFF.
bool ReadTiffFields(ByteReader& r, TiffFields* t, std::string* why) {
  uint8_t order[2];
  // The mark is one letter twice, "II" for little-endian or "MM" for big-endian, and every later
  // number depends on it.
  if (!r.copy(order, 2) || order[0] != order[1] || (order[0] != 'I' && order[0] != 'M')) {
    *why = "damaged TIFF header";
    return false;
  }
  const bool big = order[0] == 'M';
  t->bigEndian = big;
  uint16_t magic = 0;
  // 42 marks a classic TIFF and 43 a BigTIFF, which has 8-byte offsets, an 8-byte entry count and
  // longer entries.
  if (!r.u16(magic, Order(big)) || (magic != 42 && magic != 43)) {
    *why = "damaged TIFF header";
    return false;
  }
  const bool bigTiff = magic == 43;
  uint64_t ifd = 0;
  if (bigTiff) {
    uint16_t offsetSize = 0, zero = 0;
    if (!r.u16(offsetSize, Order(big)) || offsetSize != 8 || !r.u16(zero, Order(big)) || !r.u64(ifd, Order(big))) {
      *why = "damaged BigTIFF header";
      return false;
    }
  } else {
    uint32_t ifd32 = 0;
    if (!r.u32(ifd32, Order(big))) {
      *why = "damaged TIFF header";
      return false;
    }
    ifd = ifd32;
  }
  uint64_t count = 0;
  if (!r.seek(ifd)) {
    *why = "TIFF directory outside the file";
    return false;
  }
  if (bigTiff) {
    // UINT64_MAX stands for a count that could not be read, so both layouts share the failure test
    // below.
    if (!r.u64(count, Order(big))) count = UINT64_MAX;
  } else {
    uint16_t c16 = 0;
    count = r.u16(c16, Order(big)) ? c16 : UINT64_MAX;
  }
  const uint64_t entrySize = bigTiff ? 20 : 12;
  // Dividing the remaining bytes avoids a product that a huge BigTIFF count could overflow.
  if (count == UINT64_MAX || count > r.remaining() / entrySize) {
    *why = "TIFF directory outside the file";
    return false;
  }
  const uint64_t first = r.position();
  struct Rational {
    uint16_t tag;
    uint64_t offset;
  };
  // Resolution values usually lie outside the directory, so their offsets are gathered here and
  // followed after the walk over the entries.
  std::vector<Rational> rationals;
  for (uint64_t i = 0; i < count; ++i) {
    uint8_t e[20];
    // Each entry is sought from the directory's start, so its position does not depend on what was
    // read before it.
    if (!r.seek(first + i * entrySize) || !r.copy(e, static_cast<std::size_t>(entrySize))) {
      *why = "TIFF directory beyond the header budget";
      return false;
    }
    const uint16_t tag = static_cast<uint16_t>(big ? (e[0] << 8) | e[1] : (e[1] << 8) | e[0]);
    const uint16_t type = static_cast<uint16_t>(big ? (e[2] << 8) | e[3] : (e[3] << 8) | e[2]);
    // The value field follows tag, type and count: 2 + 2 + 4 = 8 bytes in a classic entry, 2 + 2 +
    // 8 = 12 in a BigTIFF one.
    const uint8_t* value = e + (bigTiff ? 12 : 8);
    uint64_t v = 0;
    switch (tag) {
      case 256:
        // A type that TiffInteger does not take leaves the flag false, so the size counts as
        // missing. If a tag is repeated, the later valid entry wins.
        if (TiffInteger(type, value, big, &v)) t->width = v, t->haveWidth = true;
        break;
      case 257:
        if (TiffInteger(type, value, big, &v)) t->height = v, t->haveHeight = true;
        break;
      case 259:
        // Clamped before the cast, so a large value cannot wrap into a small one with a meaning of
        // its own.
        if (TiffInteger(type, value, big, &v)) t->compression = static_cast<int>(std::min<uint64_t>(v, 65535));
        break;
      case 262:
        if (TiffInteger(type, value, big, &v)) t->photometric = static_cast<int>(std::min<uint64_t>(v, 65535));
        break;
      case 296:
        if (TiffInteger(type, value, big, &v)) t->resolutionUnit = static_cast<int>(std::min<uint64_t>(v, 65535));
        break;
      case 282:
      case 283:
        if (type == 5) {  // RATIONAL: out of line in a TIFF, in the entry in a BigTIFF
          uint64_t off = 0;
          if (bigTiff) {
            // The eight bytes of the fraction sit in the entry itself, so the offset points at
            // this entry's value field.
            off = first + i * entrySize + 12;
          } else {
            // In a classic entry the value field holds a LONG with the fraction's offset.
            TiffInteger(4, value, big, &off);
          }
          rationals.push_back({tag, off});
        }
        break;
      default:
        break;
    }
  }
  for (const Rational& q : rationals) {
    uint32_t num = 0, den = 0;
    // A fraction that cannot be reached is passed over. Its resolution stays as it was, and the
    // directory still counts as read.
    if (!r.seek(q.offset) || !r.u32(num, Order(big)) || !r.u32(den, Order(big))) continue;
    const double value = den != 0 ? static_cast<double>(num) / den : 0;
    (q.tag == 282 ? t->xResolution : t->yResolution) = value;
  }
  return true;
}

// The factor from the file's unit to dots per inch: 1 for inches and 2.54 for centimetres, so 100
// per centimetre becomes 254. Other units give 0, which Dpi then reports as no resolution.
double TiffPerInch(int unit) { return unit == 2 ? 1.0 : unit == 3 ? 2.54 : 0.0; }

PictureFacts ReadTiff(ByteSource& source) {
  ByteReader r(source, kHeaderBudget);
  TiffFields t;
  std::string why;
  if (!ReadTiffFields(r, &t, &why)) return Unreadable(PictureFormat::kTIFF, why);
  if (!t.haveWidth || !t.haveHeight) return Unreadable(PictureFormat::kTIFF, "TIFF without an image size");
  // Clamped because a LONG8 size may exceed what the signed field can hold.
  PictureFacts f = Readable(PictureFormat::kTIFF, static_cast<int64_t>(std::min<uint64_t>(t.width, INT64_MAX)),
                            static_cast<int64_t>(std::min<uint64_t>(t.height, INT64_MAX)));
  f.xResolution = Dpi(t.xResolution * TiffPerInch(t.resolutionUnit));
  f.yResolution = Dpi(t.yResolution * TiffPerInch(t.resolutionUnit));
  f.tiffCompression = t.compression;
  // Palette (3) and YCbCr (6) images count as RGB, and the three Lab encodings as one model. Other
  // values, the preset -1 among them, leave the colour as PictureFacts starts it.
  switch (t.photometric) {
    case 0:
    case 1:
      f.colour = ColourModel::kGray;
      break;
    case 2:
    case 3:
    case 6:
      f.colour = ColourModel::kRGB;
      break;
    case 5:
      f.colour = ColourModel::kCMYK;
      break;
    case 8:
    case 9:
    case 10:
      f.colour = ColourModel::kLab;
      break;
    default:
      break;
  }
  return f;
}

// ---- JPEG: its segments up to the first frame header; JFIF density, else the EXIF resolution.

bool IsFrameHeader(uint8_t marker) {
  // Start-of-frame markers fill the range C0 to CF except for C4 (Huffman tables), C8 (reserved)
  // and CC (arithmetic conditioning), whose contents are not a picture size.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

void ReadExifResolution(const std::vector<uint8_t>& segment, double* x, double* y) {
  // "Exif\0\0", then a TIFF structure whose first directory holds the resolution tags.
  if (segment.size() < 14 || std::memcmp(segment.data(), "Exif\0\0", 6) != 0) return;
  // Offsets in the EXIF block count from its TIFF header, so the six identifier bytes are cut off
  // first. The source is a view of `segment`, which must outlive it.
  MemorySource tiff(std::span<const uint8_t>(segment).subspan(6));
  ByteReader r(tiff, kHeaderBudget);
  TiffFields t;
  std::string why;
  // A damaged EXIF block leaves both outputs untouched, and the JPEG is still read.
  if (!ReadTiffFields(r, &t, &why)) return;
  *x = Dpi(t.xResolution * TiffPerInch(t.resolutionUnit));
  *y = Dpi(t.yResolution * TiffPerInch(t.resolutionUnit));
}

PictureFacts ReadJpeg(ByteSource& source) {
  ByteReader r(source, kSegmentBudget, 512);
  if (!r.skip(2)) return Unreadable(PictureFormat::kJPEG, "damaged JPEG header");
  // Both resolutions are gathered on the way, because the application segments stand before the
  // frame header at which the walk ends.
  double jfifX = 0, jfifY = 0, exifX = 0, exifY = 0;
  while (true) {
    uint8_t b = 0;
    if (!r.u8(b)) return Unreadable(PictureFormat::kJPEG, "JPEG without a frame header");
    if (b != 0xFF) return Unreadable(PictureFormat::kJPEG, "damaged JPEG header");
    uint8_t marker = 0xFF;
    // Any number of FF bytes may pad a marker, and the first other byte is its code.
    while (marker == 0xFF) {
      if (!r.u8(marker)) return Unreadable(PictureFormat::kJPEG, "JPEG without a frame header");
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    // The end of the image or the start of the scan data arrived before any frame header, so no
    // size can follow.
    if (marker == 0xD9 || marker == 0xDA) return Unreadable(PictureFormat::kJPEG, "JPEG without a frame header");
    uint16_t length = 0;
    if (!r.u16(length) || length < 2) return Unreadable(PictureFormat::kJPEG, "damaged JPEG header");
    // The length counts its own two bytes: a segment of length 16 has 14 bytes left after it. A
    // length below 2 was refused above, since the subtraction would go negative.
    const uint64_t next = r.position() + (length - 2);
    if (IsFrameHeader(marker)) {
      uint8_t precision = 0, components = 0;
      uint16_t height = 0, width = 0;
      if (!r.u8(precision) || !r.u16(height) || !r.u16(width) || !r.u8(components)) {
        return Unreadable(PictureFormat::kJPEG, "damaged JPEG frame header");
      }
      PictureFacts f = Readable(PictureFormat::kJPEG, width, height);
      // JFIF wins only with both of its values usable, so the pair is never mixed from two
      // sources.
      const bool jfif = jfifX > 0 && jfifY > 0;
      f.xResolution = jfif ? jfifX : exifX;
      f.yResolution = jfif ? jfifY : exifY;
      f.colour = components == 1 ? ColourModel::kGray : components == 3 ? ColourModel::kRGB
               : components == 4 ? ColourModel::kCMYK : ColourModel::kUnknown;
      return f;
    }
    if (marker == 0xE0 && length >= 16) {
      uint8_t app[14];
      if (r.copy(app, sizeof app) && std::memcmp(app, "JFIF\0", 5) == 0) {
        // Unit 0 means the numbers are only a pixel aspect ratio, so it gives no resolution. Unit
        // 2 is per centimetre: 118 becomes 299.72 dots per inch.
        const double perUnit = app[7] == 1 ? 1.0 : app[7] == 2 ? 2.54 : 0.0;
        jfifX = Dpi(((app[8] << 8) | app[9]) * perUnit);
        jfifY = Dpi(((app[10] << 8) | app[11]) * perUnit);
      }
    } else if (marker == 0xE1 && exifX == 0 && length > 8) {
      // Copied whole because the TIFF directory inside may point anywhere in the segment. Once a
      // segment has given a horizontal resolution, later ones are not tried.
      std::vector<uint8_t> segment(length - 2u);
      if (r.copy(segment.data(), segment.size())) ReadExifResolution(segment, &exifX, &exifY);
    }
    // Goes to the segment's stated end, however much of it was read above.
    if (!r.seek(next)) return Unreadable(PictureFormat::kJPEG, "JPEG segment beyond the file's end");
  }
}

// ---- PNG: the chunks before the image data.

PictureFacts ReadPng(ByteSource& source) {
  ByteReader r(source, kHeaderBudget, 512);
  uint32_t length = 0, type = 0, width = 0, height = 0;
  uint8_t depth = 0, colourType = 0;
  // PNG puts IHDR first: after the 8-byte signature come the chunk's length and type, then width,
  // height, depth and colour type, all big-endian.
  if (!r.skip(8) || !r.u32(length) || !r.u32(type) || type != 0x49484452 || length < 13 || !r.u32(width) ||
      !r.u32(height) || !r.u8(depth) || !r.u8(colourType)) {
    return Unreadable(PictureFormat::kPNG, "damaged PNG header");
  }
  PictureFacts f = Readable(PictureFormat::kPNG, width, height);
  // Bit 2 of the colour type means colour. It is set in 2 (truecolour), 3 (palette) and 6 (with
  // alpha), and clear in the gray types 0 and 4.
  f.colour = (colourType & 2) != 0 ? ColourModel::kRGB : ColourModel::kGray;
  // The offset of the second chunk: signature, length and type of IHDR, its data, and a 4-byte
  // checksum. With the usual length of 13 this is 33.
  uint64_t next = 8 + 8 + uint64_t{length} + 4;
  // The density chunk comes before the image data; a chunk the file cuts short ends the walk.
  while (r.seek(next) && r.u32(length) && r.u32(type) && type != 0x49444154 && type != 0x49454E44) {
    if (type == 0x70485973 && length >= 9) {
      uint32_t x = 0, y = 0;
      uint8_t unit = 0;
      // Only unit 1, pixels per metre, is a real resolution; 11811 times 0.0254 gives about 300.
      // With another unit the walk still ends, and the resolution stays unset.
      if (r.u32(x) && r.u32(y) && r.u8(unit) && unit == 1) {
        f.xResolution = Dpi(x * 0.0254);
        f.yResolution = Dpi(y * 0.0254);
      }
      break;
    }
    next = r.position() + uint64_t{length} + 4;
  }
  return f;
}

// ---- EPS: the bounding-box comment of the PostScript section (plain, or inside a DOS EPS binary header).

bool ParseBoundingBox(std::string_view line, PictureFacts* f) {
  const std::string text(line);
  long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // False means the text holds no four numbers, as with "(atend)", and leaves `f` alone. True with
  // a size of 0 means a box was stated but is unusable, which sends ReadEps to the trailer.
  if (std::sscanf(text.c_str(), "%ld %ld %ld %ld", &x1, &y1, &x2, &y2) != 4) return false;
  // A box turned inside out, or wider than any page, gives no size.
  constexpr long kMaxPoints = 1L << 30;
  // The upper bounds on x2 and y2 also bound x1 and y1, which must be smaller.
  const bool sane = x1 > -kMaxPoints && y1 > -kMaxPoints && x2 < kMaxPoints && y2 < kMaxPoints && x2 > x1 && y2 > y1;
  f->width = sane ? x2 - x1 : 0;
  f->height = sane ? y2 - y1 : 0;
  return true;
}

// Looks for the comment in the lines of [from, to): the header comments only (up to the first line that is not a
// comment), within the segment budget.
bool FindBoundingBox(ByteReader& r, uint64_t from, uint64_t to, bool commentsOnly, PictureFacts* f) {
  const std::string_view key = "%%BoundingBox:";
  if (!r.seek(from)) return false;
  std::string line;
  while (r.position() < to) {
    uint8_t c = 0;
    if (!r.u8(c)) return false;
    if (c != '\r' && c != '\n') {
      // The rest of a longer line is consumed but not stored. The key and four numbers normally
      // fit well within 256 bytes.
      if (line.size() < 256) line.push_back(static_cast<char>(c));
      // At the section's last byte this falls through, so a final line without a line end is still
      // examined.
      if (r.position() < to) continue;
    }
    if (!line.empty()) {
      // In the trailer pass this check is off, because that window can begin in the middle of a
      // line or of the program.
      if (commentsOnly && line[0] != '%') return false;
      if (line.compare(0, key.size(), key) == 0 && ParseBoundingBox(std::string_view(line).substr(key.size()), f)) {
        return true;
      }
    }
    line.clear();
  }
  return false;
}

PictureFacts ReadEps(ByteSource& source) {
  ByteReader r(source, kSegmentBudget);
  uint64_t start = 0, end = r.size();
  uint8_t magic[4];
  if (r.copy(magic, 4) && std::memcmp(magic, "\xC5\xD0\xD3\xC6", 4) == 0) {
    uint32_t offset = 0, length = 0;
    if (!r.u32le(offset) || !r.u32le(length)) {
      return Unreadable(PictureFormat::kEPS, "truncated EPS binary header");
    }
    // The subtraction cannot wrap, because the offset has just been checked against the size.
    if (offset > r.size() || length > r.size() - offset) {
      return Unreadable(PictureFormat::kEPS, "EPS PostScript section outside the file");
    }
    start = offset;
    end = uint64_t{offset} + length;
  }
  PictureFacts f = Readable(PictureFormat::kEPS);
  const bool found = FindBoundingBox(r, start, end, true, &f);
  if (!found || f.width == 0) {
    // "(atend)": the trailer at the section's end gives the comment again.
    constexpr uint64_t kTrailer = 4096;
    // The trailer gets a reader and budget of its own, since the header search may have used up
    // the first one.
    ByteReader tail(source, kTrailer);
    // The search works on a copy, so a useless trailer box does not disturb what the header gave.
    PictureFacts t = f;
    // The window is the last 4096 bytes and does not reach back before the section: for a section
    // from 0 to 10000 it starts at 5904.
    if (FindBoundingBox(tail, end - std::min(end - start, kTrailer), end, false, &t) && t.width != 0) return t;
  }
  if (!found) return Unreadable(PictureFormat::kEPS, "EPS without a bounding box");
  // A box was stated but neither place gave a usable size: the file stays readable, with width and
  // height 0.
  return f;
}

// ---- Photoshop: the file header, then the resolution resource (1005) among the image resources.

PictureFacts ReadPhotoshop(ByteSource& source) {
  ByteReader r(source, kHeaderBudget, 1024);
  uint16_t version = 0, channels = 0, depth = 0, mode = 0;
  uint32_t height = 0, width = 0;
  // The fixed header of 26 bytes, in which the height comes before the width. Some fields are read
  // just to step over them.
  if (!r.skip(4) || !r.u16(version) || !r.skip(6) || !r.u16(channels) || !r.u32(height) || !r.u32(width) ||
      !r.u16(depth) || !r.u16(mode)) {
    return Unreadable(PictureFormat::kPhotoshop, "truncated Photoshop header");
  }
  PictureFacts f = Readable(PictureFormat::kPhotoshop, width, height);
  f.colour = mode == 1 ? ColourModel::kGray : mode == 3 ? ColourModel::kRGB : mode == 4 ? ColourModel::kCMYK
           : mode == 9 ? ColourModel::kLab : ColourModel::kUnknown;
  uint32_t modeData = 0, resources = 0;
  // Size and colour are known by now, so any failure from here on costs only the resolution.
  if (!r.u32(modeData) || !r.skip(modeData) || !r.u32(resources)) return f;
  // A stated length beyond the file is cut to what remains.
  const uint64_t end = r.position() + std::min<uint64_t>(resources, r.remaining());
  // 12 bytes is the smallest resource: signature 4, id 2, an empty padded name 2, and data size 4.
  while (r.position() + 12 <= end) {
    uint8_t signature[4];
    uint16_t id = 0;
    uint8_t nameLength = 0;
    uint32_t size = 0;
    // The name's length byte and its text together fill an even number of bytes. A length of 0
    // skips 1 pad byte, 4 skips 5, and 5 skips 5.
    if (!r.copy(signature, 4) || std::memcmp(signature, "8BIM", 4) != 0 || !r.u16(id) || !r.u8(nameLength) ||
        !r.skip(nameLength + ((nameLength + 1) % 2)) || !r.u32(size)) {
      break;
    }
    const uint64_t data = r.position();
    if (id == 1005 && size >= 16) {
      uint32_t h = 0, v = 0;
      uint16_t hUnit = 0, widthUnit = 0;
      // Fixed 16.16 pixels per inch whatever unit the resource shows them in.
      if (r.u32(h) && r.u16(hUnit) && r.u16(widthUnit) && r.u32(v)) {
        // The upper 16 bits hold the whole part: 19660800 / 65536 is 300.
        f.xResolution = Dpi(h / 65536.0);
        f.yResolution = Dpi(v / 65536.0);
      }
      break;
    }
    // Resource data is padded to an even length, so a size of 5 moves on by 6. Without the pad the
    // next signature check would fail.
    if (!r.seek(data + size + (size % 2))) break;
  }
  return f;
}

PictureFacts ReadGif(ByteSource& source) {
  ByteReader r(source, kHeaderBudget, 16);
  uint16_t width = 0, height = 0;
  // The size is that of the logical screen, which follows the six signature bytes in little-endian
  // order.
  if (!r.skip(6) || !r.u16le(width) || !r.u16le(height)) {
    return Unreadable(PictureFormat::kGIF, "truncated GIF header");
  }
  PictureFacts f = Readable(PictureFormat::kGIF, width, height);
  f.colour = ColourModel::kRGB;
  return f;
}

// ---- BMP: the file header and the size fields of its bitmap header.

PictureFacts ReadBmp(ByteSource& source) {
  ByteReader r(source, kHeaderBudget, 64);
  uint32_t headerSize = 0;
  if (!r.skip(14) || !r.u32le(headerSize)) return Unreadable(PictureFormat::kBMP, "truncated BMP header");
  // Filled by hand and not through Readable, because `readable` is set only once one of the header
  // layouts has been read in full.
  PictureFacts f;
  f.format = PictureFormat::kBMP;
  f.colour = ColourModel::kRGB;
  // The 12-byte header has 16-bit unsigned sizes and no resolution. Lengths of 40 and up share the
  // layout read below, and all others are refused.
  if (headerSize == 12) {
    uint16_t w = 0, h = 0;
    if (!r.u16le(w) || !r.u16le(h)) return Unreadable(PictureFormat::kBMP, "truncated BMP header");
    f.width = w;
    f.height = h;
  } else if (headerSize >= 40) {
    uint32_t w = 0, h = 0, xPpm = 0, yPpm = 0;
    // The 12 bytes skipped are planes, bit count, compression and image size.
    if (!r.u32le(w) || !r.u32le(h) || !r.skip(12) || !r.u32le(xPpm) || !r.u32le(yPpm)) {
      return Unreadable(PictureFormat::kBMP, "truncated BMP header");
    }
    // Signed: a negative height is a top-down bitmap; a negative width is no size.
    const auto width = static_cast<int32_t>(w), height = static_cast<int32_t>(h);
    f.width = width > 0 ? width : 0;
    // A height of -600 is reported as 600, and INT32_MIN counts as no height. Widening before the
    // negation keeps it clear of int32_t overflow.
    f.height = height == INT32_MIN ? 0 : height < 0 ? -int64_t{height} : height;
    // Pixels per metre, as in PNG: 2835 gives about 72 dots per inch. Zero and negative values
    // count as not stated.
    f.xResolution = static_cast<int32_t>(xPpm) > 0 ? Dpi(static_cast<int32_t>(xPpm) * 0.0254) : 0;
    f.yResolution = static_cast<int32_t>(yPpm) > 0 ? Dpi(static_cast<int32_t>(yPpm) * 0.0254) : 0;
  } else {
    return Unreadable(PictureFormat::kBMP, "unknown BMP header");
  }
  f.readable = true;
  return f;
}

bool StartsWith(const uint8_t* b, std::size_t n, std::string_view magic) {
  // `n` is the number of bytes really read, so the zero fill behind a short file's bytes cannot
  // complete a signature.
  return n >= magic.size() && std::memcmp(b, magic.data(), magic.size()) == 0;
}

}  // namespace

PictureFacts ReadPictureFacts(ByteSource& source) {
  uint8_t head[16] = {};
  std::size_t n = 0;
  // readAt may return less than asked, so it is repeated until the buffer is full or the data
  // ends.
  while (n < sizeof head) {
    const std::size_t got = source.readAt(n, head + n, sizeof head - n);
    if (got == 0) break;
    n += got;
  }
  auto is = [&](std::string_view magic) { return StartsWith(head, n, magic); };
  if (is("\xFF\xD8\xFF")) return ReadJpeg(source);
  if (is("\x89PNG\r\n\x1A\n")) return ReadPng(source);
  // '*' is 42 and '+' is 43, the classic and BigTIFF numbers. The big-endian forms pass an
  // explicit length because the zero byte inside would otherwise end the string.
  if (is("II*") || is(std::string_view("MM\0*", 4)) || is("II+") || is(std::string_view("MM\0+", 4))) {
    return ReadTiff(source);
  }
  if (is("%!PS-Adobe") || is("\xC5\xD0\xD3\xC6")) return ReadEps(source);
  if (is("8BPS")) return ReadPhotoshop(source);
  if (is("GIF87a") || is("GIF89a")) return ReadGif(source);
  // Two letters alone are a weak signature, so the 14 bytes of a BMP file header must be there
  // too.
  if (is("BM") && n >= 14) return ReadBmp(source);
  if (is("%PDF-")) {
    // A PDF is only recognised here; its page size is not read and stays 0.
    PictureFacts f = Readable(PictureFormat::kPDF);
    return f;
  }
  return Unreadable(PictureFormat::kUnknown, n == 0 ? "empty file" : "unknown picture format");
}

PictureFacts ReadPictureFacts(std::span<const uint8_t> bytes) {
  MemorySource source(bytes);
  return ReadPictureFacts(source);
}

PictureFacts ReadPictureFactsFromFile(const std::filesystem::path& path, uint64_t* bytesRead, int64_t* fileSize) {
  if (bytesRead != nullptr) *bytesRead = 0;
  // -1 means that the size is unknown, which keeps it apart from an empty file's 0.
  if (fileSize != nullptr) *fileSize = -1;
  // Non-blocking, so a FIFO put in a picture's place cannot hold the host; anything but a regular file is refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    struct stat st {};
    // A file that exists but may not be opened can still have its size reported.
    if (fileSize != nullptr && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) *fileSize = st.st_size;
    return Unreadable(PictureFormat::kUnknown, "cannot open " + path.string());
  }
  struct stat st {};
  // Asking the open descriptor, and not the path again, makes sure that the file checked is the
  // one read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Unreadable(PictureFormat::kUnknown, "not a regular file: " + path.string());
  }
  if (fileSize != nullptr) *fileSize = st.st_size;
  FileSource source(fd, static_cast<uint64_t>(st.st_size));
  PictureFacts f = ReadPictureFacts(source);
  if (bytesRead != nullptr) *bytesRead = source.bytesRead();
  ::close(fd);
  return f;
}

// The callback runs at most once, before this returns. The source and its descriptor are gone
// afterwards, so `read` must not keep a reference to it. True means that the file was opened and
// handed over, not that its content was understood.
bool ReadRegularFile(const std::filesystem::path& path, const std::function<void(ByteSource&)>& read) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  FileSource source(fd, static_cast<uint64_t>(st.st_size));
  read(source);
  ::close(fd);
  return true;
}

uint32_t FileTypeCode(PictureFormat format) {
  // Packs four characters into one number, the first in the highest byte: "JPEG" becomes
  // 0x4A504547. The array type admits only literals of exactly four characters plus the
  // terminator, which is why "PDF " carries a space.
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
    case PictureFormat::kBMP:
      return code("BMPf");
    case PictureFormat::kUnknown:
      break;
  }
  // The switch has no default, so a compiler can warn when a new format lacks a code. kUnknown
  // ends up here and gives 0.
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
  // An unknown colour model gives an empty string and not a code, so callers must allow for it.
  return {};
}

std::string FormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::kJPEG:
      return "JPEG";
    case PictureFormat::kPNG:
      return "PNG";
    case PictureFormat::kTIFF:
      return "TIFF";
    case PictureFormat::kEPS:
      return "EPS";
    case PictureFormat::kPhotoshop:
      return "Photoshop";
    case PictureFormat::kGIF:
      return "GIF";
    case PictureFormat::kPDF:
      return "PDF";
    case PictureFormat::kBMP:
      return "BMP";
    case PictureFormat::kUnknown:
      break;
  }
  return "unknown";
}

}  // namespace host::pictures
