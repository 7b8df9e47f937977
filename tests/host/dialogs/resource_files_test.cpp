// The older hosts' resource files: the host's own words and menus, lists filled from a MENU of the current file
// (searching down the chain), rows added and read back, and the host's Preferences dialog with its pages.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "host/app/host_resources.h"
#include "host/dialogs/host_preferences.h"
#include "host/groups/host_strings.h"
#include "platform/carbon/Resources.h"
#include "sdk/callback_codes.h"
#include "sdk/calls/host_commands.h"
#include "sdk/calls/host6_calls.h"
#include "sdk/calls/host_dialogs.h"

namespace {

namespace carbon = platform::carbon;
using host::dialogs::Dialog;

std::string Text(const unsigned char* s) { return std::string(reinterpret_cast<const char*>(s) + 1, s[0]); }

host::HostProfile Host(HostVersion v) {
  host::HostProfile p;
  p.version = v;
  return p;
}

class ResourceFilesTest : public dialogtest::DialogTest {
 protected:
  explicit ResourceFilesTest(HostVersion v = HostVersion::k7) : DialogTest(Host(v)) {}

  // An XTension's file above the host's, holding a MENU of its own; the host's file stays current.
  void openXTensionFile() {
    auto set = std::make_unique<host::dialogs::ResourceSet>();
    host::dialogs::ParseMenus(R"({"26401": {"items": ["\u00c4", "-", {"text": "Off", "enabled": false}]}})", *set,
                              "menus.json");
    host::dialogs::OpenResourceFileOf(128, std::move(set));
  }
  ~ResourceFilesTest() override { host::dialogs::CloseResourceFileOf(128); }

  // An open palette, current, with a fresh dynamic list.
  XDListID list() {
    if (palette_ == nullptr) {
      dm().openModeless(role(100).code, nullptr, &palette_);
      dm().pushCurrent(palette_);
    }
    XDListID id = 0;
    EXPECT_EQ(call<xtxdctllst::DeclareDynamicList>()(&id, 0x80000000u, 0), 0);
    return id;
  }
  std::vector<std::string> rows(XDListID id) {
    std::vector<std::string> out;
    int32_t n = 0;
    call<xtxdctllst::CountRows>()(id, &n);
    for (int32_t r = 0; r < n; ++r) {
      unsigned char text[256];
      EXPECT_EQ(call<xtxdctllst::GetRowStr255>()(id, r, text), 0);
      out.push_back(Text(text));
    }
    return out;
  }

