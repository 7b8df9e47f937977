// Building host application folders from the staged bundles, for tests that load real XTensions.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testhost {

inline constexpr const char* kModern7 = "Orvanel Tallisk 7.xnt";
inline constexpr const char* kModern6 = "Orvanel Tallisk 6.xnt";

std::filesystem::path StagedBundle(const std::string& fileName);
std::filesystem::path TestBundle(const std::string& fileName);

// A fresh application folder whose XTensions folder links the given bundles; removed with the object.
class AppFolder {
 public:
  explicit AppFolder(const std::vector<std::filesystem::path>& bundles);
  ~AppFolder();
  AppFolder(const AppFolder&) = delete;
  AppFolder& operator=(const AppFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path xtensions() const { return path_ / "XTensions"; }

 private:
  std::filesystem::path path_;
};

}  // namespace testhost
