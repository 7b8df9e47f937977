// The preferences dialog's procedure (26491) under the host's dialog framework, opened modeless so that a test can
// look at it: the shortcut rows shown from G_PREFS and read back at OK.
#include <gtest/gtest.h>

#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_preferences.h"
#include "palette_host.h"
#include "sdk/calls/dialogs.h"
#include "sdk/glue/xtglue.h"
#include "platform/Record.h"
#include "platform/carbon/Alerts.h"

namespace {

using classictest::PaletteHost;

// The unnamed parameter makes callers have a live host before the dialog opens. A failed open is
// recorded without stopping, so callers must check the returned pointer before using it.
XDDialogRec* OpenPrefs(PaletteHost&) {
  XDDialog d = nullptr;
  EXPECT_EQ(XTCall<xtxdcore::OpenModelessDialog>(g_cbcode_wap_prefs, static_cast<const wlocrec*>(nullptr), &d), 0);
  return d;
}

// Returns the first checked row, counted from 0. -1 means that no row is checked, -2 that the item
// or its list does not exist.
int32_t CheckedRow(XDDialogRec* d, int32_t item) {
  host::dialogs::Item* it = d->item(item);
  if (it == nullptr || it->list == nullptr) return -2;
  for (std::size_t r = 0; r < it->list->rows.size(); ++r) {
    if (it->list->rows[r].checked) return static_cast<int32_t>(r);
  }
  return -1;
}

int32_t Value(XDDialogRec* d, int32_t item) {
  host::dialogs::Item* it = d->item(item);
  return it != nullptr ? it->currentValue() : -1;
}

TEST(PreferencesDialog, ShowsTheShortcutsAndHidesOkAndCancelOutsideTheOptionsPopup) {
  PaletteHost h;
  // Set before opening, because the dialog fills its rows from G_PREFS. 0x0A00 is 0x0200 for Shift
  // plus 0x0800 for Option, so only shortcut 2 differs from the Shift and Control of the others.
  G_PREFS.shortcuts[2].modifierMask = 0x0A00;  // Shift + Option
  XDDialogRec* d = OpenPrefs(h);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->shellName(), "prefs");
  const int32_t rows[8] = {0, 1, 2, 3, 6, 7, 13, 14};  // F1 F2 F3 F4 F7 F8 F14 F15
  // Each shortcut takes five item numbers from 5 on: the key popup, then Shift, Option and
  // Control. Shortcut 7 thus uses 40 to 43, just before the two hidden buttons.
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(d->item(5 + 5 * k)->list, nullptr);
    EXPECT_EQ(d->item(5 + 5 * k)->list->rows.size(), 15u) << "the function-key menu";
    EXPECT_EQ(CheckedRow(d, 5 + 5 * k), rows[k]);
    EXPECT_EQ(Value(d, 6 + 5 * k), 1) << "Shift";
    EXPECT_EQ(Value(d, 7 + 5 * k), k == 2 ? 1 : 0) << "Option";
    EXPECT_EQ(Value(d, 8 + 5 * k), k == 2 ? 0 : 1) << "Control";
  }
  EXPECT_EQ(d->item(44)->state, itemstate::kHidden);
  EXPECT_EQ(d->item(45)->state, itemstate::kHidden);
}

TEST(PreferencesDialog, OkReadsEveryRowBack) {
  PaletteHost h;
  XDDialogRec* d = OpenPrefs(h);
  ASSERT_NE(d, nullptr);
  std::string error;
  ASSERT_TRUE(h.dm().chooseStaticRow(*d, 5, 4, &error)) << error;  // shortcut 0 on F5
  ASSERT_TRUE(h.dm().click(*d, 8, &error)) << error;               // shortcut 0 without Control
  ASSERT_TRUE(h.dm().click(*d, 12, &error)) << error;              // shortcut 1 with Option
  // The OK button is hidden when the dialog is opened this way, so the message is sent directly.
  h.dm().sendMessage(*d, wapmsg::kOK);
  EXPECT_EQ(G_PREFS.shortcuts[0].virtualKey, 96);
  // The default 0x1200 loses Control (0x1000) and leaves 0x0200. Shortcut 1 gains Option (0x0800)
  // and becomes 0x1A00.
  EXPECT_EQ(G_PREFS.shortcuts[0].modifierMask, 0x0200);
  EXPECT_EQ(G_PREFS.shortcuts[0].modifiers, 0x0280) << "the raw modifiers follow the boxes";
  // Function keys share the character code 0x10; the virtual key tells them apart.
  EXPECT_EQ(G_PREFS.shortcuts[0].charCode, 0x10);
  EXPECT_EQ(G_PREFS.shortcuts[1].virtualKey, 120);
  EXPECT_EQ(G_PREFS.shortcuts[1].modifierMask, 0x1A00);
  // The test above changes shortcut 2 without restoring it, so in a shared process this relies on
  // PaletteHost bringing the defaults back.
  for (int k = 2; k < 8; ++k) EXPECT_TRUE(AreKeysEqual(G_PREFS.shortcuts[k], GetTalliskShortcutsDefaultKeyInfo(k)));
}

}  // namespace

namespace {

TEST(AboutDialog, TheWebButtonsOpenTheProductPageAndTheUserGuide) {
  classictest::PaletteHost h;
  XDDialog d = nullptr;
  ASSERT_EQ(XTCall<xtxdcore::OpenModelessDialog>(g_cbcode_wap_about, static_cast<const wlocrec*>(nullptr), &d), 0);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->shellName(), "about");
  // Earlier entries are counted first, so the two clicks are found at before and before + 1, in
  // click order.
  const std::size_t before = platform::Record::count(platform::RecordEntry::Kind::OpenURL);
  std::string error;
  ASSERT_TRUE(h.dm().click(*d, 3, &error)) << error;
  ASSERT_TRUE(h.dm().click(*d, 7, &error)) << error;
  const auto urls = platform::Record::entries(platform::RecordEntry::Kind::OpenURL);
  ASSERT_EQ(urls.size(), before + 2);
  EXPECT_EQ(urls[before].describe(), "open-url \"https://www.orvanelsoft.example/tallisk55/\"");
  EXPECT_EQ(urls[before + 1].describe(),
            "open-url \"https://www.orvanelsoft.example/Guides/Tallisk55UserGuide.pdf\"");
  // URL objects made for opening the pages must have been released by now.
  EXPECT_EQ(platform::carbon::LiveURLs(), 0);
}

}  // namespace