  Dialog* palette_ = nullptr;
};

TEST_F(ResourceFilesTest, TheHostsOwnFileHoldsItsWordsInMacOSRoman) {
  ASSERT_EQ(carbon::CurResFile(), host::kHostResourceFile);
  struct Case {
    int16_t list, index;
    const char* text;
  } cases[] = {{500, 181, "No Disk File"}, {500, 182, "Missing"}, {500, 414, "Grayscale"}, {500, 439, " dpi"},
               {500, 64, "None"},          {500, 239, "Edit Colors"}, {545, 4, "New Color"}, {504, 40, "Tabs:"},
               {513, 94, "Tabs"},          {500, 65, ""},             {500, 452, ""}};
  for (const auto& c : cases) {
    unsigned char out[256];
    carbon::GetIndString(out, c.list, c.index);
    EXPECT_EQ(Text(out), c.text) << c.list << "/" << c.index;
  }
  int16_t file = 0;
  ASSERT_EQ(call<xtspell::GetHostResourceFile>()(&file), 0);
  EXPECT_EQ(file, host::kHostResourceFile);
}

TEST_F(ResourceFilesTest, AListIsFilledFromAMenuOfTheCurrentFileDown) {
  openXTensionFile();
  carbon::UseResFile(128);
  const XDListID own = list();
  ASSERT_EQ(call<xtxdctllst::FillListFromMenu>()(own, nullptr, 26401), 0);
  EXPECT_EQ(rows(own), (std::vector<std::string>{"\x80", "-", "Off"}));
  uint8_t enabled = 1;
  call<xtxdctllst::IsRowEnabled>()(own, 1, &enabled);
  EXPECT_EQ(enabled, 0);  // the separator
  call<xtxdctllst::IsRowEnabled>()(own, 2, &enabled);
  EXPECT_EQ(enabled, 0);

  const XDListID units = list();  // MENU 50 lies in the host's file, below
  ASSERT_EQ(call<xtxdctllst::FillListFromMenu>()(units, nullptr, 50), 0);
  EXPECT_EQ(rows(units).size(), 9u);
  const XDListID prefs = list();
  ASSERT_EQ(call<xtxdctllst::FillListFromMenu>()(prefs, nullptr, 77), 0);
  EXPECT_EQ(rows(prefs)[0], "Application\xC9");

  carbon::UseResFile(host::kHostResourceFile);  // the XTension's menu is above the current file
  const XDListID none = list();
  EXPECT_EQ(call<xtxdctllst::FillListFromMenu>()(none, nullptr, 26401), carbon::resNotFound);
  EXPECT_EQ(call<xtxdctllst::FillListFromMenu>()(none, nullptr, 70000), carbon::resNotFound);
  EXPECT_TRUE(rows(none).empty());
}

TEST_F(ResourceFilesTest, RowsAreAddedAndReadBackAsLengthPrefixedText) {
  const XDListID id = list();
  ASSERT_EQ(call<xtxdctllst::AddRows>()(id, -2, 3, 0), 0);
  EXPECT_EQ(rows(id), (std::vector<std::string>(3, "")));
  struct Case {
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {std::u16string(300, u'\u00e9'), std::string(255, '\x8E')},  // Mac OS Roman, cut
      {u"\u00e9\u4e00", "\xC3\xA9\xE4\xB8\x80"},                  // no Mac OS Roman byte for the last: UTF-8
      {std::u16string(200, u'\u00e9') + u"\u4e00", [] {             // UTF-8 cut at a whole character
         std::string s;
         for (int i = 0; i < 127; ++i) s += "\xC3\xA9";
         return s;
       }()},
  };
  for (int32_t row = 0; row < 3; ++row) {
    QXStringRef text = host::MakeHostString(cases[row].text);
    ASSERT_EQ(call<xtxdctllst::SetRowText>()(id, row, text), 0);
    host::ReleaseHostString(text);
    EXPECT_EQ(rows(id)[static_cast<std::size_t>(row)], cases[row].bytes) << row;
  }
  unsigned char out[256] = {5};
  EXPECT_EQ(call<xtxdctllst::GetRowStr255>()(id, 3, out), -50);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(call<xtxdctllst::AddRows>()(id, -2, -1, 0), -50);
}

// Host 6 asks for pages with callback 386 while it builds the dialog; host 7 shows the dialog without asking.
class HostPreferencesTest : public ResourceFilesTest, public ::testing::WithParamInterface<HostVersion> {
 protected:
  HostPreferencesTest() : ResourceFilesTest(GetParam()) {}

 public:
  // The page an XTension adds when the host asks.
  int32_t addPage(int32_t tabControl) {
    auto add = answered<xtxdctltab::AddTabPage>();
    return add == nullptr ? -1 : static_cast<int32_t>(add(tabControl, pageCode_, 0, 0));
  }
  // The call as this host numbers it: host 6 numbers some its own way.
  template <class Call>
  typename Call::Fn answered() {
    return GetParam() == HostVersion::k6 ? call<typename Host6Form<Call>::type>() : call<Call>();
  }
  int32_t pageCode_ = 0;
};

TEST_P(HostPreferencesTest, TheDialogIsModalAndConfirmsItsPages) {
  dialogtest::Role& page = role(101);
  page.spec = nullptr;  // found through the resource files: the host's file has no 101
  pageCode_ = page.code;
  app_.callbacks().add(-1, cbcode::kPreferencesPaneHost6, [](void* record, void* context) {
    return static_cast<HostPreferencesTest*>(context)->addPage(static_cast<xtprefsdialogrec*>(record)->tabControl);
  }, 7, 200, this);
  dm().setPump([this] {
    Dialog* d = dm().findByName("Preferences");
    EXPECT_NE(d, nullptr);
    if (d != nullptr) {
      EXPECT_EQ(d->title, "Preferences");
    }
    std::string error;
    EXPECT_TRUE(dm().endModal(true, &error)) << error;
    return true;
  });
  auto open = answered<xtdialog::OpenHostPreferences>();
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open(0, 0, 0), 0);
  const auto l = takeLog();
  const bool six = GetParam() == HostVersion::k6;
  auto has = [&](const std::string& line) { return std::find(l.begin(), l.end(), line) != l.end(); };
  EXPECT_TRUE(has("Preferences init"));
  EXPECT_EQ(has("101 declare"), six);
  EXPECT_EQ(has("101 shown"), six);
  EXPECT_EQ(has("101 ok"), six);
  EXPECT_EQ(app_.callCount(six ? "xtdialog 4437" : "xtdialog 2929"), 1);
  EXPECT_EQ(dm().modalDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostPreferencesTest, ::testing::Values(HostVersion::k7, HostVersion::k6));

}  // namespace
