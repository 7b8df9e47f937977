// The EPS header comments the host's EPS information holds.
#include "host/io/pictures/eps_info.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace host::pictures {

namespace {

constexpr uint8_t kDosMagic[4] = {0xC5, 0xD0, 0xD3, 0xC6};
constexpr std::size_t kMaxLine = 4096;  // a longer line is cut: its rest is ignored

enum class ListKey { kNone, kFonts, kColours, kCustomColours };

// substr clamps to the line's length, so a line shorter than the key compares unequal instead of
// reading past its end.
bool StartsWith(std::string_view line, std::string_view key) { return line.substr(0, key.size()) == key; }

void AddName(std::vector<std::string>& names, std::string_view name) {
  // An empty, overlong or surplus name is dropped whole, and the caller is not told. Repeated
  // names are kept, and each one counts toward the cap.
  if (name.empty() || name.size() > kEPSMaxNameLength || names.size() >= kEPSMaxNames) return;
  names.emplace_back(name);
}

// Whitespace-separated names; "(atend)" defers the list to the trailer, which is not read.
void AddWords(std::vector<std::string>& names, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
    const std::string_view word = text.substr(i, j - i);
    if (word != "(atend)") AddName(names, word);
    i = j;
  }
}

// Custom colour names are PostScript strings in parentheses; a bare word counts as one name too.
void AddStrings(std::vector<std::string>& names, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    if (text[i] == '(') {
      const std::size_t close = text.find(')', i + 1);
      // Without a closing parenthesis the name runs to the end of the text. For "(Warm Red)
      // (Gold)" the first pass takes "Warm Red" and leaves i on the space before "(Gold)".
      const std::string_view name = text.substr(i + 1, (close == std::string_view::npos ? text.size() : close) - i - 1);
      if (name != "atend") AddName(names, name);
      i = close == std::string_view::npos ? text.size() : close + 1;
    } else {
      std::size_t j = i;
      while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
      AddName(names, text.substr(i, j - i));
      i = j;
    }
  }
}

// Four whole numbers within ±2^30; false for anything else ("(atend)" among them).
bool ParseBox(std::string_view text, int32_t (&box)[4]) {
  std::string s(text);
  const char* p = s.c_str();
  constexpr long kLimit = 1L << 30;
  for (int32_t& v : box) {
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(p, &end);
    // The negated test also turns NaN away, and the limit keeps the cast below within int32_t.
    // strtod accepts fractions and the cast drops them toward zero, so "10.7" gives 10.
    if (end == p || errno != 0 || !(d > -kLimit && d < kLimit)) return false;
    v = static_cast<int32_t>(d);
    p = end;
  }
  return true;
}

// Takes one header line without its line end. `last` must be the same variable for a whole header,
// since it tells a "%%+" line which list it continues. A "%%+" line leaves it unchanged, so
// several can follow one another, while any other line ends the list.
void TakeLine(std::string_view line, EPSInfo& info, ListKey& last) {
  auto rest = [&](std::string_view key) { return line.substr(key.size()); };
  if (StartsWith(line, "%%+")) {
    const std::string_view more = rest("%%+");
    if (last == ListKey::kFonts) AddWords(info.fonts, more);
    if (last == ListKey::kColours) AddWords(info.colours, more);
    if (last == ListKey::kCustomColours) AddStrings(info.colours, more);
    return;
  }
  last = ListKey::kNone;
  if (StartsWith(line, "%%BoundingBox:")) {
    int32_t box[4];
    // The numbers go to a local box first, so a line that fails halfway leaves `info` as it was. A
    // later valid box replaces an earlier one.
    if (ParseBox(rest("%%BoundingBox:"), box)) {
      info.left = box[0];
      info.bottom = box[1];
      info.right = box[2];
      info.top = box[3];
    }
  } else if (StartsWith(line, "%%DocumentFonts:")) {
    AddWords(info.fonts, rest("%%DocumentFonts:"));
    last = ListKey::kFonts;
  } else if (StartsWith(line, "%%DocumentProcessColors:")) {
    AddWords(info.colours, rest("%%DocumentProcessColors:"));
    last = ListKey::kColours;
  } else if (StartsWith(line, "%%DocumentCustomColors:")) {
    AddStrings(info.colours, rest("%%DocumentCustomColors:"));
    last = ListKey::kCustomColours;
  } else if (StartsWith(line, "%%CyanPlate:")) {
    // A cyan plate clears the multichannel bit, and "%%PlateFile:" sets that bit only while the
    // CMYK bit is clear. The two bits therefore exclude each other in whichever order the comments
    // come.
    info.flags = static_cast<uint16_t>((info.flags & ~kEPSPlatesMultichannel) | kEPSPlatesCMYK);
  } else if (StartsWith(line, "%%PlateFile:")) {
    if ((info.flags & kEPSPlatesCMYK) == 0) info.flags |= kEPSPlatesMultichannel;
  }
}

}  // namespace

