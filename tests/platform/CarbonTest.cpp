// The Carbon stand-ins: keys held, the mouse through ports, displays and the desktop, the standard alert over the
// scripted responder, URLs opened.
#include <gtest/gtest.h>

#include "platform/Record.h"
#include "platform/Reset.h"
#include "platform/Responder.h"
#include "platform/carbon/Alerts.h"
#include "platform/carbon/Displays.h"
#include "platform/carbon/Events.h"
#include "platform/carbon/Windows.h"

namespace carbon = platform::carbon;

namespace {

// Code that uses Carbon reads the keyboard, mouse and displays from the system, so these tests set
// that state through Input and Displays and then call the ordinary functions. Alerts and opened
// URLs leave entries in platform::Record. This state is shared by the whole process and there is
// no TearDown, so SetUp puts it back before each test and a test may leave keys or displays
// changed.
class CarbonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Record::clear();
    platform::Responder::clear();
    carbon::Input::reset();
    carbon::Displays::setCount(1);
  }
};

TEST_F(CarbonTest, TheKeyMapHoldsTheKeysDownByByteAndBit) {
  carbon::Input::pressKey(56);  // Shift
  carbon::Input::pressKey(58);  // Option
  carbon::KeyMap keys;
  carbon::GetKeys(keys);
  // Viewed as bytes, the check does not depend on the order of bytes within the map's words. The
  // pointer stays good because each GetKeys call refills the same array.
  const auto* bytes = reinterpret_cast<const uint8_t*>(keys);
  // Key 56 is byte 56 / 8 = 7, bit 0, and key 58 is bit 2 of the same byte, so the byte is 1 + 4 =
  // 5, and 4 once Shift is up.
  EXPECT_EQ(bytes[7], (1u << (56 % 8)) | (1u << (58 % 8)));
  carbon::Input::releaseKey(56);
  carbon::GetKeys(keys);
  EXPECT_EQ(bytes[7], 1u << (58 % 8));
  // The map has 16 bytes for 128 keys, and key 200 would fall in byte 25.
  carbon::Input::pressKey(200);  // beyond the map: ignored
  carbon::Input::releaseAllKeys();
  carbon::GetKeys(keys);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

TEST_F(CarbonTest, TheMouseIsLocalToTheCurrentPort) {
  carbon::Window w("Palette");
  w.setOrigin(100, 400);
  // The vertical value comes first in a point. Less the window's origin, 130 - 100 gives 30 down
  // and 450 - 400 gives 50 across.
  carbon::Input::setMouse({130, 450});
  carbon::SetPortWindowPort(&w);
  carbon::Point p;
  carbon::GetMouse(&p);
  EXPECT_EQ(p.v, 30);
  EXPECT_EQ(p.h, 50);
  carbon::LocalToGlobal(&p);
  EXPECT_EQ(p.v, 130);
  EXPECT_EQ(p.h, 450);
  EXPECT_FALSE(carbon::Button());
  carbon::Input::setButton(true);
  EXPECT_TRUE(carbon::StillDown());
  // The current port points at a window that dies with this test, so it is cleared before a later
  // test could use it.
  carbon::SetPort(nullptr);
}

TEST_F(CarbonTest, DisplaysAreCountedAndTheDesktopIsTheirUnion) {
  auto count = [] {
    int n = 0;
    for (auto d = carbon::GetDeviceList(); d != nullptr; d = carbon::GetNextDevice(d)) {
      if (carbon::TestDeviceAttribute(d, carbon::screenDevice) && carbon::TestDeviceAttribute(d, carbon::screenActive)) ++n;
    }
    return n;
  };
  EXPECT_EQ(count(), 1);
  // 2500 across is beyond the first display but inside the second, which shows that displays are
  // added side by side.
  EXPECT_FALSE(carbon::PtInRgn({300, 2500}, carbon::GetGrayRgn()));
  EXPECT_FALSE(carbon::PtInRgn({-1, 10}, carbon::GetGrayRgn()));
  carbon::Displays::setCount(2);
  EXPECT_EQ(count(), 2);
  EXPECT_TRUE(carbon::PtInRgn({300, 2500}, carbon::GetGrayRgn()));
  // A count above the limit is cut to 8, not refused.
  carbon::Displays::setCount(99);
  EXPECT_EQ(carbon::Displays::count(), 8);
}

TEST_F(CarbonTest, StandardAlertIsRecordedAndAnswersTheScriptedButton) {
  // The first byte is the length, 0x19 = 25. The literal is split because C and a are hex digits
  // and would otherwise be read as part of the escape.
  const unsigned char message[] = "\x19" "Cannot open this picture.";
  int16_t hit = 0;
  ASSERT_EQ(carbon::StandardAlert(carbon::kAlertNoteAlert, message, nullptr, nullptr, &hit), 0);
  EXPECT_EQ(hit, 1);
  carbon::AlertStdAlertParamRec param;
  param.defaultText = carbon::kAlertDefaultOKText;
  param.cancelText = carbon::kAlertDefaultCancelText;
  param.cancelButton = carbon::kAlertStdAlertCancelButton;
  // The answer is matched by button title and comes back as the item number, 2 for the cancel
  // button; with nothing queued, the first alert answered 1.
  platform::Responder::enqueue(platform::Answer::button("Cancel"));
  carbon::StandardAlert(carbon::kAlertCautionAlert, message, nullptr, &param, &hit);
  EXPECT_EQ(hit, 2);
  const auto alerts = platform::Record::entries(platform::RecordEntry::Kind::Alert);
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0].message, "Cannot open this picture.");
  EXPECT_EQ(alerts[1].buttons, (std::vector<std::string>{"OK", "Cancel"}));
}

TEST_F(CarbonTest, WindowsAndControlsTakeMacRomanTitles) {
  carbon::Window w("Add Guides");
  carbon::Control* page = w.root()->addChild(4)->addChild(0);
  // Seven bytes in Mac Roman, one for each character. In UTF-8 the accented letter takes two bytes
  // and the ellipsis three.
  const unsigned char title[] = "\x07" "Rep\x8Et \xC9";  // "Repét …"
  carbon::SetWTitle(&w, title);
  carbon::SetControlTitle(page, title);
  EXPECT_EQ(w.title(), "Rep\xC3\xA9t \xE2\x80\xA6");
  EXPECT_EQ(page->title(), w.title());
  // A missing window is passed over without harm.
  carbon::SetWTitle(nullptr, title);
  carbon::SetControlTitle(page, nullptr);
  EXPECT_EQ(page->title(), w.title()) << "no title given: the old one stays";
}

TEST_F(CarbonTest, URLsOpenedAreRecordedAndReleased) {
  const char text[] = "https://example.org/Guides/Guide.pdf";
  carbon::CFURLRef url = carbon::CFURLCreateWithBytes(nullptr, reinterpret_cast<const uint8_t*>(text),
                                                      sizeof text - 1, carbon::kCFStringEncodingUTF8, nullptr);
  ASSERT_NE(url, nullptr);
  EXPECT_EQ(carbon::LSOpenCFURLRef(url, nullptr), 0);
  carbon::CFRelease(url);
  EXPECT_EQ(carbon::LiveURLs(), 0);
  // Read after the URL was released, so the record must hold its own text.
  const auto opened = platform::Record::entries(platform::RecordEntry::Kind::OpenURL);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].target, text);
  EXPECT_EQ(carbon::CFURLCreateWithBytes(nullptr, nullptr, 3, 0, nullptr), nullptr);
}

}  // namespace
