/*
 * Sets up a host with the classic palette's callbacks, resources, globals and menu entries in
 * place, then drives the palette as a user would. The constructor registers the procedures, opens
 * the resources, resets the globals and loads the preferences before it sends the menu callback;
 * the destructor quits first and then takes this down. The action helpers go through the dialog
 * manager or the command callback and then run the pass that follows a user event, which is where
 * the palette reacts. The query helpers read the host's dialogs and menus. The globals belong to
 * the whole process, so two of these hosts must not be alive at once.
 */
#include "palette_host.h"

#include <gtest/gtest.h>

#include <cstring>

#include "classic/src/tk5.0_addguides.h"
#include "classic/src/tk5.0_find.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_pane_align.h"
#include "classic/src/tk5.0_pane_convert.h"
#include "classic/src/tk5.0_pane_item.h"
#include "classic/src/tk5.0_pane_itemplus.h"
#include "classic/src/tk5.0_pane_noselection.h"
#include "classic/src/tk5.0_pane_paragraph.h"
#include "classic/src/tk5.0_pane_pictures.h"
#include "classic/src/tk5.0_pane_rules.h"
#include "classic/src/tk5.0_pane_table.h"
#include "classic/src/tk5.0_pane_text.h"
#include "classic/src/tk5.0_pane_textplus.h"
#include "classic/src/tk5.0_preferences.h"
#include "classic/src/tk5.0_tabs.h"
#include "host/app/host_menus.h"
#include "host/app/host_resources.h"
#include "host_fixture.h"
#include "platform/cocoa/Bundle.h"
#include "sdk/callback_codes.h"
#include "sdk/calls/application.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"

