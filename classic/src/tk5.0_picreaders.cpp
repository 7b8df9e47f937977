// The TIFF and Photoshop EPS readers.
#include "classic/src/tk5.0_picreaders.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"

namespace fm = platform::carbon;
using platform::ByteOrder;
using platform::ByteReader;

namespace {

constexpr int16_t kTagCompression = 259;
constexpr int16_t kTagPhotometric = 262;
constexpr int16_t kTagXResolution = 283;
constexpr int16_t kTagResolutionUnit = 296;
constexpr int16_t kStringImageDataKeyword = 5;
constexpr std::string_view kCyanPlate = "%%CyanPlate:";
constexpr std::size_t kPlateNameLimit = 254;

// A tab or a null byte does not end a word. Each of the three enders closes one word, so two in a
// row, such as CR LF, give an empty word between them.
bool IsWordEnd(uint8_t c) { return c == 13 || c == 10 || c == ' '; }

}  // namespace

// Walks the directory once and keeps the first entry of each of four tags. The resolution is only
// located here; ReadTIFFRational fetches it with the `order` and `rationalOffset` left by this
// call. On an error the facts found so far stay in `facts`.
int16_t ReadTIFFDirectory(ByteReader& file, TIFFFacts& facts, ByteOrder& order, bool& hasRational,
                          uint32_t& rationalOffset) {
  facts = TIFFFacts{};
  hasRational = false;
  uint16_t byteOrder = 0;
  if (!file.u16be(byteOrder)) return fm::eofErr;
  // Both bytes of the mark are equal, so it can be read before the byte order is known.
  if (byteOrder == 0x4949) {
    order = ByteOrder::kLittle;
  } else if (byteOrder == 0x4D4D) {
    order = ByteOrder::kBig;
  } else {
    return 0;
  }
  uint16_t version = 0;
  if (!file.u16(version, order)) return fm::eofErr;
  if (version != 42) return 0;
  uint32_t directory = 0;
  uint16_t entries = 0;
  if (!file.u32(directory, order) || !file.seek(directory) || !file.u16(entries, order)) return fm::eofErr;

  bool seenPhotometric = false, seenUnit = false, seenCompression = false;
  // Stops once all four tags are seen, so a directory cut short after the last of them is still no
  // error.
  for (uint32_t i = 0; i < entries && !(hasRational && seenPhotometric && seenUnit && seenCompression); ++i) {
    uint16_t tag = 0;
    if (!file.u16(tag, order)) return fm::eofErr;
    const auto t = static_cast<int16_t>(tag);
    int16_t* shortResult = nullptr;
    bool* seen = nullptr;
    if (t == kTagPhotometric) shortResult = &facts.photometric, seen = &seenPhotometric;
    if (t == kTagResolutionUnit) shortResult = &facts.resolutionUnit, seen = &seenUnit;
    if (t == kTagCompression) shortResult = &facts.compression, seen = &seenCompression;
    // An entry is 12 bytes: tag 2, type 2, count 4, value 4. Each branch must use up the 10 after
    // the tag (6+4, 6+2+2 or 10), or the next tag would be read from the wrong place. A repeated
    // tag falls through to the plain skip.
    if (t == kTagXResolution && !hasRational) {
      uint32_t offset = 0;
      if (!file.skip(6) || !file.u32(offset, order)) return fm::eofErr;
      rationalOffset = offset;
      hasRational = true;
    } else if (shortResult != nullptr && !*seen) {
      // The first 16 bits of the value field, whatever the entry's type says: these tags are SHORT.
      uint16_t value = 0;
      if (!file.skip(6) || !file.u16(value, order) || !file.skip(2)) return fm::eofErr;
      *shortResult = static_cast<int16_t>(value);
      *seen = true;
    } else if (!file.skip(10)) {
      return fm::eofErr;
    }
  }
  return 0;
}

int16_t ReadTIFFRational(ByteReader& file, uint32_t offset, ByteOrder order, TIFFFacts& facts) {
  uint32_t numerator = 0, denominator = 0;
  // The sum is taken in 64 bits: at offset 0xFFFFFFFE a 32-bit sum would wrap to 2 and read the
  // wrong bytes instead of failing.
  if (!file.u32At(offset, numerator, order) || !file.u32At(uint64_t{offset} + 4, denominator, order)) {
    return fm::eofErr;
  }
  // The file's numbers are unsigned. From 2147483648 up they turn negative here, and 0xFFFFFFFF
  // becomes -1, which the users of the facts take as not found.
  facts.resolutionNumerator = static_cast<int32_t>(numerator);
  facts.resolutionDenominator = static_cast<int32_t>(denominator);
  return 0;
}