EPSInfo ReadEPSInfo(ByteSource& source) {
  EPSInfo info;
  ByteReader r(source, kSegmentBudget);
  uint64_t start = 0, end = r.size();
  uint8_t magic[4] = {};
  if (r.copy(magic, 4) && std::memcmp(magic, kDosMagic, 4) == 0) {
    uint32_t words[6] = {};  // PostScript, metafile and TIFF sections: offset and length each
    // The copy above left the reader just past the magic, where these words begin. An early return
    // from here on leaves `readable` false.
    for (uint32_t& w : words) {
      if (!r.u32le(w)) return info;
    }
    const uint64_t size = r.size();
    // Comparing the length with what remains after the offset avoids a 32-bit sum that could wrap
    // around.
    auto inside = [&](uint32_t offset, uint32_t length) { return offset <= size && length <= size - offset; };
    if (!inside(words[0], words[1])) return info;
    start = words[0];
    end = uint64_t{words[0]} + words[1];
    info.postScriptOffset = words[0];
    info.postScriptLength = words[1];
    // A preview that is absent or reaches outside the file is left at 0 and 0, and the PostScript
    // section is still read.
    if (words[4] != 0 && words[5] != 0 && inside(words[4], words[5])) {
      info.tiffOffset = words[4];
      info.tiffLength = words[5];
    }
  } else {
    info.postScriptLength = static_cast<uint32_t>(std::min<uint64_t>(end, UINT32_MAX));
  }
  if (!r.seek(start)) return info;
  uint8_t head[2] = {};
  if (end - start < 2 || !r.copy(head, 2) || head[0] != '%' || head[1] != '!') return info;
  info.readable = true;
  // The two bytes checked above are already consumed, so the first line starts with them put back.
  std::string line = "%!";
  ListKey last = ListKey::kNone;
  // The header comments: up to %%EndComments or the first line that is no comment.
  while (r.position() < end) {
    uint8_t c = 0;
    if (!r.u8(c)) break;
    if (c != '\r' && c != '\n') {
      if (line.size() < kMaxLine) line.push_back(static_cast<char>(c));
      continue;
    }
    // The line between the CR and the LF of a CRLF pair is empty and is skipped here, so it
    // neither ends the header nor breaks a "%%+" list.
    if (!line.empty()) {
      if (line[0] != '%' || StartsWith(line, "%%EndComments")) return info;
      TakeLine(line, info, last);
    }
    line.clear();
  }
  // A last line that meets the section's end or a failed read before its line end is still taken.
  if (!line.empty() && line[0] == '%') TakeLine(line, info, last);
  return info;
}

EPSInfo ReadEPSInfo(std::span<const uint8_t> bytes) {
  MemorySource source(bytes);
  return ReadEPSInfo(source);
}

EPSInfo ReadEPSInfoFromFile(const std::filesystem::path& path) {
  EPSInfo info;
  // When the file is refused the callback does not run, so `info` keeps its defaults and the
  // result needs no check here.
  ReadRegularFile(path, [&](ByteSource& source) { info = ReadEPSInfo(source); });
  return info;
}

}  // namespace host::pictures
