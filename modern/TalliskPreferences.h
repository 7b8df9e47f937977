// The Preferences tab's controller (tab 4): automatic tab switching, the length of the open-with list, the two
// keyboard shortcuts and the About sheet. One shared instance, made by the palette nib.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "modern/TalliskGlobals.h"
#include "platform/Event.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/View.h"
#include "platform/cocoa/Window.h"

class TalliskText;

class TalliskPreferences : public TalliskGlobalsAccess {
 public:
  // The shared instance, made at first use; a second one is never made.
  static TalliskPreferences* sharedPreferencesInstance();
  // Forgets the instance (the nib's release at deactivation).
  static void releaseSharedInstance();

  std::shared_ptr<platform::cocoa::View> makeTabView(platform::cocoa::Window* palette);

  // From the palette's control loading (not in the host-10 build).
  void loadPreferencesControls();
  // Every key-down of the application while the nib is loaded: the event to pass on, or nothing when a shortcut
  // used it.
  std::optional<platform::Event> checkKeyboardShorcutEvent(const platform::Event& event);
  // The key code of the row stored for one of the two key popups.
  uint16_t keyCodeForShortcut(const platform::cocoa::PopUpButton* popUp) const;
  void setShortcutsTextFields();

  void contextSensitivePaletteButtonAction();
  void recentOpenWithPopUpAction();
  void shortcutPopUpAction(platform::cocoa::PopUpButton& sender);
  void useShiftButtonAction(platform::cocoa::Button& sender);
  void useOptionButtonAction(platform::cocoa::Button& sender);
  void useControlButtonAction(platform::cocoa::Button& sender);
  void aboutButtonAction();
  void closeAboutWindowButtonAction();
  void aboutSheetDidEnd(int returnCode);
  // Opens the user guide of the bundle with the system's default application; nothing when it is missing.
  void launchUserGuide();

  platform::cocoa::Window* talliskPalette = nullptr;
  std::shared_ptr<platform::cocoa::Window> aboutWindow;
  platform::cocoa::Button* contextSensitivePaletteButton = nullptr;
  platform::cocoa::PopUpButton* recentOpenWithPopUp = nullptr;
  platform::cocoa::PopUpButton* shortcutPopUp_applyTools = nullptr;
  platform::cocoa::Button* shiftShortcut_applyTools = nullptr;
  platform::cocoa::Button* optionShortcut_applyTools = nullptr;
  platform::cocoa::Button* controlShortcut_applyTools = nullptr;
  platform::cocoa::TextField* applyToolsShortcutTextField = nullptr;
  platform::cocoa::PopUpButton* shortcutPopUp_applyCase = nullptr;
  platform::cocoa::Button* shiftShortcut_applyCase = nullptr;
  platform::cocoa::Button* optionShortcut_applyCase = nullptr;
  platform::cocoa::Button* controlShortcut_applyCase = nullptr;
  platform::cocoa::TextField* applyCaseShortcutTextField = nullptr;
  TalliskText* textOutlet = nullptr;

 private:
  TalliskPreferences() = default;
  struct ShortcutKeys;
  // The preference keys of the shortcut that a control belongs to; null for another control.
  const ShortcutKeys* keysOf(const platform::cocoa::Control* control) const;
  bool matches(const ShortcutKeys& keys, const platform::Event& event) const;
};