int16_t ParseTIFFBytes(std::span<const uint8_t> bytes, TIFFFacts& facts) {
  ByteReader file(bytes);
  ByteOrder order = ByteOrder::kBig;
  bool hasRational = false;
  uint32_t offset = 0;
  if (const int16_t err = ReadTIFFDirectory(file, facts, order, hasRational, offset)) return err;
  // Without an XResolution entry there is no offset to follow; the two resolution numbers stay -1
  // and the result is still 0.
  if (!hasRational) return 0;
  return ReadTIFFRational(file, offset, order, facts);
}

namespace {

// Opens the data fork of `file` read-only.
int16_t OpenDataFork(const fm::FSRef* file, fm::FSIORefNum& fork) {
  fm::HFSUniStr255 name;
  // If the name lookup fails, the fork is opened with a zero-length name.
  if (fm::FSGetDataForkName(&name) != 0) name = fm::HFSUniStr255{};
  return fm::FSOpenFork(file, name.length, name.unicode, fm::fsRdPerm, &fork);
}

}  // namespace

int16_t MyParseTIFF(const fm::FSRef* file, int16_t* photometric, int32_t* resolutionNumerator,
                    int32_t* resolutionDenominator, int16_t* resolutionUnit, int16_t* compression) {
  TIFFFacts facts;
  // Copies the facts to the five outputs and passes the result code through, so a return by way of
  // it also hands over what was read before an error.
  auto give = [&](int16_t result) {
    *photometric = facts.photometric;
    *resolutionNumerator = facts.resolutionNumerator;
    *resolutionDenominator = facts.resolutionDenominator;
    *resolutionUnit = facts.resolutionUnit;
    *compression = facts.compression;
    return result;
  };
  // Sets the outputs to -1 now, because a failed first opening returns without going through
  // `give`.
  give(0);
  fm::FSIORefNum fork = 0;
  if (const int16_t err = OpenDataFork(file, fork)) return err;
  ByteReader reader = fm::FSForkReader(fork);
  ByteOrder order = ByteOrder::kBig;
  bool hasRational = false;
  uint32_t offset = 0;
  const int16_t err = ReadTIFFDirectory(reader, facts, order, hasRational, offset);
  // Closed before the result is looked at, so an error cannot leave the fork open.
  fm::FSCloseFork(fork);
  if (err != 0 || !hasRational) return give(err);

  // The value lies elsewhere in the file: a fresh opening reads it.
  if (const int16_t open = OpenDataFork(file, fork)) return give(open);
  // The earlier reader belongs to the closed fork and must be replaced before the next read.
  reader = fm::FSForkReader(fork);
  const int16_t read = ReadTIFFRational(reader, offset, order, facts);
  fm::FSCloseFork(fork);
  return give(read);
}

// A run longer than the limit is cut there. ScanPhotoshopEPS then steps over one byte and takes
// what follows as a new word.
void MyRead1PSWord(const uint8_t* buffer, std::size_t position, std::size_t end, Str255& word) {
  word[0] = 0;
  std::size_t n = 0;
  while (position < end && n < pstr::kCapacity && !IsWordEnd(buffer[position])) {
    word[++n] = buffer[position++];
  }
  word[0] = static_cast<unsigned char>(n);
}

// "-12a" gives -12; an empty word or one that starts with a letter gives 0.
int32_t PSWordToNumber(const Str255& word) {
  const std::string_view text = pstr::View(word);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  // One above the largest 32-bit number, so that -2147483648 can still be reached; a positive
  // value is brought down to 2147483647 at the end.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Clamped at each digit, so the product stays far inside 64 bits however long the word is.
    value = std::min(kLimit, value * 10 + (text[i] - '0'));
  }
  if (negative) return static_cast<int32_t>(-value);
  return static_cast<int32_t>(std::min(value, kLimit - 1));
}

