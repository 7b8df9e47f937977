// The host-7 shell: the 220-byte big-endian preferences record, the host words, the host-string conversion and the
// items widened to their text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/editions/tk4.01_shell.h"
#include "classic/src/tk5.0_preferences.h"
#include "classic_host.h"
#include "host/dialogs/resources.h"
#include "host/groups/host_handles.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"

namespace {

using classictest::Host7;

// The default record as the file holds it.
std::vector<uint8_t> DefaultFileBytes() {
  LoadDefaultUserPrefs();
  std::vector<uint8_t> bytes(sizeof G_PREFS);
  std::memcpy(bytes.data(), static_cast<const void*>(&G_PREFS), bytes.size());
  SwapPrefsByteOrder(bytes.data(), bytes.size());
  return bytes;
}

TEST(Host7Shell, DefaultsAreThe220GoldenBigEndianBytes) {
  std::vector<uint8_t> want = {0, 0, 1, 1, 0, 0, 0, 0, 0x00, 0xC8, 0x00, 0xC8, 0x01, 0xFE, 0x00, 0x3C, 0, 0, 0, 1};
  for (uint8_t vk : {0x7A, 0x78, 0x63, 0x76, 0x62, 0x64, 0x6B, 0x71}) {
    const std::vector<uint8_t> r = {0x00, vk, 0x00, 0x10, 0x12, 0x80, 0x12, 0x00, 0x00, 0x01,
                                    0,    0,  0,    0,    0,    0,    0,    0,    0,    0};
    want.insert(want.end(), r.begin(), r.end());
  }
  want.resize(220, 0);
  EXPECT_EQ(DefaultFileBytes(), want);
}

TEST(Host7Shell, HostWordsByTheHostsStringNumbers) {
  classictest::ClassicHost host(Host7());
  struct Case {
    int16_t index;
    int16_t list;
    const char* want;
  };
  // The list id is not consulted; an unknown index leaves the buffer as it was.
  for (const Case& c : {Case{4, 545, "New Color"}, Case{239, 500, "Edit Colors"}, Case{451, 500, "Same as Clip"},
                        Case{5, 500, "unchanged"}, Case{-1, 500, "unchanged"}}) {
    Str255 out;
    pstr::Assign(out, "unchanged");
    GetQuarkString(out, c.index, c.list);
    EXPECT_EQ(pstr::View(out), c.want) << c.index;
  }
}

TEST(Host7Shell, CStringConversionStopsAtTheDestinationsCapacity) {
  classictest::ClassicHost host(Host7());
  const std::string text(600, 'x');
  QXStringRef s = nullptr;
  ASSERT_EQ(XTCall<qxstring::FromCString>(text.c_str(), static_cast<int32_t>(text.size()), &s), 0);
  char out[256 + 8];
  std::memset(out, '#', sizeof out);
  GetCStringFromQXStringRef(s, out, 0, 256);
  EXPECT_EQ(std::strlen(out), 255u);
  EXPECT_EQ(out[256], '#');

  GetCStringFromQXStringRef(s, out, 0, 4);
  EXPECT_STREQ(out, "xxx");
  XTCall<qxstring::Release>(s);
}

// A modeless dialog of the test's own with a static text, a check box and an edit field, current while the test
// runs.
class Host7Dialog : public ::testing::Test {
 protected:
  static constexpr int32_t kCode = 5000;

  void SetUp() override {
    host::dialogs::ResourceSet& rs = host::dialogs::OpenResourceSetFor(&spec_, "test.dialogs");
    host::dialogs::ParseDialogs(R"({"100": {"name": "d", "size": [300, 100], "items": {
      "1": {"kind": "text", "rect": [10, 20, 26, 60], "title": "Vertical"},
      "2": {"kind": "check", "rect": [30, 20, 46, 40], "title": "Repeat"},
      "3": {"kind": "edit", "rect": [50, 20, 66, 80]},
      "4": {"kind": "text", "rect": [70, 32000, 86, 32010]}}}})",
                                rs, "dialogs.json");
    host_.app().callbacks().add(-1, kCode, &Wap, 7, 200, &spec_);
    wlocrec loc;
    loc.width = 300;
    loc.height = 100;
    ASSERT_EQ(XTCall<xtxdcore::OpenModelessDialog>(kCode, &loc, &dialog_), 0);
    XTCall<xtxdcore::SetCurrentDialog>(dialog_);
  }
  void TearDown() override {
    XTCall<xtxdcore::RestoreCurrentDialog>();
    host::dialogs::CloseResourceSetFor(&spec_);
  }

  static int32_t Wap(void* record, void* context) {
    auto& p = *static_cast<xdwapparamrec*>(record);
    if (p.message == wapmsg::kGiveResource) {
      p.resource->resourceId = 100;
      p.resource->resourceSpec = static_cast<XTHandle>(context);
    } else if (p.message == wapmsg::kDeclare) {
      XTCall<xtxdctltxt::DeclareStaticText>(int32_t{1}, int32_t{0});
      XTCall<xtxdctlbtn::DeclareCheckBox>(int32_t{2}, int32_t{0});
      XTCall<xtxdctledt::DeclareEditField>(int32_t{3}, int32_t{0}, int32_t{0}, int32_t{0}, Fixed{0}, Fixed{0},
                                           int32_t{0});
      XTCall<xtxdctltxt::DeclareStaticText>(int32_t{4}, int32_t{0});
    }
    p.result = 1;
    return 0;
  }

  Rect RectOf(int32_t item) {
    Rect r;
    XTCall<xtxdcore::GetItemRect>(item, &r);
    return r;
  }

  classictest::ClassicHost host_{Host7()};
  XTHandleRec spec_{"resource set", u"test.dialogs"};
  XDDialog dialog_ = nullptr;
};

// The right edge moves to the text's width in the system font plus the item's own room: 2 for a static text, 30 for
// a check box ("Vertical" is 42 pixels wide, "Repeat" 40); an item of another kind keeps its size, and an edge past
// the coordinate range stays at its limit.
TEST_F(Host7Dialog, ItemsWidenToTheirText) {
  MyResizeTextFrame(1);
  EXPECT_EQ(RectOf(1), (Rect{10, 20, 26, 64}));
  MyResizeCheckBtnTextFrame(2);
  EXPECT_EQ(RectOf(2), (Rect{30, 20, 46, 90}));
  MyResizeTextFrame(3);
  MyResizeCheckBtnTextFrame(3);
  EXPECT_EQ(RectOf(3), (Rect{50, 20, 66, 80}));
  MyResizeCheckBtnTextFrame(1);
  EXPECT_EQ(RectOf(1), (Rect{10, 20, 26, 64})) << "a static text is no check box";

  Str255 longText;
  longText[0] = 255;
  for (int i = 1; i <= 255; ++i) longText[i] = 'W';
  QXStringRef s = nullptr;
  ASSERT_EQ(XTCall<qxstring::FromCString>(reinterpret_cast<const char*>(longText + 1), int32_t{255}, &s), 0);
  XTCall<xtxdctltxt::SetStaticText>(int32_t{4}, s);
  XTCall<qxstring::Release>(s);
  MyResizeTextFrame(4);
  EXPECT_EQ(RectOf(4).right, INT16_MAX);
  EXPECT_EQ(RectOf(4).left, 32000);
}

}  // namespace
