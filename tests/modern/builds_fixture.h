// One of the two modern bundles loaded into a host with the palette open on a tab, driven through the shell, for
// tests that run the same steps against both builds.
#pragma once

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "host/shell/shell.h"
#include "modern/TalliskGlobals.h"
#include "palette_host.h"
#include "platform/cocoa/PropertyValue.h"
#include "platform/cocoa/TextField.h"

namespace palettetest {

class BuildsTest : public ::testing::TestWithParam<HostVersion> {
 protected:
  // Opens the fixture layout with the palette on `tab`, context switching off.
  void Launch(const std::string& layout, int64_t tab,
              const std::vector<std::pair<std::string, platform::cocoa::PropertyValue>>& extra = {}) {
    PaletteOptions options;
    options.version = GetParam();
    options.layout = layout;
    h = std::make_unique<PaletteHost>(options);
    platform::cocoa::PropertyValue prefs;
    prefs.dictionary()[prefkey::kCurrentTab] = platform::cocoa::PropertyValue(tab);
    prefs.dictionary()[prefkey::kContextSensitivePalette] = platform::cocoa::PropertyValue(false);
    for (const auto& [key, value] : extra) prefs.dictionary()[key] = value;
    h->storePreferences(prefs);
    h->launch();
    shell = std::make_unique<host::Shell>(h->app(), out, err);
  }
  void TearDown() override {
    shell.reset();
    if (h) h->quit();
  }

  bool host10() const { return GetParam() == HostVersion::k10; }
  std::string run(const std::string& line) {
    out.str("");
    EXPECT_TRUE(shell->execute(line)) << line << ": " << err.str();
    return out.str();
  }
  std::string field(const std::string& outlet) {
    auto* f = h->control<platform::cocoa::TextField>(outlet);
    return f != nullptr ? f->stringValue() : std::string("(none)");
  }
  fixedrect bounds(const std::string& name) {
    auto& m = h->app().model();
    return m.FindItem(m.FindItemByName(m.current_layout(), name))->bounds;
  }

  std::unique_ptr<PaletteHost> h;
  std::unique_ptr<host::Shell> shell;
  std::ostringstream out;
  std::ostringstream err;
};

}  // namespace palettetest
