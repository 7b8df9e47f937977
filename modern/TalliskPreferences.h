// The Preferences tab's controller (tab 4): automatic tab switching, the length of the open-with list, the two
// keyboard shortcuts and the About sheet. One shared instance, made by the palette nib.
#pragma once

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
};
