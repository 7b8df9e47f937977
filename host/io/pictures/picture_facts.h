// Header facts of a picture file: format, pixel size, resolution, colour space and TIFF compression, read without
// decoding any image data. JPEG, PNG and TIFF go through libjpeg, libpng and libtiff fed from one bounded in-memory
// source; EPS and Photoshop files through their own header fields. A damaged or unknown file gives a result with
// `readable` false and a reason, never a read outside the file's bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace host::pictures {

enum class PictureFormat { kUnknown, kJPEG, kPNG, kTIFF, kEPS, kPhotoshop, kGIF, kPDF };

// Colour models as the host's four-character codes name them ('QRGB' ...).
enum class ColourModel { kUnknown, kGray, kRGB, kCMYK, kLab };

struct PictureFacts {
  PictureFormat format = PictureFormat::kUnknown;
  bool readable = false;     // the header was read in full
  std::string error;         // why not, when not readable
  int64_t width = 0;         // pixels (EPS: bounding-box points)
  int64_t height = 0;
  double xResolution = 0;    // dots per inch; 0 when the file names none
  double yResolution = 0;
  ColourModel colour = ColourModel::kUnknown;
  int tiffCompression = 0;   // TIFF tag 259; 0 for other formats
};

// The facts of a file's bytes.
PictureFacts ReadPictureFacts(std::span<const uint8_t> bytes);
// The facts of a file; a file that cannot be opened gives `readable` false. Reads at most kMaxPictureFileBytes.
PictureFacts ReadPictureFactsFromFile(const std::filesystem::path& path);

inline constexpr std::uintmax_t kMaxPictureFileBytes = 64u << 20;

// The host's file-type code (Mac OS type, most significant byte first) for a format: 'JPEG', 'PNGf', 'TIFF' ...
uint32_t FileTypeCode(PictureFormat format);
// The host's colour-space code as its four bytes in memory order ("QRGB" ...); empty for an unknown model.
std::string ColourSpaceCode(ColourModel colour);

// A cursor over a byte range that refuses any read past its end; the one reader every format goes through.
class BoundedReader {
 public:
  explicit BoundedReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  std::size_t size() const { return bytes_.size(); }
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  // Moves to an absolute position; false (position unchanged) beyond the end.
  bool seek(uint64_t position);
  // Copies up to `count` bytes; answers how many were copied.
  std::size_t read(void* out, std::size_t count);
  // Fixed-width reads; false at the end (nothing consumed).
  bool u8(uint8_t& v);
  bool u16be(uint16_t& v);
  bool u32be(uint32_t& v);
  bool skip(uint64_t count);

 private:
  std::span<const uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace host::pictures
