// A pane of paragraph attributes over tests/data/layouts/paragraphs.json, shown with the first paragraph's start
// selected, and every host object it was handed back at the end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "classic/src/tk5.0_main.h"
#include "host/dialogs/dialog_groups.h"
#include "host/dialogs/field_editing.h"
#include "palette_host.h"

namespace classictest {

// Brings the palette to a known state for tests of one pane: layout open, palettes open,
// characters 0 to 3 of the story selected, the pane's tab clicked. The helpers look the pane up by
// name on each call and dereference the result, so they need that pane to exist. Clicks and typing
// are followed by afterUserEvent, which lets the pane catch up before a test reads it.
class ParagraphStoryPane : public testing::Test {
 protected:
  ParagraphStoryPane(int32_t tabButton, std::string paneName, host::HostProfile profile = Host9())
      : h(std::move(profile)), tab_(tabButton), name_(std::move(paneName)) {}

  void SetUp() override {
    ASSERT_TRUE(h.open("paragraphs.json"));
    ASSERT_EQ(Callback_OpenPalettes(nullptr, nullptr), 0);
    h.tool(1);
    select(0, 3);
    h.click(tab_);
    ASSERT_EQ(h.shownPane(), name_);
  }
  // Runs while h is still alive, which the counts need. A popup still open is closed first so that
  // it does not add to them.
  void TearDown() override {
    h.dm().dismissPopup();
    for (const char* kind : {"string", "handle", "tab handle", "asset set", "box"}) {
      EXPECT_EQ(h.app().liveObjects(kind), 0) << kind;
    }
  }

  void select(int32_t start, int32_t end) {
    h.model().StoryOf(h.item("Story"))->Select(start, end);
    h.selectAndUpdate("Story");
  }
  XDDialogRec& pane() { return *h.dm().findByName(name_); }
  host::dialogs::Item& item(int32_t n) { return *pane().item(n); }
  std::string text(int32_t n) { return host::dialogs::ItemText(item(n)); }
  std::string display(int32_t n) { return host::dialogs::MetaListText(item(n).display.get()); }
  void clickPane(int32_t n) {
    std::string error;
    ASSERT_TRUE(h.dm().click(pane(), n, &error)) << error;
    h.dm().afterUserEvent(true);
  }
  // Returns the outcome instead of asserting, for input that may be refused; the overload below
  // makes a refusal fail the test.
  bool type(int32_t n, const std::string& typed, std::string* error) {
    const bool ok =
        host::dialogs::TypeInField(h.dm(), pane(), n, typed, host::dialogs::FieldEnding::kLeave, true, error);
    h.dm().afterUserEvent(true);
    return ok;
  }
  void type(int32_t n, const std::string& typed) {
    std::string error;
    ASSERT_TRUE(type(n, typed, &error)) << error;
  }

  PaletteHost h;

 private:
  int32_t tab_;
  std::string name_;
};

}  // namespace classictest
