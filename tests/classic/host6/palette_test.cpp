// The host-6 build's own palette pieces under the host's dialog framework: the preferences as a page of the host's
// Preferences dialog, the one-row options list, the separate tabs palette and the edit fields narrowed under the
// nudge-arrow option.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "classic/editions/tk3.2_shell.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_preferences.h"
#include "classic/src/tk5.0_tabs.h"
#include "palette_host.h"
#include "sdk/callback_codes.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/host_dialogs.h"
#include "sdk/glue/xtglue.h"

namespace {

using classictest::PaletteHost;
using host::dialogs::Dialog;

using classictest::Host6;

int16_t State(Dialog* d, int32_t item) {
  host::dialogs::Item* it = d != nullptr ? d->item(item) : nullptr;
  return it != nullptr ? it->state : int16_t{-1};
}

std::uintmax_t PreferencesFileSize(const PaletteHost& h) {
  std::uintmax_t size = 0;
  for (const auto& entry : std::filesystem::directory_iterator(h.preferencesFolder())) size = entry.file_size();
  return size;
}

TEST(Host6Palette, TheHostsPreferencesDialogShowsTheTalliskPageAndConfirmsIt) {
  PaletteHost h(Host6());
  h.app().callbacks().add(0, cbcode::kPreferencesPaneHost6, &AddMyPreferencesTab, kCallbackFlags7,
                          kCallbackPriority, nullptr);
  bool seen = false;
  h.dm().setPump([&] {
    Dialog* d = h.dm().innermostModal();
    EXPECT_NE(d, nullptr);
    if (d == nullptr) return false;
    EXPECT_EQ(d->shellName(), "Preferences");
    host::dialogs::Item* tabs = d->item(3);
    EXPECT_NE(tabs, nullptr);
    if (tabs != nullptr && tabs->pages.size() == 1) {
      Dialog* page = tabs->pages[0];
      seen = page->shellName() == "prefs" && page->code == g_cbcode_wap_prefs;
      // The host's own buttons confirm the page: the page's OK and Cancel stay hidden.
      EXPECT_EQ(State(page, 44), itemstate::kHidden);
      EXPECT_EQ(State(page, 45), itemstate::kHidden);
    } else {
      ADD_FAILURE() << "one page in the host's tab control";
    }
    std::string error;
    EXPECT_TRUE(h.dm().endModal(true, &error)) << error;
    return true;
  });
  EXPECT_EQ(XTCall<xtdialog::OpenHostPreferences>(int32_t{0}, int32_t{0}, int32_t{0}), 0);
  EXPECT_TRUE(seen);
  EXPECT_EQ(PreferencesFileSize(h), kPrefsSize) << "the host's OK saves the preferences";
  EXPECT_EQ(h.dm().modalDepth(), 0);
}

TEST(Host6Palette, AddingThePageAnswersWhatTheHostAnswered) {
  PaletteHost h(Host6());
  xtprefsdialogrec rec;
  rec.tabControl = 3;
  // No dialog is being built: the host refuses the page, and the refusal is the answer.
  EXPECT_NE(AddMyPreferencesTab(&rec, nullptr), 0);
  EXPECT_EQ(AddMyPreferencesTab(nullptr, nullptr), 0);
}

TEST(Host6Palette, TheOptionsListsOneRowRunsThePreferencesWithOkAndCancel) {
  PaletteHost h(Host6());
  ASSERT_TRUE(h.open("status.json"));
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  h.click(masteritem::kOptionsButton);
  const host::dialogs::OpenPopup* popup = h.dm().popup();
  ASSERT_NE(popup, nullptr);
  host::dialogs::List* list = h.dm().findList(popup->list);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rows.size(), 1u);
  EXPECT_EQ(host::dialogs::MetaListText(list->rows[0].display.get()), "Preferences…") << "string 153";
  const XDListID options = popup->list;
  h.dm().dismissPopup();

  int runs = 0;
  h.dm().setPump([&] {
    Dialog* d = h.dm().innermostModal();
    ++runs;
    EXPECT_EQ(G_SHOWOKANDCANCEL, 1);
    EXPECT_NE(State(d, 44), itemstate::kHidden);
    EXPECT_NE(State(d, 45), itemstate::kHidden);
    std::string error;
    EXPECT_TRUE(h.dm().endModal(false, &error)) << error;
    return true;
  });
  h.chooseOption(0);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(G_SHOWOKANDCANCEL, 0);
  // Host 6 has no toggles behind the row.
  EXPECT_EQ(G_PREFS.contextPanes, 1);
  HandleTabsOptionsPopUpSelection(options, 2);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(G_PREFS.nudgeArrows, 0);
}

// Nothing in the build opens the tabs palette; the test opens it under a code of its own.
constexpr int32_t kTabsCode = 31000;

