/*
 * Runs the modern bundle inside a HostApp whose preferences and caches folders are redirected,
 * through environment variables, to temporary folders that live as long as the PaletteHost.
 * Preferences are stored first; launch() then resets the platform, builds the app, opens the
 * layout and loads the bundle. quit() ends that run but leaves the folders, so another launch()
 * finds what was written. The selection, tool and menu calls dereference app_ and therefore need a
 * launch() before them. The palette is looked up afresh among the application's windows at each
 * call.
 */
#include "palette_host.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>

#include "host/app/host_menus.h"
#include "host/io/layout_file.h"
#include "platform/Clock.h"
#include "platform/Reset.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/PropertyList.h"

namespace palettetest {

namespace fs = std::filesystem;
using platform::cocoa::PropertyValue;

TempFolder::TempFolder() {
  // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable string ending
  // in them.
  std::string pattern = (fs::temp_directory_path() / "tallisk-palette-XXXXXX").string();
  const char* made = ::mkdtemp(pattern.data());
  // When no folder could be made the path stays empty, and the destructor then removes nothing.
  path_ = made != nullptr ? fs::path(made) : fs::path();
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
  // The old value is copied before the change, because setenv may invalidate the pointer getenv
  // returned. An unset variable leaves previous_ empty, which differs from one set to "".
  if (const char* old = std::getenv(name_.c_str())) previous_ = old;
  if (value) {
    ::setenv(name_.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

ScopedEnv::~ScopedEnv() {
  // A variable that did not exist before is removed again rather than left as an empty string.
  if (previous_) {
    ::setenv(name_.c_str(), previous_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

std::string BundleIdentifier(HostVersion version) {
  return version == HostVersion::k10 ? "com.orvanelsoft.XTension.Tallisk6.Bundle"
                                     : "com.orvanelsoft.XTension.Tallisk7.Bundle";
}

namespace {
// Exactly one bundle is staged, the one matching the host version; launch() checks for that count.
std::vector<fs::path> BundlesFor(HostVersion version) {
  return {testhost::StagedBundle(version == HostVersion::k10 ? testhost::kModern6 : testhost::kModern7)};
}
}  // namespace

// Members are initialised in their declared order: the options before folder_ reads the version,
// and both temporary folders before the variables that name them. Destruction runs backwards, so
// the variables are restored before the folders go.
PaletteHost::PaletteHost(PaletteOptions options)
    : options_(std::move(options)),
      preferencesEnv_("TALLISK_PREFERENCES_DIR", preferences_.path().string()),
      cachesEnv_("XDG_CACHE_HOME", caches_.path().string()),
      folder_(BundlesFor(options_.version)) {
  platform::Reset();
}

PaletteHost::~PaletteHost() {
  // The app is shut down in the body, while the variables and folders still exist, and before the
  // platform state is cleared.
  quit();
  platform::Reset();
}

void PaletteHost::storePreferences(const PropertyValue& preferences, const std::optional<PropertyValue>& openWithApps) {
  PropertyValue::Dictionary domain{{"Preferences", preferences}};
  if (openWithApps) domain["OpenWithApps"] = *openWithApps;
  // A failed ASSERT leaves only this function; the test that called it carries on.
  ASSERT_TRUE(platform::cocoa::PropertyList::writeFile(preferencesFile().string(), PropertyValue(domain)));
}

void PaletteHost::storeDomainFile(const fs::path& source) {
  fs::copy_file(source, preferencesFile(), fs::copy_options::overwrite_existing);
}

void PaletteHost::launch(const std::function<void()>& beforeLoad) {
  // A second launch needs a quit() first, otherwise the running app would be replaced without
  // being shut down.
  ASSERT_FALSE(running());
  // A new start of the application: nothing is kept in memory from the previous one.
  platform::Reset();
  host::HostProfile profile;
  profile.version = options_.version;
  app_ = std::make_unique<host::HostApp>(profile);
  if (!options_.layout.empty()) {
    const auto path = fs::path(TALLISK_SOURCE_DIR) / "tests/data/layouts" / options_.layout;
    const host::io::LoadResult r = host::io::LoadLayoutFile(path, app_->model());
    ASSERT_TRUE(r.ok) << r.message;
  }
  // The item is removed before the bundle loads, so the bundle never sees it during its set-up.
  if (!options_.windowMenu) {
    platform::cocoa::Menu& menu = host::MenusOf(*app_).mainMenu();
    if (auto* item = menu.itemWithTag(host::menutag::kWindow)) menu.removeItem(*item);
  }
  // app_ is already set and the layout open, so the callback may use app().
  if (beforeLoad) beforeLoad();
  app_->loadXTensions(folder_.path());
  ASSERT_EQ(app_->xtensions().size(), 1u);
  ASSERT_EQ(host::HostApp::Describe(app_->xtensions()[0]), "active");
}

void PaletteHost::quit() {
  // Makes a second call harmless, as when a test quits and the destructor does so again.
  if (!app_) return;
  app_->quit();
  app_.reset();
}

platform::cocoa::Window* PaletteHost::palette() {
  for (const auto& w : platform::cocoa::Application::shared().windows()) {
    // Visibility is not checked, so a test that cares asks isVisible() on the result.
    if (w->title() == "Tallisk" && w->isFloating()) return w.get();
  }
  return nullptr;
}

platform::cocoa::TabView* PaletteHost::tabs() { return control<platform::cocoa::TabView>("tabControl"); }

int PaletteHost::shownTab() {
  platform::cocoa::TabView* t = tabs();
  return t != nullptr ? t->indexOfSelectedItem() : -1;
}

// One advance of the whole amount, not one per tick: tick(3) moves the clock by 0.6 in a single
// call.
void PaletteHost::tick(int count) { platform::Clock::advance(0.2 * count); }

void PaletteHost::select(const std::string& name) {
  auto& m = app_->model();
  const auto id = m.FindItemByName(m.current_layout(), name);
  ASSERT_NE(id, host::model::kNoBox) << name;
  ASSERT_TRUE(m.SelectOne(id));
}

void PaletteHost::selectNothing() { app_->model().ClearSelection(app_->model().current_layout()); }

void PaletteHost::tool(uint8_t code) { app_->model().SetTool(code); }

namespace {
// Found by position, as the first entry of the Window submenu, because its title changes between
// Show and Hide. Null when the Window item, its submenu or the entries are absent.
platform::cocoa::MenuItem* PaletteItem(host::HostApp& app) {
  platform::cocoa::MenuItem* window = host::MenusOf(app).mainMenu().itemWithTag(host::menutag::kWindow);
  if (window == nullptr || !window->submenu() || window->submenu()->numberOfItems() == 0) return nullptr;
  return window->submenu()->items().front().get();
}
}  // namespace

std::string PaletteHost::menuItemTitle() {
  host::MenusOf(*app_).updateMenuItems();
  platform::cocoa::MenuItem* item = PaletteItem(*app_);
  return item != nullptr ? item->title() : std::string();
}

bool PaletteHost::chooseMenuItem() {
  host::MenusOf(*app_).updateMenuItems();
  platform::cocoa::MenuItem* item = PaletteItem(*app_);
  return item != nullptr && item->perform();
}

fs::path PaletteHost::preferencesFile() const {
  return preferences_.path() / (BundleIdentifier(options_.version) + ".plist");
}

std::optional<PropertyValue> PaletteHost::storedDomain() const {
  return platform::cocoa::PropertyList::readFile(preferencesFile().string());
}

std::optional<PropertyValue> PaletteHost::storedPreference(const std::string& key) const {
  const auto domain = storedDomain();
  if (!domain) return std::nullopt;
  const PropertyValue* prefs = domain->find("Preferences");
  const PropertyValue* value = prefs != nullptr ? prefs->find(key) : nullptr;
  if (value == nullptr) return std::nullopt;
  // Returned as a copy, since value points into the local domain.
  return *value;
}

fs::path PaletteHost::cacheFolder() const {
  const std::string id = BundleIdentifier(options_.version);
  // Cuts the identifier at its last dot, so one ending in "Tallisk7.Bundle" gives a folder ending
  // in "Tallisk7".
  return caches_.path() / id.substr(0, id.rfind('.'));
}

}  // namespace palettetest
