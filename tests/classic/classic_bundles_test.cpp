// The real classic bundles loaded into the simulated host: each build runs only in its own host, the modern
// builds are refused by the classic hosts, and the required XTensions decide set-up.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/app/host_app.h"
#include "host/app/host_menus.h"
#include "host/dialogs/dialog_manager.h"
#include "host_fixture.h"

namespace {

constexpr const char* kClassic9 = "Orvanel Tallisk 5.5.xnt";
constexpr const char* kClassic8 = "Orvanel Tallisk 5.01.xnt";
constexpr const char* kClassic7 = "Orvanel Tallisk 4.01.xnt";
constexpr const char* kClassic6 = "Orvanel Tallisk 3.2.xnt";
constexpr int32_t kRefused = 0x51000401;

const host::LoadedXTension& Load(host::HostApp& app, const testhost::AppFolder& folder) {
  app.loadXTensions(folder.path());
  EXPECT_EQ(app.xtensions().size(), 1u);
  return app.xtensions().front();
}

TEST(ClassicBundles, EachBuildIsActiveOnlyInItsOwnHost) {
  struct Case {
    HostVersion host;
    const char* bundle;
    bool active;
  };
  const Case cases[] = {
      {HostVersion::k9, kClassic9, true},           {HostVersion::k8, kClassic8, true},
      {HostVersion::k9, kClassic8, false},          {HostVersion::k8, kClassic9, false},
      {HostVersion::k2016, kClassic9, false},       {HostVersion::k10, kClassic8, false},
      {HostVersion::k9, testhost::kModern7, false}, {HostVersion::k9, testhost::kModern6, false},
      {HostVersion::k8, testhost::kModern7, false}, {HostVersion::k8, testhost::kModern6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bundle) + " in host " + InfoFor(c.host).name);
    testhost::AppFolder folder({testhost::StagedBundle(c.bundle)});
    host::HostProfile profile;
    profile.version = c.host;
    host::HostApp app(profile);
    const host::LoadedXTension& x = Load(app, folder);
    EXPECT_EQ(x.state == host::XTensionState::kActive, c.active) << host::HostApp::Describe(x);
    if (!c.active) {
      EXPECT_EQ(x.refusal, kRefused);
      EXPECT_EQ(x.setupProc, nullptr) << "refused at the identity check, before any registration";
      EXPECT_EQ(x.hooksProc, nullptr);
    } else {
      EXPECT_EQ(x.activationCalls, std::vector<int32_t>{200});
      EXPECT_TRUE(x.setupRecordCopied);
    }
  }
}

TEST(ClassicBundles, IdentityRefusalRegistersNothing) {
  testhost::AppFolder folder({testhost::StagedBundle(kClassic9)});
  host::HostProfile profile;
  profile.version = HostVersion::k9;
  profile.refuseIdentity = true;
  host::HostApp app(profile);
  const host::LoadedXTension& x = Load(app, folder);
  EXPECT_EQ(x.state, host::XTensionState::kRefused);
  EXPECT_EQ(x.refusal, kRefused);
  EXPECT_EQ(x.setupProc, nullptr);
  EXPECT_EQ(x.hooksProc, nullptr);
  EXPECT_TRUE(x.activationCalls.empty());
}

TEST(ClassicBundles, OtherXTensionsDecideSetUp) {
  struct Case {
    const char* without;
    bool active;
  };
  for (HostVersion v : {HostVersion::k9, HostVersion::k8}) {
    for (const Case& c : {Case{"QRkP", false}, Case{"XPTA", false}, Case{"QLYI", false}, Case{"QFAU", true}}) {
      SCOPED_TRACE(std::string("host ") + InfoFor(v).name + " without " + c.without);
      testhost::AppFolder folder({testhost::StagedBundle(v == HostVersion::k9 ? kClassic9 : kClassic8)});
      host::HostProfile profile;
      profile.version = v;
      profile.without.insert(c.without);
      host::HostApp app(profile);
      const host::LoadedXTension& x = Load(app, folder);
      EXPECT_EQ(x.state == host::XTensionState::kActive, c.active) << host::HostApp::Describe(x);
      if (!c.active) {
        EXPECT_EQ(x.refusal, kRefused);
      }
    }
  }
}