TEST(Host6Palette, TheTabsPaletteSwitchesTheMasterPalettesPanes) {
  PaletteHost h(Host6());
  ASSERT_TRUE(h.open("status.json"));
  ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  h.app().callbacks().add(0, kTabsCode, &Wap_Tabs, kCallbackFlags7, kCallbackPriority, nullptr);
  Dialog* tabs = nullptr;
  ASSERT_EQ(h.dm().openModeless(kTabsCode, nullptr, &tabs), 0);
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->resourceId, 26700);
  EXPECT_NE(G_CURSTATE.tabsWindow, nullptr);

  std::string error;
  G_CURSTATE.suppressCount = 0;
  ASSERT_TRUE(h.dm().click(*tabs, 4, &error)) << error;  // Text+
  EXPECT_EQ(h.shownPane(), "Text+");
  EXPECT_EQ(G_CURSTATE.suppressCount, 2);
  ASSERT_TRUE(h.dm().click(*tabs, 4, &error)) << error;  // the tab of the pane shown
  EXPECT_EQ(h.shownPane(), "Text+");
  ASSERT_TRUE(h.dm().click(*tabs, 13, &error)) << error;  // Convert, the last tab
  EXPECT_EQ(h.shownPane(), "Convert");

  ASSERT_TRUE(h.dm().click(*tabs, 14, &error)) << error;
  const host::dialogs::OpenPopup* popup = h.dm().popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->dialog, tabs);
  EXPECT_EQ(popup->anchorItem, 14);
  host::dialogs::List* list = h.dm().findList(popup->list);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->rows.size(), 1u);
  h.dm().dismissPopup();

  // Message 11 writes no result; a message the palette does not know answers 0.
  for (const auto& [message, want] : {std::pair{wapmsg::kTabsMoved, -7}, std::pair{99, 0}}) {
    xdwapparamrec rec;
    rec.message = message;
    rec.result = -7;
    EXPECT_EQ(h.dm().send(*tabs, rec), want) << message;
  }
  h.dm().close(*tabs);
  EXPECT_EQ(G_CURSTATE.tabsWindow, nullptr);
  EXPECT_EQ(h.shownPane(), "Convert");
  // The master palette's options list outlives the tabs palette.
  h.click(masteritem::kOptionsButton);
  popup = h.dm().popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->dialog, h.master());
  list = h.dm().findList(popup->list);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->rows.size(), 1u);
}

// The item rectangles of the edit fields in each pane's field table, by pane and item.
std::map<std::pair<int16_t, int32_t>, Rect> FieldRects(PaletteHost& h) {
  std::map<std::pair<int16_t, int32_t>, Rect> out;
  host::dialogs::Item* tabs = h.master() != nullptr ? h.master()->item(masteritem::kTabControl) : nullptr;
  if (tabs == nullptr) return out;
  for (std::size_t pane = 0; pane < tabs->pages.size(); ++pane) {
    const FieldTable& t = G_CURSTATE.fieldTables[pane];
    for (int32_t i = 0; i < t.count; ++i) {
      host::dialogs::Item* item = tabs->pages[pane]->item(t.items[i]);
      if (item == nullptr) continue;
      out[{static_cast<int16_t>(pane), t.items[i]}] = item->rect;
      EXPECT_EQ(item->rect, t.rects[i]) << "pane " << pane << " item " << t.items[i] << ": table and item agree";
    }
  }
  return out;
}

std::map<std::pair<int16_t, int32_t>, Rect> OpenWithNudgeArrows(uint8_t on) {
  PaletteHost h(Host6());
  EXPECT_TRUE(h.open("status.json"));
  G_PREFS.nudgeArrows = on;
  SavePreferences();  // the palette reads the file as it opens
  EXPECT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
  return FieldRects(h);
}

TEST(Host6Palette, WithNudgeArrowsTheSixPanesEditFieldsAreThreePixelsNarrower) {
  const auto off = OpenWithNudgeArrows(0);
  const auto on = OpenWithNudgeArrows(1);
  ASSERT_EQ(off.size(), on.size());
  std::map<int16_t, int> narrowed, kept;
  for (const auto& [key, rect] : off) {
    const Rect& now = on.at(key);
    EXPECT_EQ(now.top, rect.top);
    EXPECT_EQ(now.left, rect.left);
    EXPECT_EQ(now.bottom, rect.bottom);
    if (now.right == rect.right - 3) {
      ++narrowed[key.first];
    } else {
      EXPECT_EQ(now.right, rect.right) << "pane " << key.first << " item " << key.second;
      ++kept[key.first];
    }
  }
  for (int16_t pane : {pane::kText, pane::kTextplus, pane::kParagraph, pane::kRules, pane::kItem, pane::kItemplus}) {
    EXPECT_GT(narrowed[pane], 0) << pane;
    EXPECT_EQ(kept[pane], 0) << pane;
  }
  for (int16_t pane : {pane::kTable, pane::kConvert}) {
    EXPECT_EQ(narrowed[pane], 0) << pane;
  }
}

}  // namespace
