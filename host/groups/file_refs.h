// The host's file references (XTFileRef): a POSIX path, empty until a call fills it.
#pragma once

#include <string>

#include "sdk/calls/files.h"

struct XTFileRefRec {
  std::string path;
};

namespace host {

// Live file references are counted under this kind until disposed of.
inline constexpr const char* kFileRefKind = "file ref";

}  // namespace host
