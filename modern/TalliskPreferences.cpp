/*
 * Builds the Preferences tab and keeps its controls in step with the stored settings. The action
 * of a setting's control writes its value under a preference key, and loadPreferencesControls
 * reads the values back into the controls, which makeTabView must have made before. The shortcut
 * labels and the key-down check read the stored values, not the controls, so a setting counts as
 * soon as it is stored. keysOf ties a control to the four keys of its shortcut, which lets one
 * handler serve both shortcuts. In the host-10 build the shortcut controls stay null and key-downs
 * pass through untouched.
 */
#include "modern/TalliskPreferences.h"

#include "modern/BuildConstants.h"
#include "modern/DocStatus.h"
#include "modern/NibViews.h"
#include "modern/Shortcuts.h"
#include "modern/TalliskText.h"
#include "modern/TalliskWindow.h"
#include "platform/cocoa/Bundle.h"
#include "platform/cocoa/Geometry.h"
#include "platform/cocoa/Workspace.h"

using namespace platform::cocoa;

namespace {

// Empty until sharedPreferencesInstance fills it, and empty again after releaseSharedInstance.
std::unique_ptr<TalliskPreferences>& Instance() {
  static std::unique_ptr<TalliskPreferences> instance;
  return instance;
}

#if TALLISK_HOST_VERSION == 10
constexpr const char* kUserGuide = "Tallisk6UserGuide.pdf";
#else
constexpr const char* kUserGuide = "Tallisk7UserGuide.pdf";
#endif

// GetDocStatus comes first because the answer is read from the shared G_DOCSTATUS, which could
// otherwise still describe an earlier selection.
bool TextSelection() {
  GetDocStatus();
  return StatusShowsTextTab(G_DOCSTATUS.status);
}

}  // namespace

// Holds the names of preference keys, not their values: "type" leads to the row of the key popup,
// the other three to booleans.
struct TalliskPreferences::ShortcutKeys {
  const char* type;
  const char* shift;
  const char* option;
  const char* control;
};

namespace {
// The order is fixed: row, Shift, Option, Control. keysOf and loadPreferencesControls pick the
// keys by index, so both arrays must keep it.
constexpr const char* kApplyToolsKeys[4] = {prefkey::kKeystrokeTypeApplyTools, prefkey::kKeystrokeUseShiftApplyTools,
                                            prefkey::kKeystrokeUseOptionApplyTools,
                                            prefkey::kKeystrokeUseControlApplyTools};
constexpr const char* kApplyCaseKeys[4] = {prefkey::kKeystrokeTypeApplyCase, prefkey::kKeystrokeUseShiftApplyCase,
                                           prefkey::kKeystrokeUseOptionApplyCase,
                                           prefkey::kKeystrokeUseControlApplyCase};
}  // namespace

TalliskPreferences* TalliskPreferences::sharedPreferencesInstance() {
  // Uses plain new because the constructor is private and std::make_unique could not reach it.
  if (!Instance()) Instance().reset(new TalliskPreferences());
  return Instance().get();
}

// Pointers handed out earlier are dead after this, and so is the "this" held by the control
// actions. The next sharedPreferencesInstance call makes a new object whose outlets are null until
// makeTabView runs.
void TalliskPreferences::releaseSharedInstance() { Instance().reset(); }