// Goes word by word and returns at the keyword, so a plate name counts only if it stands before
// it; of several, the last one stays. The plate is also handed back with -1, which ReadEPSFacts
// relies on.
int16_t ScanPhotoshopEPS(std::span<const uint8_t> data, std::string_view keyword, EPSFacts& facts, Str255& plate) {
  plate[0] = 0;
  const uint8_t* bytes = data.data();
  const std::size_t end = data.size();
  Str255 word;
  std::size_t position = 0;
  while (position < end) {
    MyRead1PSWord(bytes, position, end, word);
    const std::size_t wordEnd = position + word[0];
    const std::string_view text = pstr::View(word);
    // Empty words do occur, between two enders in a row, and would match an empty keyword.
    if (!keyword.empty() && text == keyword) {
      int32_t numbers[6] = {};
      // Exactly one ender is stepped over between numbers, so a double space gives an empty word
      // and a 0. Past the end the words are empty too, and the missing numbers become 0.
      std::size_t next = wordEnd + 1;
      for (int32_t& number : numbers) {
        MyRead1PSWord(bytes, next, end, word);
        number = PSWordToNumber(word);
        next += std::size_t{word[0]} + 1;
      }
      // The second number is read only to get past it.
      facts.columns = numbers[0];
      facts.depth = numbers[2];
      facts.mode = numbers[3];
      facts.extraChannels = numbers[4];
      facts.sixth = numbers[5];
      return 0;
    }
    if (text == kCyanPlate) {
      // A plate name may contain spaces, so it is not read as a word. `position` does not follow
      // `from`; the name's own words are scanned again as ordinary ones.
      std::size_t from = wordEnd + 1, n = 0;
      while (from < end && n < kPlateNameLimit && bytes[from] != 13) plate[++n] = bytes[from++];
      plate[0] = static_cast<unsigned char>(n);
    }
    // The extra 1 also moves the scan on after an empty word, without which the loop would not
    // end.
    position = wordEnd + 1;
  }
  return -1;
}

bool EPSScanLength(int32_t start, int64_t endOfFile, std::size_t& length) {
  if (start < 0 || start >= endOfFile) return false;
  // A start of 100 in a file of 500 bytes gives 400; in one of 3000000 bytes it gives the limit,
  // 2000000. The length is at least 1, since the start lies below the end.
  length = static_cast<std::size_t>(std::min<int64_t>(endOfFile - start, kEPSScanLimit));
  return true;
}

int16_t ParsePhotoshopEPSBytes(int32_t start, std::span<const uint8_t> file, std::string_view keyword,
                               EPSFacts& facts, Str255& plate) {
  plate[0] = 0;
  std::size_t length = 0;
  if (!EPSScanLength(start, static_cast<int64_t>(file.size()), length)) return -1;
  // The subspan is in range because the length is at most the file size less `start`.
  return ScanPhotoshopEPS(file.subspan(static_cast<std::size_t>(start), length), keyword, facts, plate);
}

// The five number pointers are inputs as well: their values are copied in and written back, so
// they must be set before the call. An error before the scan leaves them alone but has already
// emptied `plate`.
int16_t MyParsePhotoshopEPS(int32_t start, const fm::FSRef* file, int32_t* columns, int32_t* depth, int32_t* mode,
                            int32_t* extraChannels, int32_t* sixth, Str255& plate) {
  plate[0] = 0;
  fm::FSIORefNum fork = 0;
  if (const int16_t err = OpenDataFork(file, fork)) return err;
  int64_t endOfFile = 0;
  if (const int16_t err = fm::FSGetForkSize(fork, &endOfFile)) {
    fm::FSCloseFork(fork);
    return err;
  }
  std::size_t length = 0;
  if (!EPSScanLength(start, endOfFile, length)) {
    fm::FSCloseFork(fork);
    return -1;
  }
  std::vector<uint8_t> block;
  // The block can reach 2000000 bytes; a failed allocation is turned into an error code after the
  // fork is closed.
  try {
    block.resize(length);
  } catch (const std::bad_alloc&) {
    fm::FSCloseFork(fork);
    return fm::memFullErr;
  }
  uint32_t actual = 0;
  const int16_t read =
      fm::FSReadFork(fork, fm::fsFromStart, start, static_cast<uint32_t>(length), block.data(), &actual);
  fm::FSCloseFork(fork);
  if (read != 0) return read;

  Str255 keyword;
  GETSTRING(keyword, kStringImageDataKeyword, 255);
  // Starts from the caller's numbers, so that a scan without a match writes the same ones back.
  EPSFacts facts{*columns, *depth, *mode, *extraChannels, *sixth};
  const int16_t found = ScanPhotoshopEPS(block, pstr::View(keyword), facts, plate);
  *columns = facts.columns;
  *depth = facts.depth;
  *mode = facts.mode;
  *extraChannels = facts.extraChannels;
  *sixth = facts.sixth;
  return found;
}
