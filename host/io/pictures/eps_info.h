// What the host knows of an EPS file beyond its picture facts, for its EPS information record: the sections of a
// DOS EPS binary header, whether the file is separated into plate files, its bounding box, and the fonts and colours
// its header comments list (%%DocumentFonts:, %%DocumentProcessColors:, %%DocumentCustomColors:, each with their
// %%+ continuation lines). Only the header comments are read, within the segment budget; lines end at CR, LF or
// CRLF. Counts and name lengths are capped, so no file can make the host hold more than a few kilobytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "host/io/pictures/picture_facts.h"

namespace host::pictures {

// The plate bits of the record's flag word.
inline constexpr uint16_t kEPSPlatesCMYK = 0x40;          // %%CyanPlate: (separated into process plates)
inline constexpr uint16_t kEPSPlatesMultichannel = 0x80;  // %%PlateFile: without a cyan plate
// At most this many font and colour names, each at most kEPSMaxNameLength bytes (longer ones are left out).
inline constexpr std::size_t kEPSMaxNames = 256;
inline constexpr std::size_t kEPSMaxNameLength = 255;

struct EPSInfo {
  bool readable = false;           // an EPS: plain PostScript, or a DOS binary header whose sections lie in the file
  uint16_t flags = 0;
  uint32_t postScriptOffset = 0;   // 0 for a plain PostScript file
  uint32_t postScriptLength = 0;   // the file's size for a plain one
  uint32_t tiffOffset = 0;         // the DOS header's TIFF preview; 0 and 0 for none
  uint32_t tiffLength = 0;
  int32_t left = 0, bottom = 0, right = 0, top = 0;  // whole points; 0s when the file names none
  std::vector<std::string> fonts;
  std::vector<std::string> colours;  // process colours first, then custom colours, in the file's order
};

EPSInfo ReadEPSInfo(ByteSource& source);
EPSInfo ReadEPSInfo(std::span<const uint8_t> bytes);
// A file that cannot be opened, or is not a regular file, gives `readable` false.
EPSInfo ReadEPSInfoFromFile(const std::filesystem::path& path);

}  // namespace host::pictures
