// Host-folder paths and the replace-in-place steps of installing.
#include "TalliskSetup/ProductFiles.h"

#include "platform/cocoa/FileManager.h"

namespace setup {

namespace {

using platform::cocoa::FileError;
using platform::cocoa::FileManager;

// Enough tries to step past leftovers of earlier runs; a folder holding more is not one this installer made.
constexpr int kMaxHiddenNameTries = 100;

// A hidden name beside `path` that nothing uses: ".NAME.SUFFIX", then ".NAME.SUFFIX-2" and so on. Its extension is
// SUFFIX, so the host never takes it for an XTension.
std::optional<std::string> UnusedHiddenPath(const std::string& path, const std::string& suffix) {
  const std::string folder = FolderHolding(path);
  const std::string base = (folder == "/" ? "" : folder) + "/." + LastComponent(path) + "." + suffix;
  for (int n = 1; n <= kMaxHiddenNameTries; ++n) {
    std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    if (!FileManager::itemExists(candidate)) return candidate;
  }
  return std::nullopt;
}

bool Fail(FileError* error, long code, std::string description) {
  if (error != nullptr) {
    error->code = code;
    error->localizedDescription = std::move(description);
    error->posixError = 0;
  }
  return false;
}

}  // namespace

std::string WithoutTrailingSlashes(const std::string& path) {
  std::string clean = path;
  while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  return clean;
}

std::string LastComponent(const std::string& path) {
  const std::string clean = WithoutTrailingSlashes(path);
  const std::size_t slash = clean.rfind('/');
  return slash == std::string::npos || clean == "/" ? clean : clean.substr(slash + 1);
}

std::string FolderHolding(const std::string& path) {
  const std::string clean = WithoutTrailingSlashes(path);
  const std::size_t slash = clean.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return clean.substr(0, slash);
}

std::string NameWithoutExtension(const std::string& path) {
  const std::string name = LastComponent(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::optional<std::string> MoveAside(const std::string& path, FileError* error) {
  const auto aside = UnusedHiddenPath(path, "previous");
  if (!aside) {
    Fail(error, platform::cocoa::FileErrorCode::WriteUnknown,
         "\u201C" + LastComponent(path) + "\u201D couldn\u2019t be removed.");
    return std::nullopt;
  }
  if (!FileManager::moveItem(path, *aside, error)) return std::nullopt;
  return aside;
}

bool CopyIntoPlace(const std::string& source, const std::string& destination, FileError* error) {
  // The direct copy answers the file manager's own error for an occupied destination and touches nothing.
  if (FileManager::itemExists(destination)) return FileManager::copyItem(source, destination, error);
  const auto staging = UnusedHiddenPath(destination, "installing");
  if (!staging) {
    return Fail(error, platform::cocoa::FileErrorCode::WriteUnknown,
                "\u201C" + LastComponent(source) + "\u201D couldn\u2019t be copied to \u201C" +
                    LastComponent(FolderHolding(destination)) + "\u201D.");
  }
  if (!FileManager::copyItem(source, *staging, error)) return false;
  if (FileManager::moveItem(*staging, destination, error)) return true;
  FileManager::removeItem(*staging);
  return false;
}

}  // namespace setup
