// An in-process host-9 host for the classic units linked into the tests: the glue of the linked XTension code holds
// the host's groups, acquired with the calls the code makes, and a fixture layout can be opened.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "host/app/host_app.h"

namespace classictest {

// A profile of the host version whose listed calls ("group number") answer a failure.
host::HostProfile ProfileOf(HostVersion version, std::initializer_list<const char*> failing = {});
inline host::HostProfile Host9(std::initializer_list<const char*> failing = {}) {
  return ProfileOf(HostVersion::k9, failing);
}
inline host::HostProfile Host7(std::initializer_list<const char*> failing = {}) {
  return ProfileOf(HostVersion::k7, failing);
}
inline host::HostProfile Host6(std::initializer_list<const char*> failing = {}) {
  return ProfileOf(HostVersion::k6, failing);
}

class ClassicHost {
 public:
  explicit ClassicHost(host::HostProfile profile = Host9());
  ~ClassicHost();
  ClassicHost(const ClassicHost&) = delete;
  ClassicHost& operator=(const ClassicHost&) = delete;

  host::HostApp& app() { return *app_; }
  host::model::Model& model() { return app_->model(); }
  // Opens tests/data/layouts/NAME; false with the reader's message added to the test's failures.
  bool open(const std::string& name);
  host::model::BoxId item(const std::string& name);
  host::model::BoxId cell(const std::string& table, int row, int column);
  void select(const std::string& name);
  void tool(uint8_t code) { model().SetTool(code); }
  // The host's preferences folder, fresh for each host.
  const std::filesystem::path& preferencesFolder() const { return prefs_; }

 private:
  std::optional<std::string> previousPrefs_;  // before prefs_: the folder's making fills it
  std::filesystem::path prefs_;
  std::unique_ptr<host::HostApp> app_;
};

}  // namespace classictest