std::shared_ptr<View> TalliskPreferences::makeTabView(Window* palette) {
  talliskPalette = palette;
  auto tab = std::make_shared<View>();
  contextSensitivePaletteButton =
      nib::CheckBox(*tab, "contextSensitivePaletteButton", "Switch tabs to fit the selection");
  contextSensitivePaletteButton->setAction([this](Control&) { contextSensitivePaletteButtonAction(); });
  // The row index is stored, not the number shown: choosing "20" stores 2.
  // TalliskPicture::openWithListLimit turns the index back into a count, so the rows must keep
  // this order.
  recentOpenWithPopUp = nib::PopUp(*tab, "recentOpenWithPopUp", {"5", "10", "20", "50", "100"});
  recentOpenWithPopUp->setAction([this](Control&) { recentOpenWithPopUpAction(); });
  if constexpr (!build::kHost10) {
    auto keyPopUp = [&](const char* outlet) {
      auto* popUp = nib::PopUp(*tab, outlet);
      // One row for each entry of kShortcutKeys, in table order, so the stored row is also the
      // index of the entry. Reordering the table would give stored shortcuts another key.
      for (const ShortcutKey& key : kShortcutKeys) popUp->addItem(key.label);
      popUp->setAction([this](Control& sender) { shortcutPopUpAction(static_cast<PopUpButton&>(sender)); });
      return popUp;
    };
    auto check = [&](const char* outlet, const char* title, void (TalliskPreferences::*action)(Button&)) {
      auto* box = nib::CheckBox(*tab, outlet, title);
      // Copies the member pointer into the action, because the parameter is gone by the time the
      // box is clicked.
      box->setAction([this, action](Control& sender) { (this->*action)(static_cast<Button&>(sender)); });
      return box;
    };
    shortcutPopUp_applyTools = keyPopUp("shortcutPopUp_applyTools");
    shiftShortcut_applyTools = check("shiftShortcut_applyTools", "Shift", &TalliskPreferences::useShiftButtonAction);
    optionShortcut_applyTools =
        check("optionShortcut_applyTools", "Option", &TalliskPreferences::useOptionButtonAction);
    controlShortcut_applyTools =
        check("controlShortcut_applyTools", "Control", &TalliskPreferences::useControlButtonAction);
    applyToolsShortcutTextField = nib::Label(*tab, "applyToolsShortcutTextField");
    shortcutPopUp_applyCase = keyPopUp("shortcutPopUp_applyCase");
    shiftShortcut_applyCase = check("shiftShortcut_applyCase", "Shift", &TalliskPreferences::useShiftButtonAction);
    optionShortcut_applyCase = check("optionShortcut_applyCase", "Option", &TalliskPreferences::useOptionButtonAction);
    controlShortcut_applyCase =
        check("controlShortcut_applyCase", "Control", &TalliskPreferences::useControlButtonAction);
    applyCaseShortcutTextField = nib::Label(*tab, "applyCaseShortcutTextField");
  }
  nib::PushButton(*tab, "aboutButton", "About Tallisk...")->setAction([this](Control&) { aboutButtonAction(); });
  nib::PushButton(*tab, "userGuideButton", "User Guide")->setAction([this](Control&) { launchUserGuide(); });

  aboutWindow = Window::create("About Tallisk", makeRect(0, 0, 300, 200), WindowStyle::Titled);
  View& about = *aboutWindow->contentView();
  nib::Label(about, "aboutProductName", build::kProductName);
  nib::Label(about, "aboutMaker", "Orvanel Software");
  nib::PushButton(about, "closeAboutWindowButton", "OK")->setAction([this](Control&) {
    closeAboutWindowButtonAction();
  });
  return tab;
}

const TalliskPreferences::ShortcutKeys* TalliskPreferences::keysOf(const Control* control) const {
  static const ShortcutKeys tools{kApplyToolsKeys[0], kApplyToolsKeys[1], kApplyToolsKeys[2], kApplyToolsKeys[3]};
  static const ShortcutKeys kase{kApplyCaseKeys[0], kApplyCaseKeys[1], kApplyCaseKeys[2], kApplyCaseKeys[3]};
  // Needed before the comparisons: outlets that were never made are null too, and a null control
  // would match the first of them and get the tools keys.
  if (control == nullptr) return nullptr;
  if (control == shortcutPopUp_applyTools || control == shiftShortcut_applyTools ||
      control == optionShortcut_applyTools || control == controlShortcut_applyTools) {
    return &tools;
  }
  if (control == shortcutPopUp_applyCase || control == shiftShortcut_applyCase ||
      control == optionShortcut_applyCase || control == controlShortcut_applyCase) {
    return &kase;
  }
  return nullptr;
}

void TalliskPreferences::loadPreferencesControls() {
  contextSensitivePaletteButton->setOn(globalBool(prefkey::kContextSensitivePalette));
  recentOpenWithPopUp->selectItem(static_cast<int>(globalInteger(prefkey::kRecentAppsCount)));
  if constexpr (!build::kHost10) {
    struct Row {
      PopUpButton* popUp;
      Button* shift;
      Button* option;
      Button* control;
      const char* const* keys;
    };
    // Each row lists its controls in the order of its key array, so index 0 fills the popup and 1
    // to 3 the check boxes.
    for (const Row& r : {Row{shortcutPopUp_applyTools, shiftShortcut_applyTools, optionShortcut_applyTools,
                             controlShortcut_applyTools, kApplyToolsKeys},
                         Row{shortcutPopUp_applyCase, shiftShortcut_applyCase, optionShortcut_applyCase,
                             controlShortcut_applyCase, kApplyCaseKeys}}) {
      r.popUp->selectItem(static_cast<int>(globalInteger(r.keys[0])));
      r.shift->setOn(globalBool(r.keys[1]));
      r.option->setOn(globalBool(r.keys[2]));
      r.control->setOn(globalBool(r.keys[3]));
    }
    setShortcutsTextFields();
  }
}

void TalliskPreferences::setShortcutsTextFields() {
  // The labels are null when makeTabView left out the shortcut controls.
  if (applyToolsShortcutTextField == nullptr || applyCaseShortcutTextField == nullptr) return;
  // Reads the stored settings, so a handler has to store its change before it calls this, or the
  // label shows the old shortcut.
  auto text = [this](const char* const* keys) {
    return ShortcutText(Shortcut{static_cast<int>(globalInteger(keys[0])), globalBool(keys[1]), globalBool(keys[2]),
                                 globalBool(keys[3])});
  };
  applyToolsShortcutTextField->setStringValue(text(kApplyToolsKeys));
  applyCaseShortcutTextField->setStringValue(text(kApplyCaseKeys));
}

