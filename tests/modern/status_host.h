// An in-process host for the modern units linked into the tests: the host runs with a fixture layout open and the
// glue of the linked XTension code holds the host's groups, acquired with the calls the code makes.
#pragma once


#include <initializer_list>
#include <memory>
#include <string>

#include "host/app/host_app.h"

namespace statustest {

// A host profile whose listed calls ("group number") answer a failure.
inline host::HostProfile Failing(std::initializer_list<const char*> calls) {
  host::HostProfile p;
  for (const char* c : calls) p.failingCalls.insert(c);
  return p;
}

class BoundHost {
 public:
  explicit BoundHost(host::HostProfile profile = {});
  ~BoundHost();
  BoundHost(const BoundHost&) = delete;
  BoundHost& operator=(const BoundHost&) = delete;

  host::HostApp& app() { return *app_; }
  host::model::Model& model() { return app_->model(); }
  // Opens tests/data/layouts/NAME; false with the reader's message added to the test's failures.
  bool open(const std::string& name);
  // The item of the current layout with this name; 0 when there is none.
  host::model::BoxId item(const std::string& name);
  host::model::BoxId cell(const std::string& table, int row, int column);
  // The current layout's document value, as the host names it at the boundary.
  int32_t docValue();
  void select(const std::string& name);
  void tool(uint8_t code) { model().SetTool(code); }

 private:
  std::unique_ptr<host::HostApp> app_;
};

}  // namespace statustest
