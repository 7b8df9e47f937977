/*
 * Sets up and tears down a simulated host inside the test process, and gives tests short ways to
 * reach its layout items. Construction redirects the preferences folder through the environment,
 * creates the host application, then binds the linked code's group slots to it. Destruction undoes
 * this in reverse and puts the environment back. The environment variable and the bound groups are
 * process-wide state, so two of these hosts should not overlap.
 */
#include "classic_host.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>

#include "bound_groups.h"
#include "sdk/glue/xtglue.h"

namespace classictest {

namespace {

uint32_t OtherGroupId(const host::HostApp& app, GroupSlot slot) {
  // Group ids of other XTensions are relative to the base the host gave them. An absent XTension
  // yields 0, even when an offset is asked for.
  auto base = [&](const char* code, uint32_t offset = 0) {
    const host::OtherXTension* x = app.otherXTensions().find(code);
    return x != nullptr ? x->baseGroupId + offset : 0u;
  };
  switch (slot) {
    case GroupSlot::gQXAccessorStringFuncGrpH:
      return compgroup::kAccessorString;
    case GroupSlot::gXUnicodePropFuncGrpH:
      return compgroup::kUnicodeProp;
    case GroupSlot::gXUnicodeConvFuncGrpH:
      return compgroup::kUnicodeConv;
    case GroupSlot::gQXMutableStringFuncGrpH:
      return compgroup::kMutableString;
    case GroupSlot::gQXStringArrayFuncGrpH:
      return compgroup::kStringArray;
    case GroupSlot::gTableFuncHndl:
      return base("XPTA");
    case GroupSlot::gDropShadowFunc1Hndl:
      return base("QFAU");
    case GroupSlot::gLayerUIFunc1Hndl:
      return base("QLYI");
    case GroupSlot::gWebFuncGroupH:
      return base("QRkP");
    case GroupSlot::gWebFormsFuncGroupH:
      return base("QRkP", 1);
    default:
      return 0;
  }
}

}  // namespace

host::HostProfile ProfileOf(HostVersion version, std::initializer_list<const char*> failing) {
  host::HostProfile p;
  p.version = version;
  for (const char* c : failing) p.failingCalls.insert(c);
  return p;
}

namespace {

// A fresh preferences folder, so that no test reads or writes the user's preferences files.
std::filesystem::path FreshPreferencesFolder(std::optional<std::string>* previous) {
  if (const char* v = std::getenv("TALLISK_PREFERENCES_DIR")) *previous = v;
  char pattern[] = "/tmp/tallisk-classic-prefs-XXXXXX";
  const char* made = ::mkdtemp(pattern);
  // Without a new folder the tests share /tmp itself, which is why the destructor compares against
  // that path before deleting.
  std::filesystem::path folder = made != nullptr ? made : "/tmp";
  ::setenv("TALLISK_PREFERENCES_DIR", folder.c_str(), 1);
  return folder;
}

}  // namespace

ClassicHost::ClassicHost(host::HostProfile profile)
    : prefs_(FreshPreferencesFolder(&previousPrefs_)), app_(std::make_unique<host::HostApp>(std::move(profile))) {
  testhost::BindGroups(*app_, OtherGroupId);
}

ClassicHost::~ClassicHost() {
  // The glue still holds groups of this host, so they are forgotten while the host exists.
  XTForgetGroups();
  app_.reset();
  std::error_code ec;
  if (prefs_ != "/tmp") std::filesystem::remove_all(prefs_, ec);
  if (previousPrefs_) {
    ::setenv("TALLISK_PREFERENCES_DIR", previousPrefs_->c_str(), 1);
  } else {
    ::unsetenv("TALLISK_PREFERENCES_DIR");
  }
}

bool ClassicHost::open(const std::string& name) { return testhost::OpenFixtureLayout(model(), name); }

host::model::BoxId ClassicHost::item(const std::string& name) {
  return model().FindItemByName(model().current_layout(), name);
}

host::model::BoxId ClassicHost::cell(const std::string& table, int row, int column) {
  // The model takes the column before the row, the reverse of this method's parameters.
  return model().CellAt(item(table), column, row);
}

void ClassicHost::select(const std::string& name) {
  const host::model::BoxId id = item(name);
  ASSERT_NE(id, host::model::kNoBox) << name;
  ASSERT_TRUE(model().SelectOne(id)) << name;
}

}  // namespace classictest