// Every build in one XTensions folder: each host version runs its own build and refuses the five others.
TEST(ClassicBundles, AllSixBuildsTogetherEachActiveOnlyInItsOwnHost) {
  const struct {
    HostVersion host;
    const char* own;
  } cases[] = {{HostVersion::k2016, testhost::kModern7}, {HostVersion::k10, testhost::kModern6},
               {HostVersion::k9, kClassic9},             {HostVersion::k8, kClassic8},
               {HostVersion::k7, kClassic7},             {HostVersion::k6, kClassic6}};
  std::vector<std::filesystem::path> all;
  for (const auto& c : cases) all.push_back(testhost::StagedBundle(c.own));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("host ") + InfoFor(c.host).name);
    testhost::AppFolder folder(all);
    host::HostProfile profile;
    profile.version = c.host;
    host::HostApp app(profile);
    app.loadXTensions(folder.path());
    ASSERT_EQ(app.xtensions().size(), 6u);
    std::vector<std::string> active;
    for (const host::LoadedXTension& x : app.xtensions()) {
      if (x.state == host::XTensionState::kActive) {
        active.push_back(x.fileName);
      } else {
        EXPECT_EQ(x.refusal, kRefused) << x.fileName << ": " << host::HostApp::Describe(x);
      }
    }
    EXPECT_EQ(active, std::vector<std::string>{c.own});
  }
}

// A preferences folder of the test's own, so that the palette opens by the build's defaults.
class FreshPreferences {
 public:
  FreshPreferences() {
    if (const char* v = std::getenv("TALLISK_PREFERENCES_DIR")) previous_ = v;
    char pattern[] = "/tmp/tallisk-bundle-prefs-XXXXXX";
    if (const char* made = ::mkdtemp(pattern)) folder_ = made;
    if (!folder_.empty()) ::setenv("TALLISK_PREFERENCES_DIR", folder_.c_str(), 1);
  }
  ~FreshPreferences() {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    if (!previous_.empty()) ::setenv("TALLISK_PREFERENCES_DIR", previous_.c_str(), 1);
  }
  FreshPreferences(const FreshPreferences&) = delete;
  FreshPreferences& operator=(const FreshPreferences&) = delete;

 private:
  std::string previous_;
  std::filesystem::path folder_;
};

// The host callbacks each classic build registers, all with flags 7 and priority 200 (the procedures under the
// codes the host hands out from 20000 aside): host 6 numbers set-language, the menus and open-palettes 6, 7, 8 and
// 27 and adds its Preferences-dialog page 386; only host 9 has the arrow-key hook 407. Hosts 7 and 6 open no
// resource set; host 6 looks up no DropShadow XTension (a failed lookup would leave its reason).
TEST(ClassicBundles, EachBuildRegistersItsHostsCallbacks) {
  const struct {
    HostVersion host;
    const char* bundle;
    std::set<int32_t> codes;
    int64_t resourceSets;
  } cases[] = {
      {HostVersion::k9, kClassic9, {4, 5, 6, 7, 10, 11, 12, 20, 407, 618}, 1},
      {HostVersion::k8, kClassic8, {4, 5, 6, 7, 10, 11, 12, 20, 618}, 1},
      {HostVersion::k7, kClassic7, {4, 5, 6, 7, 10, 11, 12, 20, 618}, 0},
      {HostVersion::k6, kClassic6, {4, 6, 7, 8, 10, 11, 12, 27, 386, 618}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bundle);
    FreshPreferences prefs;
    testhost::AppFolder folder({testhost::StagedBundle(c.bundle)});
    host::HostProfile profile;
    profile.version = c.host;
    host::HostApp app(profile);
    const host::LoadedXTension& x = Load(app, folder);
    ASSERT_EQ(x.state, host::XTensionState::kActive);
    EXPECT_EQ(x.reason, "");
    EXPECT_EQ(app.liveObjects("resource set"), c.resourceSets);
    std::set<int32_t> codes;
    int procedures = 0;
    for (const host::CallbackRegistration& r : app.callbacks().registrations(0)) {
      EXPECT_EQ(r.flags, 7u) << r.code;
      EXPECT_EQ(r.priority, 200) << r.code;
      if (r.code >= 20000) {
        ++procedures;
      } else {
        EXPECT_TRUE(codes.insert(r.code).second) << "registered twice: " << r.code;
      }
    }
    EXPECT_EQ(codes, c.codes);
    // Host 6 registers the tabs palette where the later builds register the Find pane.
    EXPECT_EQ(procedures, 19);
  }
}

