#include "modern/TalliskPreferences.h"

#include "modern/BuildConstants.h"
#include "modern/NibViews.h"
#include "platform/cocoa/Geometry.h"

using namespace platform::cocoa;

namespace {

std::unique_ptr<TalliskPreferences>& Instance() {
  static std::unique_ptr<TalliskPreferences> instance;
  return instance;
}

// The rows of the shortcut popups, by the row stored in the preferences.
constexpr const char* kShortcutKeys[] = {"F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15"};

}  // namespace

TalliskPreferences* TalliskPreferences::sharedPreferencesInstance() {
  if (!Instance()) Instance().reset(new TalliskPreferences());
  return Instance().get();
}

void TalliskPreferences::releaseSharedInstance() { Instance().reset(); }

std::shared_ptr<View> TalliskPreferences::makeTabView(Window* palette) {
  talliskPalette = palette;
  auto tab = std::make_shared<View>();
  contextSensitivePaletteButton =
      nib::CheckBox(*tab, "contextSensitivePaletteButton", "Switch tabs to fit the selection");
  recentOpenWithPopUp = nib::PopUp(*tab, "recentOpenWithPopUp", {"5", "10", "20", "50", "100"});
  if constexpr (!build::kHost10) {
    shortcutPopUp_applyTools = nib::PopUp(*tab, "shortcutPopUp_applyTools", kShortcutKeys);
    shiftShortcut_applyTools = nib::CheckBox(*tab, "shiftShortcut_applyTools", "Shift");
    optionShortcut_applyTools = nib::CheckBox(*tab, "optionShortcut_applyTools", "Option");
    controlShortcut_applyTools = nib::CheckBox(*tab, "controlShortcut_applyTools", "Control");
    applyToolsShortcutTextField = nib::Label(*tab, "applyToolsShortcutTextField");
    shortcutPopUp_applyCase = nib::PopUp(*tab, "shortcutPopUp_applyCase", kShortcutKeys);
    shiftShortcut_applyCase = nib::CheckBox(*tab, "shiftShortcut_applyCase", "Shift");
    optionShortcut_applyCase = nib::CheckBox(*tab, "optionShortcut_applyCase", "Option");
    controlShortcut_applyCase = nib::CheckBox(*tab, "controlShortcut_applyCase", "Control");
    applyCaseShortcutTextField = nib::Label(*tab, "applyCaseShortcutTextField");
  }
  aboutWindow = Window::create("About Tallisk", makeRect(0, 0, 300, 200), WindowStyle::Titled);
  return tab;
}

void TalliskPreferences::loadPreferencesControls() {}

std::optional<platform::Event> TalliskPreferences::checkKeyboardShorcutEvent(const platform::Event& event) {
  return event;
}
