// What the host answers to scripts (its scripting interface): counts of projects, layouts, stories, and of the
// composed lines and paragraphs of stories, of a box and of the text selection, from the model and the composer.
#pragma once

#include "platform/cocoa/AppleScript.h"

namespace host {

class HostApp;

class HostScripting : public platform::cocoa::ScriptableApplication {
 public:
  // The name scripts tell.
  static constexpr const char* kApplicationName = "QuarkXPress";

  explicit HostScripting(HostApp& app) : app_(app) {}
  std::optional<int64_t> countElements(const std::string& elementClass,
                                       const std::vector<platform::cocoa::ScriptObject>& container) override;

 private:
  HostApp& app_;
};

}  // namespace host
