// Small string helpers shared by the stand-ins and the XTensions.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The parts of `s` between the separators; an empty string gives one empty part.
inline std::vector<std::string> SplitString(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace platform