std::vector<std::string> WindowMenuTitles(host::HostApp& app) {
  std::vector<std::string> titles;
  XTMenuRec* window = host::MenusOf(app).classicMenu(host::classicmenu::kWindow);
  if (window == nullptr || !window->menu) return titles;
  for (const auto& item : window->menu->items()) titles.push_back(item->title());
  return titles;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Host 6 reaches the build by its own codes: open-palettes opens the palette of eleven panes, add menu items adds
// the Window menu item, update menu items retitles it, and set-language opens an open palette again, reading what
// the language's string list lacks from 26400.
TEST(ClassicBundles, Host6DeliversItsCallbacksByItsOwnCodes) {
  FreshPreferences prefs;
  testhost::AppFolder folder({testhost::StagedBundle(kClassic6)});
  host::HostProfile profile;
  profile.version = HostVersion::k6;
  host::HostApp app(profile);
  ASSERT_EQ(Load(app, folder).state, host::XTensionState::kActive);
  host::dialogs::DialogManager& dm = host::dialogs::DialogsOf(app);
  host::dialogs::Dialog* master = dm.findByName("master");
  ASSERT_NE(master, nullptr) << "the host-6 defaults open the palette at launch";
  const host::dialogs::Item* tabs = master->item(2);
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->pages.size(), 11u) << "no Find pane";
  EXPECT_TRUE(Contains(WindowMenuTitles(app), "Show Tallisk")) << "added before the palette opened";
  host::MenusOf(app).updateMenuItems();
  EXPECT_TRUE(Contains(WindowMenuTitles(app), "Hide Tallisk"));
  dm.close(*master);
  host::MenusOf(app).updateMenuItems();
  EXPECT_TRUE(Contains(WindowMenuTitles(app), "Show Tallisk"));
  std::string error;
  ASSERT_TRUE(host::MenusOf(app).perform("Show Tallisk", &error)) << error;
  ASSERT_NE(dm.findByName("master"), nullptr);

  dm.clearLog();
  app.clearReports();
  app.setLanguage(19);
  const std::vector<std::string> log(dm.log().begin(), dm.log().end());
  const auto closed = std::find(log.begin(), log.end(), "master close");
  ASSERT_NE(closed, log.end()) << "set-language closes the open palette";
  EXPECT_NE(std::find(closed, log.end(), "master init"), log.end()) << "and opens it again";
  master = dm.findByName("master");
  ASSERT_NE(master, nullptr);
  // The bundle has no list 26403: its strings come from 26400, the preferences file's name among them.
  EXPECT_TRUE(app.reports().empty()) << app.reports().front().text;
  host::MenusOf(app).updateMenuItems();
  EXPECT_TRUE(Contains(WindowMenuTitles(app), "Hide Tallisk"));

  dm.close(*master);
  app.setLanguage(0);
  EXPECT_EQ(dm.findByName("master"), nullptr) << "a closed palette stays closed";
}

}  // namespace