uint16_t TalliskPreferences::keyCodeForShortcut(const PopUpButton* popUp) const {
  const ShortcutKeys* keys = keysOf(popUp);
  // A popup that belongs to neither shortcut, or a null one, is looked up as row -1, which is no
  // row of the table.
  if (keys == nullptr) return ShortcutKeyCode(-1);
  return ShortcutKeyCode(static_cast<int>(globalInteger(keys->type)));
}

// Puts the shortcut together from the stored settings at each call, so a change applies to the
// next key-down without any reload.
bool TalliskPreferences::matches(const ShortcutKeys& keys, const platform::Event& event) const {
  return ShortcutMatches(Shortcut{static_cast<int>(globalInteger(keys.type)), globalBool(keys.shift),
                                  globalBool(keys.option), globalBool(keys.control)},
                         event);
}

std::optional<platform::Event> TalliskPreferences::checkKeyboardShorcutEvent(const platform::Event& event) {
  if constexpr (build::kHost10) return event;
  // Tools are tried before case: when both shortcuts are set to the same keys and text is
  // selected, the tool runs and the case change is not reached.
  if (const ShortcutKeys* tools = keysOf(shortcutPopUp_applyTools); tools != nullptr && matches(*tools, event)) {
    // Asked only after the keys match, so ordinary typing does not refresh the document status.
    // Without a text selection the event is passed on. With one it is used up, even when
    // textOutlet is null.
    if (TextSelection()) {
      if (textOutlet != nullptr) textOutlet->setToolAction();
      return std::nullopt;
    }
  }
  if (const ShortcutKeys* kase = keysOf(shortcutPopUp_applyCase); kase != nullptr && matches(*kase, event)) {
    if (TextSelection()) {
      if (textOutlet != nullptr) textOutlet->changeCaseButtonAction();
      return std::nullopt;
    }
  }
  return event;
}

void TalliskPreferences::contextSensitivePaletteButtonAction() {
  setGlobal(PropertyValue(contextSensitivePaletteButton->isOn()), prefkey::kContextSensitivePalette);
}

void TalliskPreferences::recentOpenWithPopUpAction() {
  setGlobal(PropertyValue(int64_t{recentOpenWithPopUp->indexOfSelectedItem()}), prefkey::kRecentAppsCount);
}

void TalliskPreferences::shortcutPopUpAction(PopUpButton& sender) {
  const ShortcutKeys* keys = keysOf(&sender);
  if (keys == nullptr) return;
  setGlobal(PropertyValue(int64_t{sender.indexOfSelectedItem()}), keys->type);
  setShortcutsTextFields();
}

// The sender decides which shortcut is meant. The value is stored first because
// setShortcutsTextFields reads it back; a control without keys stores nothing.
void TalliskPreferences::useShiftButtonAction(Button& sender) {
  if (const ShortcutKeys* keys = keysOf(&sender)) setGlobal(PropertyValue(sender.isOn()), keys->shift);
  setShortcutsTextFields();
}

void TalliskPreferences::useOptionButtonAction(Button& sender) {
  if (const ShortcutKeys* keys = keysOf(&sender)) setGlobal(PropertyValue(sender.isOn()), keys->option);
  setShortcutsTextFields();
}

void TalliskPreferences::useControlButtonAction(Button& sender) {
  if (const ShortcutKeys* keys = keysOf(&sender)) setGlobal(PropertyValue(sender.isOn()), keys->control);
  setShortcutsTextFields();
}

void TalliskPreferences::aboutButtonAction() {
  if (talliskPalette == nullptr || !aboutWindow) return;
  // Raised before the sheet begins, so the flag already stands while it opens, and taken back
  // below when beginSheet refuses.
  gSheetCurrentlyOpen = 1;
  if (!talliskPalette->beginSheet(aboutWindow, [this](int returnCode) { aboutSheetDidEnd(returnCode); })) {
    gSheetCurrentlyOpen = 0;
  }
}

void TalliskPreferences::aboutSheetDidEnd(int) {
  if (aboutWindow) aboutWindow->orderOut();
  gSheetCurrentlyOpen = 0;
}

void TalliskPreferences::closeAboutWindowButtonAction() {
  // Ends the sheet only when the attached one is the About window, so another sheet on the palette
  // is left alone. The lines below hide the window and clear the flag in either case, repeating
  // what aboutSheetDidEnd does.
  if (talliskPalette != nullptr && aboutWindow && talliskPalette->attachedSheet() == aboutWindow) {
    talliskPalette->endSheet(*aboutWindow);
  }
  if (aboutWindow) aboutWindow->orderOut();
  gSheetCurrentlyOpen = 0;
}

void TalliskPreferences::launchUserGuide() {
  auto bundle = Bundle::withIdentifier(build::kBundleIdentifier);
  if (!bundle) return;
  if (auto path = bundle->pathForResource(kUserGuide)) Workspace::openFile(*path);
}