namespace classictest {

namespace {

// Pairs a dialog procedure with the global that receives its callback code.
struct Procedure {
  int32_t* code;
  XTCallbackProc proc;
};

constexpr int16_t kBundleResourceFile = 128;

// Host 6 builds no Find pane.
int32_t FindPane(void* record, void* context) {
  // The branch not taken is still compiled, as this is no template, so Wap_Find must be declared
  // on host 6 as well. It is not used there in the linker's sense and needs no definition.
  if constexpr (build::kHasFindPane) {
    return Wap_Find(record, context);
  } else {
    (void)record;
    (void)context;
    return 0;
  }
}

// The caller owns the string and releases it. The result stays null if the host makes none.
QXStringRef HostString(const char* text) {
  QXStringRef s = nullptr;
  XTCall<qxstring::FromCString>(text, static_cast<int32_t>(std::strlen(text)), &s);
  return s;
}

}  // namespace

PaletteHost::PaletteHost(host::HostProfile profile) : ClassicHost(std::move(profile)) {
  const Procedure procedures[] = {
      {&g_cbcode_wap_master, &Wap_Master},       {&g_cbcode_wap_text, &Wap_Text},
      {&g_cbcode_wap_textplus, &Wap_Textplus},   {&g_cbcode_wap_paragraph, &Wap_Paragraph},
      {&g_cbcode_wap_rules, &Wap_Rules},         {&g_cbcode_wap_picture, &Wap_Picture},
      {&g_cbcode_wap_item, &Wap_Item},           {&g_cbcode_wap_itemplus, &Wap_Itemplus},
      {&g_cbcode_wap_align, &Wap_Align},         {&g_cbcode_wap_table, &Wap_Table},
      {&g_cbcode_wap_noselection, &Wap_Noselection}, {&g_cbcode_wap_convert, &Wap_Convert},
      {&g_cbcode_wap_find, &FindPane},           {&g_cbcode_wap_prefs, &TalliskPrefWap},
      {&g_cbcode_wap_about, &AboutWap},          {&g_cbcode_wap_addguides, &AddGuidesWap},
      {&g_cbcode_wap_addhorguides, &AddHorGuidesWap}, {&g_cbcode_wap_addverguides, &AddVerGuidesWap}};
  // Codes run upwards from 30000 in table order: the master gets 30000, Text 30001 and the last of
  // the eighteen 30017. Each is stored in its global and registered under the same number, so the
  // two cannot differ.
  int32_t code = 30000;
  for (const Procedure& p : procedures) {
    *p.code = code++;
    app().callbacks().add(0, *p.code, p.proc, kCallbackFlags7, kCallbackPriority, nullptr);
  }
  // chooseMenuItem reaches the palette through this registration.
  app().callbacks().add(0, cbcode::kHandleCommand, &handlecommand_callback, 7, 200, nullptr);

  const char* bundle = build::kHost6 ? "Orvanel Tallisk 3.2.xnt" : build::kHost7 ? "Orvanel Tallisk 4.01.xnt"
                                                                    : "Orvanel Tallisk 5.5.xnt";
  // The resource set below is opened by bundle identifier, so the bundle has to be known first.
  platform::cocoa::Bundle::registerBundle(testhost::StagedBundle(bundle).string());
  if (QXStringRef id = HostString(build::kBundleIdentifier); id != nullptr) {
    XTCall<xtxrm::OpenResourceSet>(id, 1, &G_ResSpecRef);
    // Only the identifier string is released here; the set stays open in G_ResSpecRef until the
    // destructor.
    XTCall<qxstring::Release>(id);
  }
  for (const char* name : {build::kStringTableName, build::kNibName}) {
    QXStringRef s = HostString(name);
    XTCall<xtxrm::AddResource>(G_ResSpecRef, s, 0);
    XTCall<qxstring::Release>(s);
  }
  // Hosts 7 and 6 read the XTension's strings and menus from the bundle's resource file, as the host opens it.
  if constexpr (build::kHost7 || build::kHost6) {
    host::OpenBundleResourceFile(kBundleResourceFile, testhost::StagedBundle(bundle));
    G_MYXTRESFILENUM = kBundleResourceFile;
  }
  // Globals keep their values from one test to the next, so each host starts them afresh.
  G_DOCSTATUS = {};
  G_CURSTATE = {};
  G_TALLISKOPEN = 0;
  G_WINDOWSMENU = nullptr;
  gCursorInPal = 0;
  // Deleting a null pointer does nothing, so this also holds for the first host. The new buffer is
  // zeroed by the closing parentheses and stands ready before the preferences and positions are
  // loaded.
  delete[] G_WINDOWLOCATION;
  G_WINDOWLOCATION = new uint8_t[kWindowLocationSize]();
  GetPreferences();
  LoadPalettesPosition();
  InitializeVariables();
  // Callback 6 as the host sends it to a loaded XTension.
  xtaddmenuitemsrec menus;
  menus.utilitiesMenu = host::classicmenu::kUtilities;
  menus.viewMenu = host::classicmenu::kView;
  menus.preferencesMenu = host::classicmenu::kPreferences;
  menus.textStyleMenu = host::classicmenu::kTextStyle;
  menus.itemMenu = host::classicmenu::kItem;
  menus.pictureStyleMenu = host::classicmenu::kPictureStyle;
  menus.editMenu = host::classicmenu::kEdit;
  menus.windowMenu = host::classicmenu::kWindow;
  addmenuitems_callback(&menus, nullptr);
}

PaletteHost::~PaletteHost() {
  // Quitting comes first, while the resources and the location buffer that a closing palette may
  // need still exist.
  app().quit();
  if (G_ResSpecRef != nullptr) XTCall<xtxrm::CloseResourceSet>(G_ResSpecRef);
  G_ResSpecRef = nullptr;
  if constexpr (build::kHost7 || build::kHost6) {
    host::CloseBundleResourceFile(kBundleResourceFile);
    G_MYXTRESFILENUM = 0;
  }
  delete[] G_WINDOWLOCATION;
  G_WINDOWLOCATION = nullptr;
  G_WINDOWSMENU = nullptr;
  // The state holds pointers to dialogs of this host, which would dangle once it is gone.
  G_CURSTATE = {};
}

std::string PaletteHost::shownPane() {
  XDDialogRec* m = master();
  if (m == nullptr) return "";
  host::dialogs::Item* tabs = m->item(masteritem::kTabControl);
  // A tab control without a shown page, or with an index outside its pages, reads as an empty
  // name, just like a closed palette.
  if (tabs == nullptr || tabs->shownPage < 0 || tabs->shownPage >= static_cast<int>(tabs->pages.size())) return "";
  return tabs->pages[tabs->shownPage]->shellName();
}

// Gives one digit for each tab button from first to last. A missing button counts as 0, while a
// closed palette gives an empty string and not a row of zeros.
std::string PaletteHost::buttons() {
  std::string s;
  XDDialogRec* m = master();
  if (m == nullptr) return s;
  for (int32_t item = masteritem::kFirstTabButton; item <= masteritem::kLastTabButton; ++item) {
    host::dialogs::Item* b = m->item(item);
    s += (b != nullptr && b->currentValue() != 0) ? '1' : '0';
  }
  return s;
}

std::string PaletteHost::menuItem() {
  host::HostMenus& menus = host::MenusOf(app());
  // The title is brought up to date before it is read, so a caller sees the text that fits the
  // palette's present state.
  updatemenuitem_callback(nullptr, nullptr);
  XTMenuRec* window = menus.classicMenu(host::classicmenu::kWindow);
  if (window == nullptr) return "";
  platform::cocoa::MenuItem* item = menus.classicItem(*window, G_TALLISKMENUITEM);
  return item != nullptr ? item->title() : "";
}

void PaletteHost::click(int32_t item) {
  std::string error;
  // A failed ASSERT leaves this helper alone and the test carries on after the call. The macro
  // also needs a function that returns void.
  ASSERT_NE(master(), nullptr);
  ASSERT_TRUE(dm().click(*master(), item, &error)) << error;
  dm().afterUserEvent(false);
}

void PaletteHost::selectAndUpdate(const std::string& name) {
  if (name.empty()) {
    model().ClearSelection(model().current_layout());
  } else {
    select(name);
  }
  // True reports a changed selection, unlike the false after clicks and commands; this is the pass
  // that can switch panes or use up the held count.
  dm().afterUserEvent(true);
}

void PaletteHost::chooseMenuItem() {
  xthandlecommandrec rec;
  rec.command = G_TALLISKMENUITEM;
  app().sendCallback(cbcode::kHandleCommand, &rec);
  // An EXPECT, so that the pass after the event still runs when the command was not handled.
  EXPECT_EQ(rec.handled, 1);
  dm().afterUserEvent(false);
}

void PaletteHost::chooseOption(int32_t row) {
  // Opening the popup and choosing from it are two user events, each with its own pass. The row
  // counts separators too.
  click(masteritem::kOptionsButton);
  std::string error;
  ASSERT_NE(dm().popup(), nullptr) << "the options popup is open";
  ASSERT_TRUE(dm().choosePopupRow(row, &error)) << error;
  dm().afterUserEvent(false);
}

}  // namespace classictest
