// An in-process host that loads a real modern bundle, with its own preferences and caches folders, for the tests of
// the palette, its menu item and its preferences. The palette is seen the way a person sees it: its window, its
// controls by outlet, the host's menu and the files on disk.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/app/host_app.h"
#include "host_fixture.h"
#include "platform/cocoa/PropertyValue.h"
#include "platform/cocoa/TabView.h"
#include "platform/cocoa/Window.h"

namespace palettetest {

// A temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Sets an environment variable for the object's life and puts the previous value back.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

struct PaletteOptions {
  HostVersion version = HostVersion::k2016;
  // The layout of tests/data/layouts opened before the XTensions load; "" for none.
  std::string layout = "palette.json";
  // Whether the host's main menu keeps its item with tag 9.
  bool windowMenu = true;
};

class PaletteHost {
 public:
  explicit PaletteHost(PaletteOptions options = {});
  ~PaletteHost();
  PaletteHost(const PaletteHost&) = delete;
  PaletteHost& operator=(const PaletteHost&) = delete;

  // Writes the preferences domain file before launch: "Preferences" and, when given, "OpenWithApps".
  void storePreferences(const platform::cocoa::PropertyValue& preferences,
                        const std::optional<platform::cocoa::PropertyValue>& openWithApps = std::nullopt);
  // Puts a file in place of the preferences domain file.
  void storeDomainFile(const std::filesystem::path& source);

  // Starts the host: the layout, then the bundle (set-up, callback 6). A second launch after quit() starts a new
  // host with the same folders, as the next start of the application.
  // `beforeLoad` runs once the platform is reset, before the bundle loads (faults to inject, the main menu).
  void launch(const std::function<void()>& beforeLoad = {});
  // Deactivates the XTensions and unloads them.
  void quit();

  host::HostApp& app() { return *app_; }
  bool running() const { return app_ != nullptr; }

  // The palette window, or null before the nib loaded.
  platform::cocoa::Window* palette();
  platform::cocoa::TabView* tabs();
  int shownTab();
  template <class T>
  T* control(const std::string& outlet) {
    platform::cocoa::Window* w = palette();
    return w != nullptr ? w->find<T>(outlet) : nullptr;
  }

  void tick(int count = 1);
  void select(const std::string& name);
  void selectNothing();
  void tool(uint8_t code);

  // The palette's item in the host's Window menu after callback 7; "" when there is none.
  std::string menuItemTitle();
  // Chooses the palette's item as a person does (callback 7 first); false when there is none.
  bool chooseMenuItem();

  // The domain file and what is on disk in it.
  std::filesystem::path preferencesFile() const;
  std::optional<platform::cocoa::PropertyValue> storedDomain() const;
  // The stored "Preferences" value of the key, or null.
  std::optional<platform::cocoa::PropertyValue> storedPreference(const std::string& key) const;

  std::filesystem::path cachesFolder() const { return caches_.path(); }
  std::filesystem::path cacheFolder() const;

 private:
  PaletteOptions options_;
  TempFolder preferences_;
  TempFolder caches_;
  ScopedEnv preferencesEnv_;
  ScopedEnv cachesEnv_;
  testhost::AppFolder folder_;
  std::unique_ptr<host::HostApp> app_;
};

// The bundle identifier and cache folder name of a modern build.
std::string BundleIdentifier(HostVersion version);

}  // namespace palettetest
